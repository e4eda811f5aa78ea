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

namespace bg {

// A titled message without buttons. The message is a key of the bundle or a ready text; a "|"
// in it shows as it stands.
class PopupOfMessages : public platform::Sprite {
public:
    explicit PopupOfMessages(const QString& message);
    ~PopupOfMessages() override;

    double messageLabelX() const;
    void setMessageLabelX(double x);
    double messageLabelY() const;
    void setMessageLabelY(double y);

    kit::ViewOfPopupBackground* frame() const { return m_frame.get(); }
    platform::TextField* titleLabel() const { return m_title.get(); }
    platform::TextField* messageLabel() const { return m_message.get(); }

private:
    std::shared_ptr<kit::ViewOfPopupBackground> m_frame;
    std::shared_ptr<platform::TextField> m_title;
    std::shared_ptr<platform::TextField> m_message;
};

}  // namespace bg
