#include "launcher/views/BannerButton.h"

#include "launcher/loader/app_objects/AppBanner.h"
#include "platform/display/Bitmap.h"
#include "platform/display/EventTypes.h"

namespace launcher {

BannerButton::BannerButton(AppBanner& banner)
    : m_banner(banner), m_face(std::make_shared<platform::Bitmap>()) {
    m_face->setSmoothing(true);
    addChild(m_face);
    setButtonMode(true);
    setMouseChildren(false);
    auto on = [this](const QString& type, void (AppBanner::*handler)()) {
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

void BannerButton::refresh() {
    if (!m_banner.hasImages()) {
        m_face->setBitmapData({});
        return;
    }
    const QImage& image = m_banner.image(m_banner.shown());
    if (image.cacheKey() != m_face->bitmapData().cacheKey()) m_face->setBitmapData(image);
}

}  // namespace launcher
