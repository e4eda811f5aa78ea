#pragma once

#include <vector>

#include "games/backgammon_game/calculations/DieStep.h"

namespace bg {

// One hit of a move: the hit checker's point, and 0 (the opponent's bar) where it went.
struct KilledIndex {
    int startingIndex = 0;
    int endingIndex = 0;
};

// One move of the user in the current turn, oldest first in the board model's undo list.
// `endingIndex` is the start minus the distance played, so 0 or below for a bear-off.
// `steps` are the die steps as the move was cut when it was made, the path the checker took and
// the one the sent move text names; empty for a record made elsewhere, which is cut when sent.
struct MoveRecord {
    int startingIndex = 0;
    int endingIndex = 0;
    int amountOfMovesPlayed = 0;
    bool killed = false;
    std::vector<KilledIndex> killedIndexes;
    std::vector<DieStep> steps;
};

}  // namespace bg
