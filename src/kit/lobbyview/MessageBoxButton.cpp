/*
 * Wraps the button art from the settings, switches between its two faces and binds its caption to
 * the text store. Parts the art lacks stay null and are skipped.
 */
#include "kit/lobbyview/MessageBoxButton.h"

#include "platform/display/ArtLibrary.h"
#include "platform/display/MovieClip.h"
#include "platform/display/TextField.h"

namespace kit {

MessageBoxButton::MessageBoxButton(const LobbyKitSettings& settings) : m_settings(settings) {
    m_art = platform::art().create(settings.messageBoxButtonArt);
    addChild(m_art);
    m_label = m_art->getChildByName<platform::TextField>(QStringLiteral("label"));
    m_orange = m_art->getChildByName(QStringLiteral("orange"));
    m_grey = m_art->getChildByName(QStringLiteral("grey"));
    // The caption stays above the faces.
    if (m_label) m_art->setChildIndex(m_label, m_art->numChildren() - 1);
    setMouseChildren(false);
    setButtonMode(true);
    // Hides the grey face, so the button never starts with both faces showing.
    setButtonColor(Orange);
}

MessageBoxButton::~MessageBoxButton() {
    // The body runs before m_art is destroyed, so the label is still alive while it is unbound.
    m_settings.texts.release(m_label);
}

void MessageBoxButton::setText(const QString& text) {
    m_settings.texts.show(m_label, text, kTextSize);
}

void MessageBoxButton::setButtonColor(int type) {
    if (m_orange) m_orange->setVisible(type == Orange);
    if (m_grey) m_grey->setVisible(type == Grey);
}

}  // namespace kit
