#pragma once

#include <QString>

#include <memory>

#include "games/backgammon_game/view/popups/AnswerOnce.h"
#include "platform/display/Sprite.h"

namespace kit {
class ViewOfPopupBackground;
class ViewOfPopupButton;
}  // namespace kit
namespace platform {
class TextField;
}

namespace bg {

// The opponent offers another match at the table: Accept waits for the new match, Decline
// leaves the table; answered once.
class PopupOfPlayAgain : public platform::Sprite {
public:
    // A key of the bundle or a ready text.
    explicit PopupOfPlayAgain(const QString& message);
    ~PopupOfPlayAgain() override;

    kit::ViewOfPopupButton* acceptButton() const { return m_accept.get(); }
    kit::ViewOfPopupButton* declineButton() const { return m_decline.get(); }
    platform::TextField* messageLabel() const { return m_message.get(); }

private:
    void accept();
    void decline();

    std::shared_ptr<kit::ViewOfPopupBackground> m_frame;
    std::shared_ptr<platform::TextField> m_message;
    std::shared_ptr<kit::ViewOfPopupButton> m_accept;
    std::shared_ptr<kit::ViewOfPopupButton> m_decline;
    AnswerOnce m_once;
};

}  // namespace bg
