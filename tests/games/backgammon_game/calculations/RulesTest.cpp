/*
 * Puts single questions to the rules engine on hand-built boards and compares the answers with
 * fixed expectations for three rule sets. Many questions are table rows: the test fills a board,
 * selects a rule set through RuleEnum::setCurrentRule and then calls the Rule singleton, which
 * answers by the set selected last. That selection outlives a test, so one that asks the engine
 * has to select first. Further tests cover error reports, the check the bear-off answer is read
 * from, the replacement of rule objects, and the places and board whose colours the rules rely on.
 */
#include <gtest/gtest.h>

#include <QRegularExpression>

#include <stdexcept>

#include "games/backgammon_game/calculations/Rule.h"
#include "games/backgammon_game/enums/RuleEnum.h"
#include "games/backgammon_game/support/BoardSetup.h"
#include "games/backgammon_game/support/FakeTurnState.h"
#include "games/backgammon_game/support/RecordingDiagnostics.h"

namespace {

using bg::MoveRecord;
using bg::Rule;
using bg::RuleEnum;
using namespace bgtest;

constexpr unsigned GEO = RuleEnum::GEORGIAN;
constexpr unsigned INT = RuleEnum::EUROPEAN;
constexpr unsigned LONG = RuleEnum::LONG;

// A plain move without hits; steps tells how many dice steps the record covers.
MoveRecord move(int from, int to, int steps = 1) {
    return MoveRecord{from, to, steps, false, {}, {}};
}
// A move that hit: killed is set and the places in hits go into killedIndexes, so the two agree as
// long as hits is not empty.
MoveRecord hit(int from, int to, int steps, std::vector<int> hits) {
    MoveRecord m{from, to, steps, true, {}, {}};
    for (int h : hits) m.killedIndexes.push_back({h, 0});
    return m;
}

// One question to the rules engine, the user playing white from 24 toward 1.
struct RuleCase {
    // Becomes part of the test name, so it must be unique in the table and made of letters, digits
    // and underscores.
    const char* name;
    unsigned rule;
    // Stacks of place, count and colour, in the numbering of the side that moves.
    std::vector<Stack> board;
    int start;
    // The distance asked about, not always a single die: SumOverTwoSinglesIsKiller asks for 8 with
    // a roll of 5 and 3, from 9 to 1.
    int dice;
    bool expected;
    // Moves already made this turn. The head rule reads them: with move(24, 18) on record, a
    // second checker may leave 24 at distance 6 on doubles but not at distance 5 on a plain roll.
    std::vector<MoveRecord> previous = {};
    // Passed on to checkRule as given and not derived from the two dice below, so a row for
    // doubles must set it itself.
    bool isPair = false;
    // Asks as is done while a turn is cut for sending. The head rule is then skipped, and Georgian
    // killers are found from the previous records instead of the flags on the checkers.
    bool sending = false;
    // Makes the Georgian rules refuse a hit at home: from 9 at distance 5 a single checker on 4 is
    // refused, while from 13 the one on 8 is still hit. The International rules ignore it.
    bool jump = false;
    std::vector<int> homeKillers = {};  // places whose top checker hit at home this turn
    // The three roll values matter when a sum passes over opposing checkers. With 2-2 and a
    // distance of 6 from 9, the steps land on 7, 5 and 3; a single checker hit on 5 makes the
    // mover a killer, which may not join its own checkers on 3.
    int rollDie1 = 0;                   // the roll behind the distance list (Georgian killers)
    int rollDie2 = 0;
    int stepsLeft = 0;
    // Comes last so that rows for white can leave it out; a row for black has to spell out the
    // members before it.
    unsigned color = W;
};
// GoogleTest finds this overload by argument lookup and prints the name in place of the raw bytes
// of the struct, so it must stay in the namespace of RuleCase.
void PrintTo(const RuleCase& c, std::ostream* os) {
    *os << c.name;
}

// Seven white checkers on 3, 5 and 6 plus eight on 27 make fifteen, with none on 7 to 25, so
// bearing off is open. From 6 a distance of 6 is exact; 7 and 9 overshoot and are refused as sums.
const std::vector<Stack> allHome = {{6, 2, W}, {5, 3, W}, {3, 2, W}, {27, 8, W}, {20, 15, B}};

// clang-format off
const RuleCase kCases[] = {
    // Blocking and hits.
    {"IntSingleOpposingIsHit", INT, {{13, 2, W}, {8, 1, B}}, 13, 5, true},
    {"IntTwoOpposingBlock", INT, {{13, 2, W}, {8, 2, B}}, 13, 5, false},
    {"IntOwnPointOpen", INT, {{13, 2, W}, {8, 3, W}}, 13, 5, true},
    {"GeoTwoOpposingBlock", GEO, {{13, 2, W}, {8, 2, B}}, 13, 5, false},
    {"LongSingleOpposingBlocks", LONG, {{24, 14, W}, {13, 1, W}, {8, 1, B}}, 13, 5, false},
    {"BlackUserSingleOpposingIsHit",
     INT,
     {{13, 2, B}, {8, 1, W}},
     13,
     5,
     true,
     {},
     false,
     false,
     false,
     {},
     0,
     0,
     0,
     B},
    {"BlackUserTwoWhiteBlock",
     INT,
     {{13, 2, B}, {8, 2, W}},
     13,
     5,
     false,
     {},
     false,
     false,
     false,
     {},
     0,
     0,
     0,
     B},
    // Bar entry: the bar is 25, entry lands on 19..24.
    {"BarEntryOpen", INT, {{25, 1, W}, {13, 5, W}}, 25, 3, true},
    {"BarEntryOnSingle", INT, {{25, 1, W}, {22, 1, B}}, 25, 3, true},
    {"BarEntryBlocked", INT, {{25, 1, W}, {22, 2, B}}, 25, 3, false},
    // Bear-off.
    {"ExactFrom6With6", INT, allHome, 6, 6, true},
    {"CombinedFrom6Refused", INT, allHome, 6, 7, false},
    {"CombinedFrom6RefusedGeorgian", GEO, allHome, 6, 9, false},
    {"OvershootFrom5When6Empty", INT, {{5, 2, W}, {3, 2, W}}, 5, 6, true},
    {"OvershootFrom5When6Own", INT, {{6, 1, W}, {5, 2, W}}, 5, 6, false},
    {"OvershootFromHighestPoint", INT, {{3, 2, W}, {1, 2, W}}, 3, 5, true},
    {"OvershootBehindHigherPoint", INT, {{4, 1, W}, {3, 2, W}}, 3, 5, false},
    {"ExactBehindHigherPoint", INT, {{4, 1, W}, {3, 2, W}}, 3, 3, true},
    {"BearOffRefusedWithCheckerOn7", INT, {{7, 1, W}, {3, 2, W}}, 3, 3, false},
    {"BearOffRefusedWithCheckerOn24", INT, {{24, 1, W}, {3, 2, W}}, 3, 3, false},
    {"BearOffRefusedWithCheckerOnBar", INT, {{25, 1, W}, {3, 2, W}}, 3, 3, false},
    {"CombinedBearOffFrom8Refused", INT, {{8, 1, W}, {3, 2, W}}, 8, 8, false},
    {"LongBearOffExact", LONG, {{3, 2, W}, {13, 15, B}}, 3, 3, true},
    {"LongBearOffRefusedOutsideHome", LONG, {{13, 1, W}, {3, 2, W}}, 3, 3, false},
    // Long head rule.
    {"Head66First", LONG, {{24, 15, W}, {12, 15, B}}, 24, 6, true, {}, true},
    {"Head66Second", LONG, {{24, 14, W}, {18, 1, W}, {12, 15, B}}, 24, 6, true, {move(24, 18)}, true},
    {"Head66Third",
     LONG,
     {{24, 13, W}, {18, 2, W}, {12, 15, B}},
     24,
     6,
     false,
     {move(24, 18), move(24, 18)},
     true},
    {"Head65Second", LONG, {{24, 14, W}, {18, 1, W}, {12, 15, B}}, 24, 5, false, {move(24, 18)}},
    {"Head22SecondAtDistance2",
     LONG,
     {{24, 14, W}, {22, 1, W}, {12, 15, B}},
     24,
     2,
     false,
     {move(24, 22)},
     true},
    {"Head22SecondAtDistance4",
     LONG,
     {{24, 14, W}, {22, 1, W}, {12, 15, B}},
     24,
     4,
     true,
     {move(24, 22)},
     true},
    {"HeadOtherStartUnaffected", LONG, {{24, 14, W}, {18, 1, W}, {12, 15, B}}, 18, 5, true, {move(24, 18)}},
    {"HeadSkippedWhileSending",
     LONG,
     {{24, 14, W}, {18, 1, W}, {12, 15, B}},
     24,
     5,
     true,
     {move(24, 18)},
     false,
     true},
    // Six checker rule (no opposing checker on 13..18 unless said).
    {"SixPrimeBelowRefused",
     LONG,
     {{2, 1, W}, {3, 1, W}, {4, 1, W}, {5, 1, W}, {7, 1, W}, {12, 2, W}, {20, 5, B}},
     12,
     6,
     false},
    {"SixPrimeWrapCountFour",
     LONG,
     {{23, 1, W}, {24, 1, W}, {1, 1, W}, {2, 1, W}, {8, 2, W}, {20, 5, B}},
     8,
     5,
     true},
    {"SixPrimeWrapFrom1To24",
     LONG,
     {{22, 1, W}, {23, 1, W}, {24, 1, W}, {1, 1, W}, {2, 1, W}, {8, 2, W}, {20, 5, B}},
     8,
     5,
     false},
    {"SixPrimeLiftedByOpposingOn15",
     LONG,
     {{2, 1, W}, {3, 1, W}, {4, 1, W}, {5, 1, W}, {7, 1, W}, {12, 2, W}, {15, 1, B}},
     12,
     6,
     true},
    {"SixPrimeWrapLiftedByOpposingOn15",
     LONG,
     {{22, 1, W}, {23, 1, W}, {24, 1, W}, {1, 1, W}, {2, 1, W}, {8, 2, W}, {15, 1, B}},
     8,
     5,
     true},
    {"SixPrimeStartHoldingOnlyMover",
     LONG,
     {{4, 1, W}, {5, 1, W}, {7, 1, W}, {8, 1, W}, {9, 1, W}, {20, 5, B}},
     9,
     3,
     true},
    {"SixPrimeStartHoldingTwo",
     LONG,
     {{4, 1, W}, {5, 1, W}, {7, 1, W}, {8, 1, W}, {9, 2, W}, {20, 5, B}},
     9,
     3,
     false},
    {"SixPrimeJoiningOwnPoint",
     LONG,
     {{2, 1, W}, {3, 1, W}, {4, 1, W}, {5, 1, W}, {6, 1, W}, {7, 1, W}, {12, 2, W}, {20, 5, B}},
     12,
     6,
     true},
    // Georgian home killer.
    {"KillerToEmptyPoint",
     GEO,
     {{9, 1, W}, {13, 2, W}, {20, 5, B}},
     9,
     4,
     true,
     {},
     false,
     false,
     false,
     {9}},
    {"KillerHitsSingle", GEO, {{9, 1, W}, {5, 1, B}, {20, 5, B}}, 9, 4, true, {}, false, false, false, {9}},
    {"KillerMayNotJoinOwn",
     GEO,
     {{9, 1, W}, {5, 2, W}, {20, 5, B}},
     9,
     4,
     false,
     {},
     false,
     false,
     false,
     {9}},
    {"KillerMayNotBearOff",
     GEO,
     {{4, 1, W}, {2, 3, W}, {20, 5, B}},
     4,
     4,
     false,
     {},
     false,
     false,
     false,
     {4}},
    {"NonKillerBearsOff", GEO, {{4, 1, W}, {2, 3, W}, {20, 5, B}}, 4, 4, true},
    {"NonKillerJoinsOwn", GEO, {{9, 1, W}, {5, 2, W}, {20, 5, B}}, 9, 4, true},
    {"JumpCheckRefusesSingleAtHome",
     GEO,
     {{9, 1, W}, {4, 1, B}},
     9,
     5,
     false,
     {},
     false,
     false,
     true,
     {},
     5,
     3,
     2},
    {"WithoutJumpCheckSingleAtHomeIsHit",
     GEO,
     {{9, 1, W}, {4, 1, B}},
     9,
     5,
     true,
     {},
     false,
     false,
     false,
     {},
     5,
     3,
     2},
    {"JumpCheckOutsideHomeIsHit",
     GEO,
     {{13, 1, W}, {8, 1, B}},
     13,
     5,
     true,
     {},
     false,
     false,
     true,
     {},
     5,
     3,
     2},
    {"IntJumpCheckIgnored", INT, {{9, 1, W}, {4, 1, B}}, 9, 5, true, {}, false, false, true, {}, 5, 3, 2},
    {"Double2KillerOnWayRefusesOwn",
     GEO,
     {{9, 1, W}, {5, 1, B}, {3, 2, W}},
     9,
     6,
     false,
     {},
     true,
     false,
     false,
     {},
     2,
     2,
     4},
    {"Double2KillerOnWayEmptyTarget",
     GEO,
     {{9, 1, W}, {5, 1, B}},
     9,
     6,
     true,
     {},
     true,
     false,
     false,
     {},
     2,
     2,
     4},
    {"Double2NoSingleOnWay", GEO, {{9, 1, W}, {3, 2, W}}, 9, 6, true, {}, true, false, false, {}, 2, 2, 4},
    {"SumOverTwoSinglesIsKiller",
     GEO,
     {{9, 1, W}, {4, 1, B}, {6, 1, B}, {1, 2, W}},
     9,
     8,
     false,
     {},
     false,
     false,
     false,
     {},
     5,
     3,
     2},
    {"SumOverOneSingleIsNoKiller",
     GEO,
     {{9, 1, W}, {4, 1, B}, {1, 2, W}},
     9,
     8,
     true,
     {},
     false,
     false,
     false,
     {},
     5,
     3,
     2},
    // Georgian killers while a turn is cut for sending, read from the turn's records.
    {"SendingSumMoveHitAtHome", GEO, {{3, 2, W}, {1, 2, W}}, 3, 2, false, {hit(9, 4, 2, {4})}, false, true},
    {"SendingSingleStepHitElsewhereNoKiller",
     GEO,
     {{3, 2, W}, {1, 2, W}},
     3,
     2,
     true,
     {hit(9, 4, 1, {4})},
     false,
     true},
    {"SendingMoverHitOnItsStart", GEO, {{4, 1, W}, {2, 2, W}}, 4, 2, false, {hit(9, 4, 1, {4})}, false, true},
    {"SendingThreeChainedRecordsNoKiller",
     GEO,
     {{4, 1, W}, {2, 2, W}},
     4,
     2,
     true,
     {move(8, 4), move(4, 2), hit(6, 4, 1, {4})},
     false,
     true},
    {"SendingDoubleHitBehindMover",
     GEO,
     {{3, 1, W}, {1, 2, W}},
     3,
     2,
     false,
     {hit(7, 5, 1, {5})},
     true,
     true},
};
// clang-format on

class RulesTest : public ::testing::TestWithParam<RuleCase> {};

// The roll, board, killer flags and rule set must all be in place before the one question is
// asked. The diagnostics are checked too, because the engine also answers false when it fails:
// without that check a row expecting a refusal could pass on an internal error.
TEST_P(RulesTest, AnswersAsTheVariantSays) {
    const RuleCase& c = GetParam();
    RecordingDiagnostics diagnostics;
    FakeTurnState turn;
    turn.roll(c.rollDie1, c.rollDie2, c.stepsLeft);
    turn.color = c.color;
    setBoard(turn.board, c.board);
    // The flag goes on the top checker of the place, so a row may name only places that its board
    // fills.
    for (int place : c.homeKillers) turn.board.getCheckerPlaceOn(place).getChecker()->isHomeKiller = true;
    RuleEnum::setCurrentRule(c.rule);

    EXPECT_EQ(Rule::instance().checkRule(c.previous, c.start, c.dice, turn.board, c.color, c.isPair,
                                         c.sending, c.jump),
              c.expected);
    EXPECT_TRUE(diagnostics.errors.isEmpty()) << diagnostics.lines.join("\n").toStdString();
}

// The generator replaces the default numeric suffix with the row's name, so a failing row can be
// told, and run, by name.
INSTANTIATE_TEST_SUITE_P(Variants, RulesTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// One question to checkForKill: whether the stack on endingIndex can be hit there. The row gives
// no start or distance, since hitting is judged apart from the move.
struct KillCase {
    const char* name;
    unsigned rule;
    std::vector<Stack> board;
    int endingIndex;
    bool expected;
};
void PrintTo(const KillCase& c, std::ostream* os) {
    *os << c.name;
}

// clang-format off
const KillCase kKillCases[] = {
    {"IntSingle", INT, {{8, 1, B}}, 8, true}, {"IntTwo", INT, {{8, 2, B}}, 8, false},
    {"IntOwn", INT, {{8, 1, W}}, 8, false},   {"IntOpponentBarNeverHit", INT, {{0, 1, B}}, 0, false},
    {"GeoSingle", GEO, {{4, 1, B}}, 4, true}, {"LongNeverHits", LONG, {{8, 1, B}}, 8, false},
};
// clang-format on

class CheckForKillTest : public ::testing::TestWithParam<KillCase> {};

// The last argument is the colour that would be hit, fixed to black here. That is why IntOwn
// expects false: the single checker on 8 is white. IntOpponentBarNeverHit puts a single black
// checker on 0, which is refused although its colour and count would fit.
TEST_P(CheckForKillTest, HitsASingleCheckerOfTheOtherColour) {
    const KillCase& c = GetParam();
    bg::CheckerBoard board;
    setBoard(board, c.board);
    RuleEnum::setCurrentRule(c.rule);
    EXPECT_EQ(Rule::instance().checkForKill(c.endingIndex, board, B), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Variants, CheckForKillTest, ::testing::ValuesIn(kKillCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The starts 30 and -3 and the target 28 lie outside the board's places 0 to 27. The engine must
// answer false without letting an exception out, and leave a label that tells which check failed.
TEST(RulesFailureTest, EachTestAnswersSafelyAndReportsItsLabel) {
    RecordingDiagnostics diagnostics;
    FakeTurnState turn;
    setBoard(turn.board, {{3, 2, W}, {1, 2, W}});
    const std::vector<MoveRecord> none;

    RuleEnum::setCurrentRule(INT);
    EXPECT_FALSE(Rule::instance().checkRule(none, 30, 1, turn.board, W));
    EXPECT_FALSE(Rule::instance().checkRule(none, -3, 1, turn.board, W));
    EXPECT_FALSE(Rule::instance().checkForKill(28, turn.board, B));
    // Comparing whole lists pins the order as well, and shows that each of the three calls reports
    // one error and no more.
    EXPECT_EQ(diagnostics.errors,
              (QStringList{"RulesAbstract 125", "RulesAbstract 152", "RulesAbstract 200"}));
    // The info line carries the arguments of the failed call; black, passed above, appears as
    // colour 2.
    EXPECT_TRUE(
        diagnostics.lines.contains("info RulesAbstract.isAbleToKill endingIndex=28 killedColor is 2"));
    // A regular expression has to match a whole entry here, hence the trailing ".*". indexOf
    // returns -1 when nothing matches, which would pass the comparison, so the check above that
    // the info line exists has to stay.
    EXPECT_LT(diagnostics.lines.indexOf(QRegularExpression("info .*")),
              diagnostics.lines.indexOf(QRegularExpression("error RulesAbstract 200.*")));

    // The list collects over the whole test, so it is emptied before the second rule set reports.
    diagnostics.errors.clear();
    RuleEnum::setCurrentRule(GEO);
    // With a start of 30 and a distance of 3 the target would be 27, a valid place, so the start
    // alone is out of range. The answer is not looked at, just the label.
    Rule::instance().checkRule(none, 30, 3, turn.board, W);
    EXPECT_EQ(diagnostics.errors, QStringList{"RulesGeorgian 151"});
}

// The target is start minus distance. A distance of 0 would leave the checker on 13 and -2 would
// carry it back to 15, so all three rule sets must refuse both, even with those places free of
// opposing checkers.
TEST(RulesTest, DistanceBelowOneIsRefused) {
    FakeTurnState turn;
    setBoard(turn.board, {{13, 2, W}});
    for (unsigned rule : {GEO, INT, LONG}) {
        RuleEnum::setCurrentRule(rule);
        EXPECT_FALSE(Rule::instance().checkRule({}, 13, 0, turn.board, W)) << rule;
        EXPECT_FALSE(Rule::instance().checkRule({}, 13, -2, turn.board, W)) << rule;
    }
}

// isAbleToBearOff takes no board: it answers for the board and colour of the last checkRule call
// on the current rule object. A caller must therefore run a check first, and any check in between
// changes the answer.
TEST(RulesTest, BearOffTestReadsTheLatestCheck) {
    bg::CheckerBoard home;
    bg::CheckerBoard away;
    setBoard(home, {{3, 2, W}, {20, 2, B}});
    setBoard(away, {{9, 1, W}, {3, 2, W}});
    RuleEnum::setCurrentRule(INT);
    EXPECT_FALSE(Rule::instance().isAbleToBearOff());  // no check yet on the new rule object
    // White stands on 3 alone. Black on 20 does not matter, because the question is about the
    // colour that was checked.
    Rule::instance().checkRule({}, 3, 1, home, W);
    EXPECT_TRUE(Rule::instance().isAbleToBearOff());
    // The checker on 9 is outside 1 to 6, so the same rule object now answers no.
    Rule::instance().checkRule({}, 9, 1, away, W);
    EXPECT_FALSE(Rule::instance().isAbleToBearOff());
    // The board that allowed white to bear off refuses black, whose two checkers stand on 20.
    Rule::instance().checkRule({}, 20, 1, home, B);  // black's own checkers stand on 20
    EXPECT_FALSE(Rule::instance().isAbleToBearOff());
}

TEST(RuleEnumTest, OnlyGameTypes1To3SelectARuleSet) {
    RuleEnum::setCurrentRule(LONG);
    // Kept to compare addresses and never dereferenced: a later selection puts another object in
    // its place.
    bg::RulesAbstract* longRules = Rule::instance().getCurrentRule();
    ASSERT_NE(longRules, nullptr);
    // Values outside 1 to 3 must leave both the number and the rule object as they were. Comparing
    // the pointer shows that Long was not merely selected anew.
    for (unsigned ignored : {0u, 4u, 100u}) {
        RuleEnum::setCurrentRule(ignored);
        EXPECT_EQ(RuleEnum::currentRule(), LONG);
        EXPECT_EQ(Rule::instance().getCurrentRule(), longRules);
    }
    RuleEnum::setCurrentRule(LONG);
    EXPECT_NE(Rule::instance().getCurrentRule(), longRules);  // a new object even for the same value
    // From 13 a distance of 5 lands on the single black checker on 8, a position on which the two
    // rule sets differ, so the answer shows which of them is in force.
    bg::CheckerBoard board;
    setBoard(board, {{13, 2, W}, {8, 1, B}});
    RuleEnum::setCurrentRule(INT);
    EXPECT_TRUE(Rule::instance().checkRule({}, 13, 5, board, W));  // Long would refuse
}

// The rules read a place's colour as its owner, so an emptied place must be colourless.
TEST(CheckerPlaceTest, APlaceWithoutCheckersHasNoColour) {
    bg::CheckerPlace place(8);
    place.resetTo(2, B);
    // Fatal on failure, since the next line writes through the checker.
    ASSERT_EQ(place.getChecker()->index, 8);
    place.getChecker()->isHomeKiller = true;
    // removeChecker hands over ownership, so the checker and its killer flag live on in moved
    // while the place goes on without it.
    std::unique_ptr<bg::Checker> moved = place.removeChecker();
    EXPECT_TRUE(moved->isHomeKiller);  // the same object travels
    // One of the two is left, so the colour stays; taking the last one below clears it, and a
    // further call returns null.
    EXPECT_EQ(place.color(), B);
    place.removeChecker();
    EXPECT_EQ(place.color(), 0u);
    EXPECT_EQ(place.removeChecker(), nullptr);

    // Regression: a step from an empty place used to colour its target without a checker.
    bg::CheckerPlace target(5);
    // The null from the empty place reaches addChecker together with a colour. Neither the count
    // nor the colour may change, or the rules would see an owner on a place without checkers.
    target.addChecker(W, place.removeChecker());
    EXPECT_EQ(target.numCheckers(), 0);
    EXPECT_EQ(target.color(), 0u);

    // The place is empty again and takes the colour passed in, white, although its checkers were
    // black before.
    place.addChecker(W, std::move(moved));
    EXPECT_EQ(place.color(), W);
    EXPECT_EQ(place.getChecker()->index, 8);
    place.removeAllCheckers();
    EXPECT_EQ(place.color(), 0u);
}

// Index 27 is the last of the 28 places. Beyond either end the board throws instead of returning a
// place, which the callers must be ready to catch.
TEST(CheckerPlaceTest, BoardRefusesIndexesOutside0To27) {
    bg::CheckerBoard board;
    EXPECT_EQ(board.getCheckerPlaceOn(27).index(), 27);
    EXPECT_THROW(board.getCheckerPlaceOn(28), std::out_of_range);
    EXPECT_THROW(board.getCheckerPlaceOn(-1), std::out_of_range);
}

}  // namespace

namespace {

// The bear-off test answers from a tally the places keep; it must agree with a scan of 7..25
// after every kind of change.
TEST(CheckerBoardTest, ColourOutsideHomeFollowsEveryChange) {
    bg::CheckerBoard board;
    // The slow reference answer. It leaves out home, 1 to 6, and also 0, 26 and 27, but includes
    // the bar on 25.
    const auto scan = [&board](unsigned color) {
        for (int i = 7; i <= 25; ++i) {
            if (board.getCheckerPlaceOn(i).color() == color) return true;
        }
        return false;
    };
    const auto agree = [&](const char* step) {
        // Colour 0 is asked as well, so the tally must also keep track of places without a colour.
        for (unsigned color : {0u, 1u, 2u}) EXPECT_EQ(board.hasColorOutsideHome(color), scan(color)) << step << color;
    };
    agree("empty");
    // Colour 1 now has two checkers on 8 and colour 2 has one on the bar, so both are outside
    // home.
    board.getCheckerPlaceOn(8).resetTo(2, 1);
    board.getCheckerPlaceOn(25).resetTo(1, 2);
    agree("reset");
    // Place 8 keeps one checker and so its colour: the tally counts places by colour, and must not
    // drop when just a checker leaves.
    board.getCheckerPlaceOn(3).addChecker(1, board.getCheckerPlaceOn(8).removeChecker());
    agree("one left on 8");
    // This takes the last checker from 8. All of colour 1 is now on 3, inside home, and its tally
    // must fall to zero.
    board.getCheckerPlaceOn(3).addChecker(1, board.getCheckerPlaceOn(8).removeChecker());
    agree("8 emptied");
    EXPECT_FALSE(board.hasColorOutsideHome(1));
    // Nothing changes on the place, so the tally must not be lowered a second time.
    board.getCheckerPlaceOn(8).removeChecker();  // from an empty place
    board.getCheckerPlaceOn(25).removeAllCheckers();
    board.getCheckerPlaceOn(12).resetTo(0, 2);  // a colour without checkers still counts
    agree("cleared");
    // Covers places inside and outside home, some already empty, so a count left over from an
    // earlier step would show here.
    for (int i = 0; i < bg::CheckerBoard::PLACE_COUNT; ++i) board.getCheckerPlaceOn(i).resetTo();
    agree("all reset");
}

}  // namespace
