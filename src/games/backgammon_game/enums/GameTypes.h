#pragma once

#include <QString>

namespace bg {

// Backgammon variants, numbered as the rules engine's rule selector.
class GameTypes {
public:
    static constexpr int GEORGIAN = 1;
    static constexpr int INTERNATIONAL = 2;
    static constexpr int LONG = 3;

    // The rule word of the info notifications: every value but 1 and 2 is the long game.
    static QString ruleWord(int gameType) {
        if (gameType == GEORGIAN) return QStringLiteral("georgian");
        if (gameType == INTERNATIONAL) return QStringLiteral("international");
        return QStringLiteral("long");
    }
};

}  // namespace bg
