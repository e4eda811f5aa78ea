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

namespace bglobby {

// The lobby's waiting notice: the key's text (or the key itself) over a turning animation.
class PopupOfWaiting : public platform::Sprite {
public:
    static constexpr int FONT_SIZE = 18;

    explicit PopupOfWaiting(const QString& message);
    ~PopupOfWaiting() override;

    platform::TextField* label() const { return m_label.get(); }
    void resize(double, double) {}

private:
    std::shared_ptr<kit::ViewOfPopupBackground> m_frame;
    std::shared_ptr<platform::TextField> m_label;
    std::shared_ptr<platform::MovieClip> m_animation;
};

}  // namespace bglobby
