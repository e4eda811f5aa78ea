#pragma once

#include <QString>

#include <array>

namespace kit {

// Move-time classes as the server numbers them, one table for the backgammon table and lobby:
// the forms list them blitz, normal, slow and send the chosen one's code; every reader shows a
// code by its name.
class TimeTypes {
public:
    static constexpr int NORMAL = 1;
    static constexpr int SLOW = 2;
    static constexpr int BLITZ = 3;
    // The forms' order.
    static constexpr std::array<int, 3> FORM_ORDER = {BLITZ, NORMAL, SLOW};

    // The code of a form position; NORMAL outside the list.
    static constexpr int codeOfPosition(int position) {
        return position >= 0 && position < 3 ? FORM_ORDER[static_cast<std::size_t>(position)] : NORMAL;
    }
    // The form position of a code; -1 for an unknown code.
    static constexpr int positionOfCode(int code) {
        for (std::size_t i = 0; i < FORM_ORDER.size(); ++i)
            if (FORM_ORDER[i] == code) return static_cast<int>(i);
        return -1;
    }
    // The text key of a code's name; an unknown code reads as normal.
    static QString nameKey(int code) {
        switch (code) {
            case SLOW: return QStringLiteral("words.slow");
            case BLITZ: return QStringLiteral("words.blitz");
            default: return QStringLiteral("words.normal");
        }
    }
    // A code from a number or a name ("Blitz", "normal"); -1 when it is neither.
    static int codeOf(const QString& speed) {
        bool numeric = false;
        const int code = speed.trimmed().toInt(&numeric);
        if (numeric) return positionOfCode(code) >= 0 ? code : -1;
        const QString name = speed.trimmed().toLower();
        if (name == QStringLiteral("normal")) return NORMAL;
        if (name == QStringLiteral("slow")) return SLOW;
        if (name == QStringLiteral("blitz")) return BLITZ;
        return -1;
    }
};

}  // namespace kit
