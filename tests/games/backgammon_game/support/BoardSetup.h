#pragma once

#include <initializer_list>
#include <vector>

#include "games/backgammon_game/calculations/CheckerBoard.h"

namespace bgtest {

constexpr unsigned W = 1;
constexpr unsigned B = 2;

struct Stack {
    int place = 0;
    int count = 0;
    unsigned color = 0;
};

// Empties all 28 places, then puts each stack on its place.
inline void setBoard(bg::CheckerBoard& board, const std::vector<Stack>& stacks) {
    for (int i = 0; i < bg::CheckerBoard::PLACE_COUNT; ++i) board.getCheckerPlaceOn(i).resetTo();
    for (const Stack& s : stacks) board.getCheckerPlaceOn(s.place).resetTo(s.count, s.color);
}

}  // namespace bgtest
