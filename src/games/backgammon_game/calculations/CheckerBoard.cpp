#include "games/backgammon_game/calculations/CheckerBoard.h"

#include <stdexcept>
#include <string>

namespace bg {

CheckerBoard::CheckerBoard() {
    for (int i = 0; i < PLACE_COUNT; ++i) m_places[i] = std::make_unique<CheckerPlace>(i);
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
