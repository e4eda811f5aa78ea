/*
 * Shows one wrapped text on the modal base. It starts at a fixed height in the frame, and the
 * owner can centre it down the frame with updateY.
 */
#include "games/domino_game/view/popup/TextPopup.h"

#include "platform/display/TextField.h"

namespace dom {

TextPopup::TextPopup(const QString& text) : ModalPopup(false) {
    platform::TextFormat format;
    format.size = 30;
    format.align = platform::TextAlign::Center;
    format.bold = true;
    format.color = 0x000000;
    format.leading = 3;
    m_label = addField(format, true, kFrameWidth);
    m_label->setText(text);
    fitHeight(*m_label);
    m_label->setY(75);
}

TextPopup::~TextPopup() = default;

void TextPopup::updateLayout() {
    m_label->setX((kFrameWidth - m_label->width()) / 2);
}

void TextPopup::updateY() {
    fitHeight(*m_label);
    // Uses the height just fitted: 65 gives (250 - 65) / 2 = 92.5.
    m_label->setY((kFrameHeight - m_label->height()) / 2);
}

}  // namespace dom
