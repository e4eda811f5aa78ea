/*
 * Holds the message box state and calls the listener, if one is set, after each show and after
 * each hide that closes an open box.
 */
#include "games/domino_lobby/model/MessageBoxModel.h"

namespace domlobby {

MessageBoxModel& MessageBoxModel::instance() {
    static MessageBoxModel box;
    return box;
}

void MessageBoxModel::showMessage(const QString& key, bool okButton) {
    m_visible = true;
    m_key = key;
    m_okButton = okButton;
    changed();
}

void MessageBoxModel::hideMessage() {
    if (!m_visible) return;
    m_visible = false;
    changed();
}

void MessageBoxModel::hideMessageIf(const QString& key) {
    // The key stays stored after hiding, so visibility has to be checked as well.
    if (m_visible && m_key == key) hideMessage();
}

void MessageBoxModel::changed() const {
    if (m_listener) m_listener();
}

}  // namespace domlobby
