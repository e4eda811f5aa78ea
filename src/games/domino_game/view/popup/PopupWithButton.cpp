/*
 * Shows a message by text key over an OK button. Since the text store rewrites the field on its
 * own, the line break is put in once during construction and again on each change event of the
 * store.
 */
#include "games/domino_game/view/popup/PopupWithButton.h"

#include "games/domino_game/view/TableTexts.h"
#include "link/resources/LocaleTextStore.h"
#include "link/widgets/ButtonSimple.h"
#include "link/widgets/Tunner.h"
#include "platform/display/TextField.h"

namespace dom {

PopupWithButton::PopupWithButton(const QString& key) : ModalPopup(true) {
    platform::TextFormat format;
    format.size = 25;
    format.align = platform::TextAlign::Center;
    format.bold = true;
    format.color = 0x000000;
    format.leading = 8;
    m_label = addField(format, true);
    m_label->setAutoSize(platform::TextField::AutoSize::Center);
    registerKey(*m_label, key);
    breakFirstBar();
    m_label->setY(40);
    // The store writes the key's text again on every language change and re-registration.
    tableTexts().addEventListener(link::LocaleTextStore::CHANGE, this, [this](platform::Event&) { breakFirstBar(); });
    updateLayout();

    m_ok = link::Tunner::tuneUpYellowButton(tableTexts(), QStringLiteral("words.ok"), 160, 50, 26);
    // At 160 wide the button is centred: 170 + 160 + 170 = 500.
    m_ok->setPosition(170, 170);
    content()->addChild(m_ok);
}

PopupWithButton::~PopupWithButton() {
    // The change listener captures this, so it must go with the popup.
    tableTexts().removeEventListeners(this);
}

void PopupWithButton::breakFirstBar() {
    QString text = m_label->text();
    const int bar = text.indexOf(QLatin1Char('|'));
    if (bar < 0) return;
    // "A|B|C" becomes A, a line break, then "B|C". Run it once per text written by the store: a
    // second run would break the next bar too.
    text.replace(bar, 1, QLatin1Char('\n'));
    m_label->setText(text);
}

void PopupWithButton::updateLayout() {
    m_label->setX((kFrameWidth - m_label->width()) / 2);
}

}  // namespace dom
