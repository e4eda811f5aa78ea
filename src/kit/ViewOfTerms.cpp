/*
 * Builds a clickable chip from a one-letter term. The constructor turns the letter into a back, a
 * caption key and an extra width, then shows that back alone with the grey cover hidden. A click
 * goes through setEnabled, so the flag and the picture change together. The caption leaves the
 * text store in clear, which therefore belongs before the chip is destroyed.
 */
#include "kit/ViewOfTerms.h"

#include <stdexcept>

#include "link/resources/GameResourcesManager.h"
#include "platform/display/ArtLibrary.h"
#include "platform/display/EventTypes.h"
#include "platform/display/MovieClip.h"
#include "platform/display/TextField.h"

namespace kit {

namespace {
const char* const kBacks[] = {"backDouble", "backBeaver", "backJacoby", "backCrawford"};
}

// The letter is lowered first, so "D" and "d" give the same chip.
ViewOfTerms::ViewOfTerms(const QString& term, link::GameResourcesManager& texts, TermsSettings settings)
    : m_texts(texts), m_settings(std::move(settings)), m_term(term.toLower()) {
    if (m_term == QStringLiteral("d")) {
        m_backName = QStringLiteral("backDouble");
        m_captionKey = QStringLiteral("words.double");
        m_captionExtra = 85;
    } else if (m_term == QStringLiteral("b")) {
        m_backName = QStringLiteral("backBeaver");
        m_captionKey = QStringLiteral("words.beaver");
        m_captionExtra = 85;
    } else if (m_term == QStringLiteral("j")) {
        m_backName = QStringLiteral("backJacoby");
        m_captionKey = QStringLiteral("words.jacoby");
        m_captionExtra = 85;
    } else if (m_term == QStringLiteral("c")) {
        m_backName = QStringLiteral("backCrawford");
        m_captionKey = QStringLiteral("words.crawford");
        m_captionExtra = 200;
    } else {
        // Thrown before any art is made or any caption registered, so a bad letter leaves nothing
        // to undo.
        throw std::invalid_argument("Invalid term is provided!!!");
    }
    m_art = platform::art().create(m_settings.symbol);
    addChild(m_art);
    // For "b" this leaves backBeaver visible and hides the other three; a part the art lacks is
    // skipped.
    for (const char* back : kBacks)
        if (platform::DisplayObject* part = m_art->getChildByName(QString::fromLatin1(back)))
            part->setVisible(m_backName == QLatin1String(back));
    if (platform::DisplayObject* cover = m_art->getChildByName(QStringLiteral("disabled"))) cover->setVisible(false);
    if (auto* letter = m_art->getChildByName<platform::TextField>(QStringLiteral("symbolLabel"))) {
        letter->setText(m_term.toUpper());
        letter->setMouseEnabled(false);
        letter->setSelectable(false);
    }
    if (auto* caption = m_art->getChildByName<platform::TextField>(QStringLiteral("label"))) {
        caption->setMouseEnabled(false);
        caption->setSelectable(false);
        if (m_settings.fillCaption) {
            caption->setText(m_captionKey);
            m_texts.registerObject(caption, m_settings.captionFontSize, QStringLiteral("text"),
                                   QStringLiteral("resources"), m_captionKey);
            // Measured once the caption is registered: a text 120 wide with 85 extra gives a field
            // of 205.
            caption->setWidth(caption->textWidth() + m_captionExtra);
        } else {
            caption->setText(QString());
        }
    }
    setButtonMode(true);
    // The parts take no pointer input of their own, so a click anywhere on the art reaches the
    // chip.
    setMouseChildren(false);
    addEventListener(platform::eventTypes::click, this, [this](platform::Event&) { setEnabled(!m_enabled); });
}

ViewOfTerms::~ViewOfTerms() = default;

void ViewOfTerms::setEnabled(bool on) {
    m_enabled = on;
    // The other backs stay hidden from construction, so only the term's own back is switched
    // against the cover.
    if (platform::DisplayObject* back = m_art->getChildByName(m_backName)) back->setVisible(on);
    if (platform::DisplayObject* cover = m_art->getChildByName(QStringLiteral("disabled"))) cover->setVisible(!on);
}

void ViewOfTerms::setLocked(bool locked) {
    // Only the pointer is shut out: setEnabled called from code still changes a locked chip.
    setMouseEnabled(!locked);
    setButtonMode(!locked);
}

void ViewOfTerms::clear() {
    removeEventListeners(this);
    if (auto* caption = m_art->getChildByName<platform::TextField>(QStringLiteral("label")))
        m_texts.unregisterObject(caption);
}

}  // namespace kit
