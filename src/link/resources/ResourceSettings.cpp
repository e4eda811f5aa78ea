/*
 * Supplies the per-module differences of the text stores: which font each language gets and how a
 * base path is joined to a locale file's path. forModule() bundles both choices, forLanguage()
 * picks from the fonts, and localeFilePath() takes the rule as an argument.
 */
#include "link/resources/ResourceSettings.h"

namespace link {

namespace {

// Noto Sans covers Latin and Cyrillic; Georgian script needs its own family.
const QString kLatinCyrillicFamily = QStringLiteral("Noto Sans");
const QString kGeorgianFamily = QStringLiteral("Noto Sans Georgian");

// The arguments follow the member order of LanguageFonts (English, Georgian, Russian), on which
// the brace initialisation relies.
LanguageFonts fontsOf(const char* english, const char* georgian, const char* russian) {
    return LanguageFonts{EmbeddedFont{QString::fromLatin1(english), kLatinCyrillicFamily},
                         EmbeddedFont{QString::fromLatin1(georgian), kGeorgianFamily},
                         EmbeddedFont{QString::fromLatin1(russian), kLatinCyrillicFamily}};
}

}  // namespace

const EmbeddedFont& LanguageFonts::forLanguage(const std::optional<QString>& language) const {
    // An unset language equals neither code and so falls through to the English font.
    if (language == kGeorgian) return georgian;
    if (language == kRussian) return russian;
    return english;
}

ResourceSettings ResourceSettings::forModule(ModuleId module) {
    switch (module) {
        case ModuleId::BackgammonGame:
        case ModuleId::BackgammonLobby:
            return ResourceSettings{RootRule::EmptyMeansNone, fontsOf("Helvetica", "BPG", "Verdana")};
        case ModuleId::DominoGame:
            return ResourceSettings{RootRule::OnlyUnsetMeansNone, fontsOf("Helvetica", "BPG", "Verdana")};
        case ModuleId::DominoLobby:
        case ModuleId::Bura:
            return ResourceSettings{RootRule::EmptyMeansNone, fontsOf("engFont", "geoFont", "rusFont")};
    }
    // Reached only by a value outside the cases above; symbols and families are then empty.
    return ResourceSettings{};
}

QString localeFilePath(RootRule rule, const std::optional<QString>& root, const QString& language,
                       const QString& bundle) {
    const QString path =
        QStringLiteral("locale/") + language + QLatin1Char('/') + bundle + QStringLiteral(".properties");
    // For an empty root, EmptyMeansNone gives "locale/en_US/resources.properties" and
    // OnlyUnsetMeansNone gives "/locale/en_US/resources.properties".
    const bool present = root.has_value() && (rule == RootRule::OnlyUnsetMeansNone || !root->isEmpty());
    return present ? *root + QLatin1Char('/') + path : path;
}

}  // namespace link
