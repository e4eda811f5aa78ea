/*
 * Shows the preloader artwork and turns its first child a fixed step per enterFrame event, so the
 * speed follows the frame rate: at 1 degree, a full turn takes 360 frames.
 */
#include "launcher/views/Preloader.h"

#include "launcher/views/LauncherArt.h"
#include "launcher/views/ViewTimings.h"
#include "platform/display/EventTypes.h"

namespace launcher {

Preloader::Preloader() : m_art(LauncherArt::create(LauncherArt::preloader)) {
    addChild(m_art);
    setMouseChildren(false);
    addEventListener(platform::eventTypes::enterFrame, this, [this](platform::Event&) {
        if (platform::DisplayObject* part = turningPart())
            part->setRotation(part->rotation() + ViewTimings::preloaderDegreesPerFrame);
    });
}

Preloader::~Preloader() = default;

// Null for artwork without children; the frame handler then turns nothing.
platform::DisplayObject* Preloader::turningPart() const {
    return m_art->numChildren() > 0 ? m_art->getChildAt(0) : nullptr;
}

}  // namespace launcher
