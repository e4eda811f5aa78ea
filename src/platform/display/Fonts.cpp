/*
 * Picks one of two Noto Sans families from a language code, font symbol or text format, and builds
 * a QFont with a default for each field the format leaves unset.
 */
#include "platform/display/Fonts.h"

#include <QStringList>

#include <cmath>

namespace platform {
namespace {

const QString kLatin = QStringLiteral("Noto Sans");
const QString kGeorgian = QStringLiteral("Noto Sans Georgian");

}  // namespace

QString Fonts::familyForLanguage(const QString& language) {
    return language == u"ka_GE" ? kGeorgian : kLatin;
}

QString Fonts::familyForSymbol(const QString& symbol) {
    if (symbol == u"geoFont") return kGeorgian;
    if (symbol == u"engFont" || symbol == u"rusFont") return kLatin;
    return symbol;
}

QFont Fonts::font(const TextFormat& format) {
    const QString family = format.font && !format.font->isEmpty() ? familyForSymbol(*format.font) : kLatin;
    QFont f;
    // A family name taken as it stands also gets the Georgian family as its fallback.
    f.setFamilies({family, family == kGeorgian ? kLatin : kGeorgian});
    // Qt accepts only pixel sizes above 0, so a size of 0.3, which rounds to 0, is raised to 1.
    f.setPixelSize(std::max(1, static_cast<int>(std::lround(format.size.value_or(12)))));
    f.setBold(format.bold.value_or(false));
    f.setItalic(format.italic.value_or(false));
    f.setUnderline(format.underline.value_or(false));
    if (format.letterSpacing && *format.letterSpacing != 0)
        f.setLetterSpacing(QFont::AbsoluteSpacing, *format.letterSpacing);
    f.setStyleStrategy(QFont::PreferAntialias);
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

}  // namespace platform
