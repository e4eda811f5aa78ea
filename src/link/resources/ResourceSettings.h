#pragma once

#include <QString>

#include <optional>

#include "link/utils/ModuleId.h"

namespace link {

// When a module's base path counts as present in front of "locale/...".
enum class RootRule {
    EmptyMeansNone,      // "" and unset both give the relative path
    OnlyUnsetMeansNone,  // "" gives a path beginning with "/"
};

// One embedded font of a text store: the artwork symbol and the installed family drawn for it.
struct EmbeddedFont {
    QString symbol;
    QString family;
};

// The three fonts a store picks by language: Georgian for "ka_GE", Russian for "ru_RU",
// English for any other code.
struct LanguageFonts {
    EmbeddedFont english;
    EmbeddedFont georgian;
    EmbeddedFont russian;

    const EmbeddedFont& forLanguage(const std::optional<QString>& language) const;
};

// What differs between the modules' copies of the text store.
struct ResourceSettings {
    RootRule rootRule = RootRule::EmptyMeansNone;
    LanguageFonts fonts;

    static ResourceSettings forModule(ModuleId module);
};

inline const QString kGeorgian = QStringLiteral("ka_GE");
inline const QString kEnglish = QStringLiteral("en_US");
inline const QString kRussian = QStringLiteral("ru_RU");

// "locale/<language>/<bundle>.properties", behind the base path and "/" when the rule counts
// the base path as present.
QString localeFilePath(RootRule rule, const std::optional<QString>& root, const QString& language,
                       const QString& bundle);

}  // namespace link
