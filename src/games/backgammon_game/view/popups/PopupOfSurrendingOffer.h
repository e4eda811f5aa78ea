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

// The opponent offers to surrender for a number of points: Accept or Decline, answered once.
class PopupOfSurrendingOffer : public platform::Sprite {
public:
    explicit PopupOfSurrendingOffer(int points);
    ~PopupOfSurrendingOffer() override;

    kit::ViewOfPopupButton* acceptButton() const { return m_accept.get(); }
    kit::ViewOfPopupButton* declineButton() const { return m_decline.get(); }
    platform::TextField* messageLabel() const { return m_message.get(); }

private:
    void answer(bool accepted, const char* place);

    std::shared_ptr<kit::ViewOfPopupBackground> m_frame;
    std::shared_ptr<platform::TextField> m_message;
    std::shared_ptr<kit::ViewOfPopupButton> m_accept;
    std::shared_ptr<kit::ViewOfPopupButton> m_decline;
    AnswerOnce m_once;
};

}  // namespace bg
