/*
 * Gives the backgammon variants and the two sides fixed numbers and turns them into lower-case
 * text; the functions keep no state.
 */
#pragma once

#include <QString>

namespace sandbox::backgammon {

// The three rule sets, numbered as the table protocol's game types.
enum class Variant { Georgian = 1, International = 2, Long = 3 };

enum class Colour { White = 1, Black = 2 };

inline Colour other(Colour colour) {
    return colour == Colour::White ? Colour::Black : Colour::White;
}

inline QString variantName(Variant variant) {
    switch (variant) {
        case Variant::Georgian:
            return QStringLiteral("georgian");
        case Variant::International:
            return QStringLiteral("international");
        case Variant::Long:
            return QStringLiteral("long");
    }
    // A number cast to Variant that matches none of the three falls through the switch and gets an
    // empty name.
    return {};
}

inline QString colourName(Colour colour) {
    return colour == Colour::White ? QStringLiteral("white") : QStringLiteral("black");
}

}  // namespace sandbox::backgammon
