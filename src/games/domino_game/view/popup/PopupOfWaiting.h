#pragma once

#include <QString>

#include <memory>

#include "platform/display/Sprite.h"

namespace kit {
class ViewOfPopupBackground;
}
namespace platform {
class TextField;
}

namespace dom {

// The waiting message of a table's creator: not modal, a 500 x 250 frame with the key's text
// (every "|" a line break) and the waiting animation below it.
class PopupOfWaiting : public platform::Sprite {
public:
    inline static const QString ANIMATION_SYMBOL = QStringLiteral("waitingAnimation");

    explicit PopupOfWaiting(const QString& key);
    ~PopupOfWaiting() override;

    platform::TextField* message() const { return m_message.get(); }
    platform::DisplayObject* animation() const { return m_animation.get(); }

private:
    std::shared_ptr<kit::ViewOfPopupBackground> m_frame;
    std::shared_ptr<platform::Sprite> m_group;
    std::shared_ptr<platform::TextField> m_message;
    std::shared_ptr<platform::DisplayObject> m_animation;
};

}  // namespace dom
