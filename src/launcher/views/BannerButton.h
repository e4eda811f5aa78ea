#pragma once

#include <memory>

#include "platform/display/Sprite.h"

namespace platform {
class Bitmap;
}

namespace launcher {

class AppBanner;

// Draws an entry's banner button: the face its AppBanner shows, and the pointer events passed
// to it as one tappable area. Build with std::make_shared.
class BannerButton : public platform::Sprite {
public:
    explicit BannerButton(AppBanner& banner);

    // Shows the face the banner has now (after setActive or a pointer event).
    void refresh();
    AppBanner& banner() const { return m_banner; }

private:
    AppBanner& m_banner;
    std::shared_ptr<platform::Bitmap> m_face;
};

}  // namespace launcher
