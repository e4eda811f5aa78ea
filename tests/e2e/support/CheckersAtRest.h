#pragma once

#include "games/backgammon_game/model/ICheckerView.h"
#include "games/backgammon_game/model/ModelOfCheckerPlace.h"
#include "games/backgammon_game/model/ModelOfGameBoard.h"
#include "games/backgammon_game/model/VOofChecker.h"

namespace e2e {

// No checker of the board is on its way between places: a move's animation sets the checker's
// destination when it starts and its current point when it ends. A stack may still be closing
// up for a moment; its checkers take the pointer where they are shown.
inline bool checkersAtRest(const bg::ModelOfGameBoard& board) {
    for (const auto& place : board.places()) {
        if (!place) continue;
        for (int k = 0; k < place->numCheckers(); ++k) {
            const bg::VOofChecker& data = place->getCheckerAt(k).checkerData();
            if (data.currentCoordinates() != data.destinationCoordinates()) return false;
        }
    }
    return true;
}

}  // namespace e2e
