/*
 * Checks the two answers of the shortcut calculator: which distances a roll allows, and how one
 * long move splits into single die steps. Both are tables of cases; a case fills a FakeTurnState
 * with the dice and the steps left, and the calculator, a shared instance, reads that state
 * without being handed it. The cutting tests also set the board and the current rule, since
 * blocked points and the variant decide which die goes first.
 */
#include <gtest/gtest.h>

#include "games/backgammon_game/calculations/CalculatorOfShortcutMoves.h"
#include "games/backgammon_game/enums/RuleEnum.h"
#include "games/backgammon_game/support/BoardSetup.h"
#include "games/backgammon_game/support/FakeTurnState.h"
#include "games/backgammon_game/support/Printers.h"

namespace {

using bg::CalculatorOfShortcutMoves;
using bg::DieStep;
using bg::RuleEnum;
using Steps = std::vector<DieStep>;
using namespace bgtest;

struct DistanceCase {
    // Distances come larger die first, then the smaller, then the sum: 2 and 5 give 5, 2, 7. A
    // double gives multiples of the die, one for each step left and at most four, so 3-3 with two
    // steps left gives 3, 6.
    const char* name;
    int die1;
    int die2;
    int stepsLeft;
    int initialSteps;
    bool die1Played;
    std::vector<int> expected;
};
void PrintTo(const DistanceCase& c, std::ostream* os) {
    *os << c.name;
}

// clang-format off
const DistanceCase kDistanceCases[] = {
    {"LargerFirst", 5, 2, 2, 2, false, {5, 2, 7}},
    {"LargerFirstWhenSecond", 2, 5, 2, 2, false, {5, 2, 7}},
    {"SameAfterOneDiePlayed", 5, 2, 1, 2, true, {5, 2, 7}},
    {"DoubleFourLeft", 3, 3, 4, 4, false, {3, 6, 9, 12}},
    {"DoubleTwoLeft", 3, 3, 2, 4, false, {3, 6}},
    {"DoubleNoneLeftUsesWholeRoll", 3, 3, 0, 4, false, {3, 6, 9, 12}},
    {"DoubleOverdrawnGivesNothing", 3, 3, -1, 4, false, {}},
    {"DoubleCountCappedAtFour", 2, 2, 9, 9, false, {2, 4, 6, 8}},
    {"NotRolled", 0, 0, 0, 0, false, {}},
    {"DieOutOfRange", 7, 2, 2, 2, false, {}},
};
// clang-format on

class DistanceListTest : public ::testing::TestWithParam<DistanceCase> {};

TEST_P(DistanceListTest, ListsTheRollsDistancesInOrder) {
    const DistanceCase& c = GetParam();
    FakeTurnState turn;
    // roll takes the initial steps before the steps left, the reverse of the order in the case
    // rows.
    turn.roll(c.die1, c.die2, c.initialSteps, c.stepsLeft);
    turn.die1Played = c.die1Played;
    EXPECT_EQ(CalculatorOfShortcutMoves::instance().evaluateAmuntOfPlacesInAction(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Rolls, DistanceListTest, ::testing::ValuesIn(kDistanceCases),
                         [](const auto& info) { return std::string(info.param.name); });

// No FakeTurnState is alive here, and the calculator must then answer with an empty list.
TEST(DistanceListTest, EmptyWithoutATurnState) {
    EXPECT_TRUE(CalculatorOfShortcutMoves::instance().evaluateAmuntOfPlacesInAction().empty());
}

struct CutCase {
    const char* name;
    // The rule can turn the order of the dice: from 9 with 5 and 2, a single black checker on 4 is
    // hit first under EUROPEAN (9/4 4/2), while GEORGIAN goes round it (9/7 7/2).
    unsigned rule;
    std::vector<Stack> board;
    int die1;
    int die2;
    int stepsLeft;
    int initialSteps;
    int start;
    // Zero or less means bearing off, written as place 27 in the steps. From 7 with 5 and 2 to 0
    // the cut is 7/2 2/27; a six from 3 ends at -3 and is the one step 3/27.
    int end;
    // True when the move is cut for the message to the server: the whole roll counts then, not the
    // steps left. With 3-3 and two steps left, 20 to 8 still gives four steps of 3.
    bool sending;
    Steps expected;
    // Last and with a default, so that only rows with a played die need to name it.
    bool die1Played = false;
};
void PrintTo(const CutCase& c, std::ostream* os) {
    *os << c.name;
}

// clang-format off
const CutCase kCutCases[] = {
    {"SumLargerFirst", RuleEnum::EUROPEAN, {{9, 1, W}}, 5, 2, 2, 2, 9, 2, false, {{9, 4}, {4, 2}}},
    {"SumLargerBlocked",
     RuleEnum::EUROPEAN,
     {{9, 1, W}, {4, 2, B}},
     5,
     2,
     2,
     2,
     9,
     2,
     false,
     {{9, 7}, {7, 2}}},
    {"SumGeorgianSingleAtHomeJumpedLast",
     RuleEnum::GEORGIAN,
     {{9, 1, W}, {4, 1, B}},
     5,
     2,
     2,
     2,
     9,
     2,
     false,
     {{9, 7}, {7, 2}}},
    {"SumInternationalSingleAtHomeHitFirst",
     RuleEnum::EUROPEAN,
     {{9, 1, W}, {4, 1, B}},
     5,
     2,
     2,
     2,
     9,
     2,
     false,
     {{9, 4}, {4, 2}}},
    {"SingleDie", RuleEnum::EUROPEAN, {{9, 1, W}}, 5, 2, 2, 2, 9, 4, false, {{9, 4}}},
    {"SumAfterOneDiePlayedIsOneStep",
     RuleEnum::EUROPEAN,
     {{9, 1, W}},
     5,
     2,
     1,
     2,
     9,
     2,
     false,
     {{9, 2}},
     true},
    {"SendingAlwaysCutsTheSum",
     RuleEnum::EUROPEAN,
     {{9, 1, W}},
     5,
     2,
     0,
     2,
     9,
     2,
     true,
     {{9, 4}, {4, 2}},
     true},
    {"SumBearingOffExactly", RuleEnum::EUROPEAN, {{7, 1, W}}, 5, 2, 2, 2, 7, 0, false, {{7, 2}, {2, 27}}},
    {"Double2ThreeSteps", RuleEnum::EUROPEAN, {{9, 1, W}}, 2, 2, 4, 4, 9, 3, false, {{9, 7}, {7, 5}, {5, 3}}},
    {"Double2ToZero", RuleEnum::EUROPEAN, {{4, 1, W}}, 2, 2, 4, 4, 4, 0, false, {{4, 2}, {2, 27}}},
    {"Double2PastTheEdge", RuleEnum::EUROPEAN, {{1, 1, W}}, 2, 2, 4, 4, 1, -1, false, {{1, 27}}},
    {"SixBearingOffFrom3", RuleEnum::EUROPEAN, {{3, 1, W}}, 6, 5, 2, 2, 3, -3, false, {{3, 27}}},
    // Two of four steps left: a four-step record sent now still names all four steps.
    {"SendingDoubleUsesWholeRoll",
     RuleEnum::EUROPEAN,
     {{8, 1, W}},
     3,
     3,
     2,
     4,
     20,
     8,
     true,
     {{20, 17}, {17, 14}, {14, 11}, {11, 8}}},
    {"MakingDoubleUsesStepsLeft",
     RuleEnum::EUROPEAN,
     {{20, 1, W}},
     3,
     3,
     2,
     4,
     20,
     14,
     false,
     {{20, 17}, {17, 14}}},
};
// clang-format on

class CutIntoMovesTest : public ::testing::TestWithParam<CutCase> {};

TEST_P(CutIntoMovesTest, CutsAMoveIntoDieSteps) {
    const CutCase& c = GetParam();
    FakeTurnState turn;
    turn.roll(c.die1, c.die2, c.initialSteps, c.stepsLeft);
    turn.die1Played = c.die1Played;
    setBoard(turn.board, c.board);
    // The rule is global and outlives a case, so each case sets its own before cutting.
    RuleEnum::setCurrentRule(c.rule);
    EXPECT_EQ(CalculatorOfShortcutMoves::instance().cutIntoMoves(c.start, c.end, c.sending), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Moves, CutIntoMovesTest, ::testing::ValuesIn(kCutCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
