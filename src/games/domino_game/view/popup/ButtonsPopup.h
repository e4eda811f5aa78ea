#pragma once

#include <QString>

#include <memory>

#include "games/domino_game/view/popup/ModalPopup.h"

namespace link {
class ButtonSimple;
}

namespace dom {

// A modal yes/no question: the text over a yellow "yes" and a grey "no" button. The owner listens
// to the buttons' clicks.
class ButtonsPopup : public ModalPopup {
public:
    explicit ButtonsPopup(const QString& text);
    ~ButtonsPopup() override;

    platform::TextField* textLabel() const { return m_label.get(); }
    // Sizes the text to itself and centres it across the frame.
    void updateLayout();

    std::shared_ptr<link::ButtonSimple> confirmButton;
    std::shared_ptr<link::ButtonSimple> cancelButton;

private:
    std::shared_ptr<platform::TextField> m_label;
};

}  // namespace dom
