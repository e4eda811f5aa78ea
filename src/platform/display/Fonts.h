#pragma once

#include <QFont>
#include <QString>

#include "platform/display/TextFormat.h"

namespace platform {

// Maps languages and the font symbols of the artwork to installed families: Georgian text
// ("ka_GE", symbol "geoFont") to Noto Sans Georgian, everything else ("engFont", "rusFont",
// Latin and Cyrillic) to Noto Sans. Each family falls back to the other for missing glyphs.
class Fonts {
public:
    static QString familyForLanguage(const QString& language);
    // A font symbol's family; a name that is no symbol is taken as a family name as it stands.
    static QString familyForSymbol(const QString& symbol);
    // The font a text format asks for (default: Noto Sans, 12 px).
    static QFont font(const TextFormat& format);
};

}  // namespace platform
