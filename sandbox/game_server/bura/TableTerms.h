#pragma once

#include <QString>

namespace sandbox::bura {

// What a table plays: the game (1 three cards, 2 five cards), the stake in currency units, the
// points that win the match, the move time and the two optional rules.
struct TableTerms {
    QString id;
    int gameType = 1;
    double stake = 1;
    int score = 3;
    int actionTime = 30;
    bool threeOfAKind = false;
    bool royalBura = false;
};

}  // namespace sandbox::bura
