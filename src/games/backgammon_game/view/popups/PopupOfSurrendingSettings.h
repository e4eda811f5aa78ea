#pragma once

#include <memory>

#include "platform/display/Sprite.h"

namespace kit {
class ViewOfPopupBackground;
class ViewOfPopupButton;
class ViewOfUpAndDownBox;
}  // namespace kit
namespace platform {
class TextField;
}

namespace bg {

// The player chooses the points to offer when surrendering: in a series from the cube's value
// to 64; a single game only asks whether to surrender (for 1 point). Offer or Cancel, answered
// once.
class PopupOfSurrendingSettings : public platform::Sprite {
public:
    static constexpr int MAX_POINTS = 64;

    PopupOfSurrendingSettings();
    ~PopupOfSurrendingSettings() override;

    kit::ViewOfPopupButton* offerButton() const { return m_offer.get(); }
    kit::ViewOfPopupButton* cancelButton() const { return m_cancel.get(); }
    kit::ViewOfUpAndDownBox* spinner() const { return m_spinner.get(); }
    platform::TextField* pointsLabel() const { return m_points.get(); }
    platform::TextField* titleLabel() const { return m_title.get(); }
    platform::TextField* messageLabel() const { return m_message.get(); }
    kit::ViewOfPopupBackground* frame() const { return m_frame.get(); }

private:
    void offer();
    void cancel();

    std::shared_ptr<kit::ViewOfPopupBackground> m_frame;
    std::shared_ptr<platform::Sprite> m_group;
    std::shared_ptr<platform::TextField> m_title;
    std::shared_ptr<platform::TextField> m_message;
    std::shared_ptr<kit::ViewOfUpAndDownBox> m_spinner;
    std::shared_ptr<platform::TextField> m_points;
    std::shared_ptr<kit::ViewOfPopupButton> m_offer;
    std::shared_ptr<kit::ViewOfPopupButton> m_cancel;
    bool m_answered = false;
};

}  // namespace bg
