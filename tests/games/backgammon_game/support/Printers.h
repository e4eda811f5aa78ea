/*
 * Found through namespace bg, PrintTo makes GoogleTest show a step as 13/7.
 */
#pragma once

#include <ostream>

#include "games/backgammon_game/calculations/DieStep.h"

namespace bg {
inline void PrintTo(const DieStep& step, std::ostream* os) {
    *os << step.startingIndex << "/" << step.endingIndex;
}
}  // namespace bg
