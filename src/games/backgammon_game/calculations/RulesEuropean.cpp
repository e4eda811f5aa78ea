/*
 * Turns hitting on for this variant by handing checkForKill to the shared isAbleToKill.
 */
#include "games/backgammon_game/calculations/RulesEuropean.h"

namespace bg {

bool RulesEuropean::checkForKill(int endingIndex, const CheckerBoard& board, unsigned killedColor) {
    return isAbleToKill(endingIndex, board, killedColor);
}

}  // namespace bg
