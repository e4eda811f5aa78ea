#pragma once

#include <vector>

#include "backgammon/SideBoard.h"

namespace sandbox::backgammon {

// Whether one die step is allowed, by the rules of the variant:
// - a checker of the mover must stand on the start; while one stands on the bar (Georgian,
//   International), only the bar may move;
// - a target holding more than one opposing checker is blocked (Georgian, International: a
//   lone one is hit); in the Long game any opposing checker blocks;
// - bearing off only with every own checker home (1..6): exact, or from the highest occupied
//   point when the die is larger, never from 6 past the edge;
// - Long: a second checker leaves the head (24) in one turn only with a double of 3 or more
//   while 14 stand there; no six own points in a row unless an opposing checker stands on
//   13..18;
// - Georgian: a checker that hit a lone checker on 1..6 this turn may not land on an own point
//   and may not bear off.
class StepRules {
public:
    static bool allowed(const SideBoard& board, int from, int die, const std::vector<Step>& earlier,
                        bool isPair);

private:
    static bool blockingAndBearOff(const SideBoard& board, int from, int target);
    static bool headRule(const SideBoard& board, int from, int die, const std::vector<Step>& earlier,
                         bool isPair);
    static bool sixInARow(const SideBoard& board, int from, int target);
    static bool homeKiller(const SideBoard& board, int from, int target);
};

}  // namespace sandbox::backgammon
