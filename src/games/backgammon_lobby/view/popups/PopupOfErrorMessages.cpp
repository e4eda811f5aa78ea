/*
 * Puts a centred message on the popup frame and keeps it fitted when the language changes. The
 * constructor builds the frame and label, sets the text, then calls breakNextBar, which also runs
 * on each language change and ends in fit. The label and the listener are known to the shared text
 * store, so the destructor has to take both out of it.
 */
#include "games/backgammon_lobby/view/popups/PopupOfErrorMessages.h"

#include <exception>

#include "games/backgammon_lobby/connection/LobbyDiagnostics.h"
#include "games/backgammon_lobby/view/LobbyLook.h"
#include "games/backgammon_lobby/view/popups/PopupFrame.h"
#include "kit/ViewOfPopupBackground.h"
#include "link/resources/GameResourcesManager.h"
#include "platform/display/TextField.h"

namespace bglobby {

PopupOfErrorMessages::PopupOfErrorMessages(const QString& message) : m_message(message) {
    try {
        link::GameResourcesManager& texts = LobbyLook::texts();
        m_frame = PopupFrame::make();
        addChild(m_frame);
        m_label = std::make_shared<platform::TextField>();
        platform::TextFormat format;
        format.size = FONT_SIZE - 1;
        format.bold = true;
        format.leading = 7;
        format.align = platform::TextAlign::Center;
        format.color = 0xFFFFFF;
        m_label->setDefaultTextFormat(format);
        m_label->setMultiline(true);
        m_label->setWordWrap(true);
        m_label->setSelectable(false);
        m_label->setMouseEnabled(false);
        // Registered without a key: the font follows the language, the text stays.
        texts.registerObject(m_label.get(), FONT_SIZE, QStringLiteral("text"), QStringLiteral("resources"),
                             {});
        const QString text = texts.getString(QStringLiteral("resources"), message);
        // A message that is no known key is shown as it came.
        m_label->setText(text.isEmpty() ? message : text);
        addChild(m_label);
        breakNextBar();
        texts.addEventListener(link::LocaleTextStore::CHANGE, this,
                               [this](platform::Event&) { breakNextBar(); });
    } catch (const std::exception& error) {
        // A failure while building is reported and not passed on, so the caller still gets a
        // popup, possibly without its label; the destructor therefore tests for one.
        LobbyDiagnostics::reportError(QStringLiteral("message popup: ") + QString::fromUtf8(error.what()));
    }
}

PopupOfErrorMessages::~PopupOfErrorMessages() {
    link::GameResourcesManager& texts = LobbyLook::texts();
    // The listener captures this, so it must be gone before the popup is.
    texts.removeEventListeners(this);
    if (m_label) texts.unregisterObject(m_label.get());
}

void PopupOfErrorMessages::breakNextBar() {
    // Works on the label's current text, so earlier breaks stay. Without a bar it still refits, as
    // the font may have changed with the language.
    QString text = m_label->text();
    const qsizetype bar = text.indexOf(u'|');
    if (bar >= 0) text.replace(bar, 1, QStringLiteral("\n"));
    m_label->setText(text);
    fit();
}

void PopupOfErrorMessages::fit() {
    const double frameWidth = m_frame->width();
    // The width comes first, since word wrap makes the line count and the text height depend on
    // it. Three lines then get 3 * 5 = 15 of extra height.
    m_label->setWidth(std::max(0.0, frameWidth - 20));
    m_label->setHeight(m_label->textHeight() + 5 * std::max(1, m_label->numLines()));
    m_label->setPosition((frameWidth - m_label->width()) / 2, (m_frame->height() - m_label->height()) / 2);
}

}  // namespace bglobby
