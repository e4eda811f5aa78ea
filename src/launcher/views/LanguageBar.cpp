/*
 * Stores the language before calling the callback, which already runs during construction; an
 * empty callback is skipped.
 */
#include "launcher/views/LanguageBar.h"

namespace launcher {

LanguageBar::LanguageBar(Callback callback) : m_callback(std::move(callback)) {
    if (m_callback) m_callback(m_language);
}

void LanguageBar::setLanguage(const QString& code) {
    m_language = code;
    if (m_callback) m_callback(m_language);
}

}  // namespace launcher
