/*
 * Builds a yes/no question on the modal base: the label is filled, measured and centred first,
 * then two buttons go to fixed places in the frame's space.
 */
#include "games/domino_game/view/popup/ButtonsPopup.h"

#include "games/domino_game/view/TableTexts.h"
#include "link/widgets/ButtonSimple.h"
#include "link/widgets/Tunner.h"
#include "platform/display/TextField.h"

namespace dom {

ButtonsPopup::ButtonsPopup(const QString& text) : ModalPopup(true) {
    platform::TextFormat format;
    format.size = 25;
    format.align = platform::TextAlign::Center;
    format.bold = true;
    format.color = 0x000000;
    format.leading = 3;
    m_label = addField(format, true);
    m_label->setAutoSize(platform::TextField::AutoSize::Center);
    m_label->setText(text);
    m_label->setY(50);
    // Needs the text set, because x comes from the label's width: a label 300 wide lands at (500 -
    // 300) / 2 = 100.
    updateLayout();

    confirmButton = link::Tunner::tuneUpYellowButton(tableTexts(), QStringLiteral("words.yes"), 160, 50, 26);
    confirmButton->setPosition(60, 180);
    content()->addChild(confirmButton);
    cancelButton = link::Tunner::tuneUpGreyButton(tableTexts(), QStringLiteral("words.no"), 160, 50, 26);
    // At 160 wide the buttons span 60 to 220 and 280 to 440, which leaves 60 at both sides and
    // between them.
    cancelButton->setPosition(280, 180);
    content()->addChild(cancelButton);
}

ButtonsPopup::~ButtonsPopup() = default;

void ButtonsPopup::updateLayout() {
    m_label->setX((kFrameWidth - m_label->width()) / 2);
}

}  // namespace dom
