#pragma once

#include <array>
#include <functional>
#include <utility>

#include "platform/Clock.h"

namespace sandbox::kit {
class RandomSource;
}

namespace sandbox::domino {

class DominoTable;

// The sandbox's own player at one domino table: after a short pause it lays one of its legal
// stones (chosen at random) or draws from a random reserve slot, accepts a doubling offer and
// plays again. Under the table's opponentDoubles it offers a double at its first turn of each
// hand where one is due.
class SandboxOpponent {
public:
    SandboxOpponent(DominoTable& table, kit::RandomSource& random, int pauseMs);

    // The table asks the seat to act.
    void turn(int seat);
    // Runs an action after the pause (the owner's answer to a join, for instance).
    void later(std::function<void()> action);

private:
    void act(int seat);

    DominoTable& m_table;
    kit::RandomSource& m_random;
    int m_pauseMs;
    std::array<platform::ScopedTimer, 2> m_turns;  // one per seat it may sit in
    platform::ScopedTimer m_later;
    std::pair<int, int> m_doubledAt{-1, -1};  // match and hand of its last offer
};

}  // namespace sandbox::domino
