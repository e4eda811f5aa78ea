/*
 * Passes pointer events to the AppBanner and then redraws, so the banner holds the state and the
 * button mirrors it. The constructor, the pointer handlers and setOnScreen all finish with
 * refresh, which brings the sizer and the face in line. The banner is held by reference and must
 * outlive the button.
 */
#include "launcher/views/BannerButton.h"

#include "launcher/loader/app_objects/AppBanner.h"
#include "platform/display/Bitmap.h"
#include "platform/display/EventTypes.h"
#include "platform/display/Shape.h"

namespace launcher {

BannerButton::BannerButton(AppBanner& banner)
    : m_banner(banner),
      m_sizer(std::make_shared<platform::Shape>()),
      m_face(std::make_shared<platform::Bitmap>()) {
    m_face->setSmoothing(true);
    m_sizer->setVisible(false);
    addChild(m_sizer);
    addChild(m_face);
    setButtonMode(true);
    setMouseChildren(false);
    auto on = [this](const QString& type, void (AppBanner::*handler)()) {
        // The banner's handler runs first because refresh reads the state it leaves.
        addEventListener(type, this, [this, handler](platform::Event&) {
            (m_banner.*handler)();
            refresh();
        });
    };
    on(platform::eventTypes::rollOver, &AppBanner::pointerOver);
    on(platform::eventTypes::rollOut, &AppBanner::pointerOut);
    on(platform::eventTypes::mouseDown, &AppBanner::pointerDown);
    on(platform::eventTypes::mouseUp, &AppBanner::pointerUp);
    on(platform::eventTypes::click, &AppBanner::tap);
    refresh();
}

void BannerButton::setOnScreen(bool onScreen) {
    if (onScreen)
        m_banner.decodeFaces();
    else
        m_banner.releaseFaces();
    refresh();
}

void BannerButton::refresh() {
    if (m_banner.size() != m_sizerSize) {
        m_sizerSize = m_banner.size();
        m_sizer->graphics().clear();
        if (!m_sizerSize.isEmpty()) {
            m_sizer->graphics().beginFill(0x000000);
            m_sizer->graphics().drawRect(0, 0, m_sizerSize.width(), m_sizerSize.height());
            m_sizer->graphics().endFill();
        }
    }
    // Clearing the bitmap drops the button's own hold on the pixels; the sizer stays.
    if (!m_banner.facesDecoded()) {
        m_face->setBitmapData({});
        return;
    }
    const QImage& image = m_banner.image(m_banner.shown());
    // Equal cache keys mean the same image is already set, so it is not set again.
    if (image.cacheKey() != m_face->bitmapData().cacheKey()) m_face->setBitmapData(image);
}

}  // namespace launcher
