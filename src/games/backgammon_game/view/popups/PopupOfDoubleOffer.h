#pragma once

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

// The opponent offers to double the stake: Accept, Decline and, when the server allows it, "2X"
// to double back. The first answer is the only one: a click during the fade sends nothing more.
class PopupOfDoubleOffer : public platform::Sprite {
public:
    explicit PopupOfDoubleOffer(bool canDoubleBack);
    ~PopupOfDoubleOffer() override;

    kit::ViewOfPopupButton* acceptButton() const { return m_accept.get(); }
    kit::ViewOfPopupButton* declineButton() const { return m_decline.get(); }
    kit::ViewOfPopupButton* doubleButton() const { return m_double.get(); }
    platform::TextField* titleLabel() const { return m_title.get(); }
    platform::TextField* messageLabel() const { return m_message.get(); }

private:
    void answer(bool accepted, const char* place);
    void doubleBack();

    std::shared_ptr<kit::ViewOfPopupBackground> m_frame;
    std::shared_ptr<platform::TextField> m_title;
    std::shared_ptr<platform::TextField> m_message;
    std::shared_ptr<platform::Sprite> m_buttons;
    std::shared_ptr<kit::ViewOfPopupButton> m_accept;
    std::shared_ptr<kit::ViewOfPopupButton> m_decline;
    std::shared_ptr<kit::ViewOfPopupButton> m_double;
    AnswerOnce m_once;
};

}  // namespace bg
