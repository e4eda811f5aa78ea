/*
 * Checks a per-module millisecond counter that is driven by timer polls and reached through static
 * calls. start() zeroes the module's count and sets it polling, stop() ends the polling but leaves
 * the count readable, and formatCount() turns a count into text. The manual clock delivers the
 * polls, so it has to exist before start() and be advanced for anything to be counted.
 */
#include "link/utils/Stopwatch.h"

#include <gtest/gtest.h>

#include "support/ManualClock.h"

namespace {

using link::ModuleId;
using link::Stopwatch;

TEST(Stopwatch, CountsDeliveredPollsAndKeepsCountAfterStop) {
    testing_support::ManualClock clock;
    Stopwatch::start(ModuleId::BackgammonLobby);
    clock.advance(20);
    const qint32 counted = Stopwatch::count(ModuleId::BackgammonLobby);
    EXPECT_EQ(counted, 20);  // one poll a millisecond, each finding a new millisecond begun
    Stopwatch::stop(ModuleId::BackgammonLobby);
    clock.advance(20);
    EXPECT_EQ(Stopwatch::count(ModuleId::BackgammonLobby), counted);
    // The stopped watch must leave no timer behind, otherwise polls would go on after the count is
    // final.
    EXPECT_EQ(clock.pendingTimers(), 0u);
    Stopwatch::stop(ModuleId::BackgammonLobby);  // without a timer: nothing
}

TEST(Stopwatch, StartZeroesCountAndModulesCountApart) {
    testing_support::ManualClock clock;
    Stopwatch::start(ModuleId::DominoLobby);
    clock.advance(10);
    Stopwatch::start(ModuleId::DominoLobby);  // running: zeroed, left running
    EXPECT_EQ(Stopwatch::count(ModuleId::DominoLobby), 0);
    Stopwatch::start(ModuleId::BackgammonLobby);
    clock.advance(5);
    // 5 and not 15: the 10 counted before the second start are gone, and the other module's start
    // has not touched this count.
    EXPECT_EQ(Stopwatch::count(ModuleId::DominoLobby), 5);
    EXPECT_EQ(Stopwatch::count(ModuleId::BackgammonLobby), 5);
    // The watches are static and outlive the test, so both are stopped while the clock that drives
    // them still exists.
    Stopwatch::stop(ModuleId::DominoLobby);
    Stopwatch::stop(ModuleId::BackgammonLobby);
}

TEST(Stopwatch, CountInStringSplitsMilliseconds) {
    struct Case {
        qint32 count;
        const char* expected;
    };
    // 90061001 is 86400000 + 3600000 + 60000 + 1000 + 1, one of each unit, so a swapped divisor
    // shows. 86399999 is one millisecond short of a day, with each smaller unit at its highest
    // value.
    const Case cases[] = {
        {0, "[day:0, hour:0, min:0, sec:0, ms:0, total ms:0]"},
        {90061001, "[day:1, hour:1, min:1, sec:1, ms:1, total ms:90061001]"},
        {86399999, "[day:0, hour:23, min:59, sec:59, ms:999, total ms:86399999]"},
    };
    for (const Case& c : cases) EXPECT_EQ(Stopwatch::formatCount(c.count).toStdString(), c.expected);
}

}  // namespace
