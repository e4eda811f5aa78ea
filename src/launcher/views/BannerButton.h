#pragma once

#include <QSize>

#include <memory>

#include "platform/display/Sprite.h"

namespace platform {
class Bitmap;
class Shape;
}  // namespace platform

namespace launcher {

class AppBanner;

// Draws an entry's banner button: the face its AppBanner shows, and the pointer events passed
// to it as one tappable area. It keeps the banner's size while its faces are not decoded; they
// are decoded only while the button is on screen. Build with std::make_shared.
class BannerButton : public platform::Sprite {
public:
    explicit BannerButton(AppBanner& banner);

    // Shows the face the banner has now (after setActive or a pointer event).
    void refresh();
    // On screen the faces are decoded and drawn; off screen they are let go.
    void setOnScreen(bool onScreen);
    AppBanner& banner() const { return m_banner; }

private:
    AppBanner& m_banner;
    std::shared_ptr<platform::Shape> m_sizer;
    std::shared_ptr<platform::Bitmap> m_face;
    QSize m_sizerSize;
};

}  // namespace launcher
