#pragma once

#include <functional>

#include "platform/Clock.h"

namespace sandbox::kit {
class RandomSource;
}

namespace sandbox::backgammon {

class BackgammonTable;

// The sandbox's own player at one table: after a short pause it rolls when it is to roll and
// plays one of the roll's legal plays (chosen at random) when it is to move; told to, it doubles
// before its roll whenever it may.
class SandboxOpponent {
public:
    SandboxOpponent(BackgammonTable& table, kit::RandomSource& random, int pauseMs);

    // The table asks the seat to act.
    void turn(int seat);
    // An offer waits for the seat's answer: after the pause it takes a double unless its race
    // is hopeless (and beavers one it leads clearly, where the terms allow), takes a surrender
    // and plays again.
    void offer(int seat);
    // Doubles on its roll whenever the table lets it (tests of the doubled player's answers).
    void setDoubles(bool on) { m_doubles = on; }
    // Offers to give the game up at its first roll of each game (tests of the other's answers).
    void setSurrenders(bool on) { m_surrenders = on; }
    // The match is over: offers to play again after the pause (under TableOptions).
    void matchEnded(int seat);
    // Runs an action after the pause (the owner's answer to a join, for instance).
    void later(std::function<void()> action);

private:
    void act(int seat);
    void answer(int seat);

    BackgammonTable& m_table;
    kit::RandomSource& m_random;
    int m_pauseMs;
    bool m_doubles = false;
    bool m_surrenders = false;
    int m_surrenderedAt = -1;  // the table's game id of its last surrender offer
    platform::ScopedTimer m_timer;
    platform::ScopedTimer m_laterTimer;
    platform::ScopedTimer m_offerTimer;
};

}  // namespace sandbox::backgammon
