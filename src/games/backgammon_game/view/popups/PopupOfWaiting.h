#pragma once

#include <QString>

#include <memory>

#include "platform/display/Sprite.h"

namespace kit {
class ViewOfPopupBackground;
}
namespace platform {
class MovieClip;
class TextField;
}  // namespace platform

namespace bg {

// A waiting notice: the key's text, its bars as line breaks, over a running animation. A key
// without text shows an empty label. No buttons: it goes when another popup replaces it.
class PopupOfWaiting : public platform::Sprite {
public:
    explicit PopupOfWaiting(const QString& key);
    ~PopupOfWaiting() override;

    platform::TextField* label() const { return m_label.get(); }
    platform::MovieClip* animation() const { return m_animation.get(); }

private:
    std::shared_ptr<kit::ViewOfPopupBackground> m_frame;
    std::shared_ptr<platform::Sprite> m_group;
    std::shared_ptr<platform::TextField> m_label;
    std::shared_ptr<platform::MovieClip> m_animation;
};

}  // namespace bg
