#pragma once

#include <QString>

#include <memory>

#include "games/domino_game/view/popup/ModalPopup.h"

namespace dom {

// A modal notice: one bold black text, centred, word-wrapped across the frame.
class TextPopup : public ModalPopup {
public:
    explicit TextPopup(const QString& text = {});
    ~TextPopup() override;

    platform::TextField* textLabel() const { return m_label.get(); }
    // Centres the text across the frame.
    void updateLayout();
    // Centres the text down the frame.
    void updateY();

private:
    std::shared_ptr<platform::TextField> m_label;
};

}  // namespace dom
