#pragma once

#include <QString>

#include <functional>

namespace launcher {

// The drop-down language chooser. The main view builds it but never shows it, so it draws
// nothing: it only holds its language and reports every language set.
class LanguageBar {
public:
    using Callback = std::function<void(const QString& code)>;

    // Reports the start language "en_US" at once.
    explicit LanguageBar(Callback callback);

    void setLanguage(const QString& code);
    const QString& language() const { return m_language; }

    static inline const QString startLanguage = QStringLiteral("en_US");

private:
    Callback m_callback;
    QString m_language = startLanguage;
};

}  // namespace launcher
