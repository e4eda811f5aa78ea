#pragma once

#include <QString>

#include <memory>

#include "games/domino_game/view/popup/ModalPopup.h"

namespace link {
class ButtonSimple;
}

namespace dom {

// A modal message by text key with an OK button; the first "|" of the text breaks the line, also
// after the store writes the texts again.
class PopupWithButton : public ModalPopup {
public:
    explicit PopupWithButton(const QString& key);
    ~PopupWithButton() override;

    platform::TextField* textLabel() const { return m_label.get(); }
    link::ButtonSimple* okButton() const { return m_ok.get(); }
    void updateLayout();

private:
    void breakFirstBar();

    std::shared_ptr<platform::TextField> m_label;
    std::shared_ptr<link::ButtonSimple> m_ok;
};

}  // namespace dom
