/*
 * Creates the 28 places and hands them out by index, throwing on an index outside the board.
 */
#include "games/backgammon_game/calculations/CheckerBoard.h"

#include <stdexcept>
#include <string>

namespace bg {

CheckerBoard::CheckerBoard() {
    // Places adjust the tally only when their colour changes, so the 19 starting entries for
    // places 7..25 must be set here.
    m_outsideHome[0] = 25 - 7 + 1;  // every place starts with colour 0
    for (int i = 0; i < PLACE_COUNT; ++i) {
        m_places[i] = std::make_unique<CheckerPlace>(i, i >= 7 && i <= 25 ? m_outsideHome : nullptr);
    }
}

namespace {
void requireValid(int index) {
    if (!CheckerBoard::isValidIndex(index)) {
        throw std::out_of_range("place index " + std::to_string(index) + " is outside 0..27");
    }
}
}  // namespace

CheckerPlace& CheckerBoard::getCheckerPlaceOn(int index) {
    requireValid(index);
    return *m_places[index];
}

const CheckerPlace& CheckerBoard::getCheckerPlaceOn(int index) const {
    requireValid(index);
    return *m_places[index];
}

}  // namespace bg
