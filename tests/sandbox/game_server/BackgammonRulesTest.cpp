// The game server's own rules: single steps, the plays of a roll, and the two move texts.
#include <gtest/gtest.h>

#include "backgammon/MoveText.h"
#include "backgammon/SideBoard.h"
#include "backgammon/StepRules.h"
#include "backgammon/TableTerms.h"
#include "backgammon/TurnPlanner.h"

namespace sandbox_test {
namespace {

using namespace sandbox::backgammon;

// A position for white to move: own and opposing counts by place in white's numbering
// (own 25 = bar; opposing 0 = its bar).
SideBoard position(Variant variant, const std::vector<std::pair<int, int>>& own,
                   const std::vector<std::pair<int, int>>& opposing) {
    // The board holds both colours in white's numbering, so the opposing places go in unchanged.
    // Only 0 needs translating, because the lists use it for black's bar and the board has its own
    // constant for that.
    Board board;
    int ownTotal = 0, opposingTotal = 0;
    for (const auto& [place, count] : own) {
        board.set(Colour::White, place, count);
        ownTotal += count;
    }
    for (const auto& [place, count] : opposing) {
        board.set(Colour::Black, place == 0 ? Board::kBar : place, count);
        opposingTotal += count;
    }
    // Checkers not listed count as borne off, which keeps each side at fifteen. A list of two
    // leaves 13 off, and a list must not add up to more than fifteen.
    board.set(Colour::White, Board::kOff, 15 - ownTotal);
    board.set(Colour::Black, Board::kOff, 15 - opposingTotal);
    return SideBoard::from(board, Colour::White, variant);
}

// One step to judge. The checker lands on from minus die: 13 with a 3 lands on 10, and the bar,
// 25, with a 3 enters on 22. A result of 0 or less bears off, so 6 with a 6 is exact, while 5 with
// a 6 overshoots and is allowed only when no checker stands higher.
struct StepCase {
    const char* name;
    Variant variant;
    std::vector<std::pair<int, int>> own;
    std::vector<std::pair<int, int>> opposing;
    int from;
    int die;
    bool allowed;
};

class StepRulesTest : public ::testing::TestWithParam<StepCase> {};

TEST_P(StepRulesTest, JudgesTheStep) {
    const StepCase& c = GetParam();
    // The empty list says that no step has been played yet this turn, and false says that the roll
    // is not a double.
    EXPECT_EQ(StepRules::allowed(position(c.variant, c.own, c.opposing), c.from, c.die, {}, false),
              c.allowed);
}

constexpr auto I = Variant::International;
constexpr auto L = Variant::Long;
constexpr auto G = Variant::Georgian;

// The long-game rows turn on the row of points held after the step. 9 to 6 joins 2-5 and 7 into
// six, refused with all opposing checkers on 20 but allowed with one on 15, which is black's own
// 3. The row runs on from 24 to 1: landing on 3 next to 23, 24, 1 and 2 makes five, and 22 as well
// makes six. The last two long rows leave 9 by a 3: if it empties, 4-8 is five; if a checker
// stays, 4-9 is six.
INSTANTIATE_TEST_SUITE_P(
    Cases, StepRulesTest,
    ::testing::Values(StepCase{"LoneOpposingCheckerIsHit", I, {{13, 15}}, {{10, 1}}, 13, 3, true},
                      StepCase{"TwoOpposingCheckersBlock", I, {{13, 15}}, {{10, 2}}, 13, 3, false},
                      StepCase{"LongLoneOpposingCheckerBlocks", L, {{13, 15}}, {{10, 1}}, 13, 3, false},
                      StepCase{"BarFirst", I, {{25, 1}, {13, 14}}, {}, 13, 3, false},
                      StepCase{"EnteringFromTheBar", I, {{25, 1}, {13, 14}}, {{22, 1}}, 25, 3, true},
                      StepCase{"ExactBearOffFromSix", I, {{6, 15}}, {}, 6, 6, true},
                      StepCase{"BearOffPastTheEdgeFromTheHighestPoint", I, {{5, 15}}, {}, 5, 6, true},
                      StepCase{"BearOffPastTheEdgeWithAHigherChecker", I, {{5, 14}, {6, 1}}, {}, 5, 6, false},
                      StepCase{"NoBearOffWhileACheckerIsOutside", I, {{5, 14}, {7, 1}}, {}, 5, 5, false},
                      StepCase{"NoBearOffWhileACheckerIsOnTheBar", I, {{5, 14}, {25, 1}}, {}, 5, 5, false},
                      StepCase{"LongSixInARowRefused",
                               L,
                               {{2, 2}, {3, 2}, {4, 2}, {5, 2}, {7, 2}, {9, 5}},
                               {{20, 15}},
                               9,
                               3,
                               false},
                      StepCase{"LongSixInARowAllowedWithAnOpposingCheckerAhead",
                               L,
                               {{2, 2}, {3, 2}, {4, 2}, {5, 2}, {7, 2}, {9, 5}},
                               {{15, 1}, {20, 14}},
                               9,
                               3,
                               true},
                      StepCase{"LongFourInARowAcrossTheEnd",
                               L,
                               {{23, 2}, {24, 2}, {1, 2}, {2, 2}, {9, 7}},
                               {{20, 15}},
                               9,
                               6,
                               true},
                      StepCase{"LongSixInARowAcrossTheEnd",
                               L,
                               {{22, 2}, {23, 2}, {24, 2}, {1, 2}, {2, 2}, {9, 5}},
                               {{20, 15}},
                               9,
                               6,
                               false},
                      StepCase{"LongTheStartDoesNotCountWhenItEmpties",
                               L,
                               {{4, 2}, {5, 2}, {7, 2}, {8, 2}, {9, 1}, {20, 6}},
                               {{19, 15}},
                               9,
                               3,
                               true},
                      StepCase{"LongTheStartCountsWhenItKeepsACheckerBehind",
                               L,
                               {{4, 2}, {5, 2}, {7, 2}, {8, 2}, {9, 2}, {20, 5}},
                               {{19, 15}},
                               9,
                               3,
                               false},
                      StepCase{"GeorgianBlocksLikeInternational", G, {{13, 15}}, {{10, 2}}, 13, 3, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(StepRulesLongHeadTest, OnlyADoubleOfThreeOrMoreTakesASecondCheckerFromTheHead) {
    // In the long game white starts with all fifteen on 24 and black with all on 12, both in
    // white's numbering.
    const SideBoard start = position(L, {{24, 15}}, {{12, 15}});
    // A step is written as from, to, die and whether it hit. This list has to match what was
    // applied to the board, since allowed() gets both.
    const std::vector<Step> oneLeft{{24, 18, 6, false}};
    SideBoard afterOne = start;
    afterOne.apply(24, 18, 6);
    EXPECT_TRUE(StepRules::allowed(afterOne, 24, 6, oneLeft, true));    // 6-6: 14 left on the head
    EXPECT_FALSE(StepRules::allowed(afterOne, 24, 5, oneLeft, false));  // 6-5
    SideBoard afterTwo = afterOne;
    afterTwo.apply(24, 18, 6);
    EXPECT_FALSE(StepRules::allowed(afterTwo, 24, 6, {oneLeft[0], oneLeft[0]}, true));  // 13 left
    SideBoard afterDeuce = start;
    afterDeuce.apply(24, 22, 2);
    // 2-2 is a double too, yet the second checker stays on the head, so the double flag alone does
    // not decide it.
    EXPECT_FALSE(StepRules::allowed(afterDeuce, 24, 2, {{24, 22, 2, false}}, true));
}

TEST(StepRulesGeorgianTest, ACheckerThatHitAtHomeNeitherLandsOnOwnCheckersNorBearsOff) {
    // White on 9 hits the lone black checker on 5, then goes on: not onto its own 3, not off.
    SideBoard board = position(G, {{9, 1}, {3, 2}, {2, 12}}, {{5, 1}, {20, 14}});
    // apply() moves the checker and returns the finished step, including the hit it found. That
    // step then serves as the history for the next judgement.
    const Step hit = board.apply(9, 5, 4);
    ASSERT_TRUE(hit.hit);
    EXPECT_TRUE(board.topIsKiller(5));
    EXPECT_FALSE(StepRules::allowed(board, 5, 2, {hit}, true));  // onto its own 3
    EXPECT_TRUE(StepRules::allowed(board, 5, 1, {hit}, true));   // onto the empty 4
    // The same hit in the International game marks nothing.
    SideBoard international = position(I, {{9, 1}, {3, 2}, {2, 12}}, {{5, 1}, {20, 14}});
    // The call below passes the hit recorded in the Georgian game, so only the board, built for
    // another variant, can change the verdict.
    international.apply(9, 5, 4);
    EXPECT_TRUE(StepRules::allowed(international, 5, 2, {hit}, true));
}

TEST(TurnPlannerTest, APlayMustUseAsManyStepsAsThePositionAllows) {
    // 6-5 from the start: both dice play; a text naming one step is refused.
    const SideBoard start = SideBoard::from(Board::start(I), Colour::White, I);
    const TurnPlanner planner(start, 6, 5);
    EXPECT_EQ(planner.maxSteps(), 2);
    SideBoard after = start;
    // After 24 to 18 with the 6, the 5 can still be played from 18 to 13, so stopping after one
    // step leaves a playable die unused.
    EXPECT_FALSE(planner.match({{24, 18}}, &after));
    EXPECT_TRUE(planner.match({{24, 18}, {18, 13}}, &after));
    // 18 to 12 needs a second 6, and this roll has only one.
    EXPECT_FALSE(planner.match({{24, 18}, {18, 12}}, &after)) << "a 6 and a 6";
}

TEST(TurnPlannerTest, ABlockedRollHasNoPlay) {
    // On the bar, every entry point blocked.
    const SideBoard board =
        position(I, {{25, 1}, {1, 14}}, {{19, 2}, {20, 2}, {21, 2}, {22, 2}, {23, 2}, {24, 2}, {0, 3}});
    // The dice enter on 25 - 3 = 22 and 25 - 5 = 20, and black holds both points with two
    // checkers.
    const TurnPlanner planner(board, 3, 5);
    EXPECT_EQ(planner.maxSteps(), 0);
    SideBoard after = board;
    // With no step possible, the empty list is the complete play and must match, so the turn can
    // still be passed on.
    EXPECT_TRUE(planner.match({}, &after));
}

TEST(TurnPlannerTest, ABearOffStepTakesTheExactDieOrALargerOne) {
    // Two checkers are listed, so position() counts the other 13 as already off.
    const SideBoard board = position(I, {{2, 1}, {1, 1}}, {{20, 15}});
    const TurnPlanner planner(board, 5, 1);
    SideBoard after = board;
    // 2/0 can only use the 5, which is larger than needed but good because no checker stands
    // higher. 1/0 then takes the exact 1, and 13 + 2 gives the fifteen checked below.
    const auto play = planner.match({{2, 0}, {1, 0}}, &after);
    ASSERT_TRUE(play);
    EXPECT_EQ(after.ownOff(), 15);
}

// A player's text and the moves it should give. The moves use one numbering for both colours, in
// which 25 is the mover's bar and 0 its tray.
struct TextCase {
    const char* name;
    Colour colour;
    Variant variant;
    const char* text;
    TurnPlanner::Moves moves;
};

class PlayerTextTest : public ::testing::TestWithParam<TextCase> {};

TEST_P(PlayerTextTest, ReadsTheBarAndTrayAsTheColourWritesThem) {
    const TextCase& c = GetParam();
    const auto moves = MoveText::parsePlayerText(QString::fromLatin1(c.text), c.colour, c.variant);
    // An empty text is a valid play of no moves, which is not the same as a text that cannot be
    // read.
    ASSERT_TRUE(moves);
    EXPECT_EQ(*moves, c.moves);
}

// In the International game black writes its bar as 0 and its tray as 25, the reverse of white,
// and the parser swaps them. Ordinary points stay as written, so 6/1 reads the same for both. In
// the long game black's tray is 0, like white's.
INSTANTIATE_TEST_SUITE_P(
    Cases, PlayerTextTest,
    ::testing::Values(TextCase{"WhiteFromTheBar", Colour::White, I, "25/20 6/1 ", {{25, 20}, {6, 1}}},
                      TextCase{"BlackFromTheBar", Colour::Black, I, "0/20 6/1 ", {{25, 20}, {6, 1}}},
                      TextCase{"WhiteBearsOff", Colour::White, G, "3/0 ", {{3, 0}}},
                      TextCase{"BlackBearsOff", Colour::Black, I, "3/25 ", {{3, 0}}},
                      TextCase{"BlackBearsOffInTheLongGame", Colour::Black, L, "3/0 ", {{3, 0}}},
                      TextCase{"Empty", Colour::White, I, "", {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PlayerTextTest, RefusesTextsOutsideTheFormat) {
    // 25/20 has the right form, but as black writes its bar as 0 here, 25 cannot be a start. The
    // others have a wrong separator, a missing or non-numeric place, a chain of three places, or a
    // place beyond the board.
    for (const char* text : {"13-8 ", "13/ ", "x/8 ", "25/20 ", "13/8/5 ", "26/20 "}) {
        EXPECT_FALSE(MoveText::parsePlayerText(QString::fromLatin1(text), Colour::Black, I)) << text;
    }
}

TEST(EventTextTest, WritesWhiteBasedPointsWithBarOffAndHits) {
    const std::vector<Step> steps{{25, 22, 3, false}, {13, 7, 6, true}, {3, 0, 3, false}};
    EXPECT_EQ(MoveText::eventText(steps, Colour::White, I), QStringLiteral("bar/22 13/7* 3/off"));
    // Black's point p becomes 25 - p in white's numbering, so 22 turns into 3, 13 into 12 and 7
    // into 18. Bar and off are words and need no conversion.
    EXPECT_EQ(MoveText::eventText(steps, Colour::Black, I), QStringLiteral("bar/3 12/18* 22/off"));
    // The long game shifts by half the board instead of mirroring it: black's 24 is white's 12,
    // and its 18 is white's 6.
    EXPECT_EQ(MoveText::eventText({{24, 18, 6, false}}, Colour::Black, L), QStringLiteral("12/6"));
}

TEST(BoardTest, ReadsAndWritesBoardStrings) {
    const Board start = Board::start(L);
    EXPECT_EQ(start.toBoardString(), QStringLiteral("W-24:15/B-12:15"));
    EXPECT_EQ(Board::parse(start.toBoardString()), start);
    EXPECT_EQ(start.pips(Colour::White, L), 360);
    // Black's checkers on 12 are on its own 24, so each side has 15 x 24 = 360 pips to go.
    EXPECT_EQ(start.pips(Colour::Black, L), 360);
    // The usual setup of 2 on 24, 5 on 13, 3 on 8 and 5 on 6 gives 48 + 65 + 24 + 30 = 167.
    EXPECT_EQ(Board::start(I).pips(Colour::Black, I), 167);
    // Refused are sixteen checkers of one colour, a text without the black half, and a place above
    // 25, the bar.
    EXPECT_FALSE(Board::parse(QStringLiteral("W-24:16/B-")));
    EXPECT_FALSE(Board::parse(QStringLiteral("W-24:15")));
    EXPECT_FALSE(Board::parse(QStringLiteral("W-26:1/B-")));
}

}  // namespace
}  // namespace sandbox_test

namespace sandbox_test {
namespace {

// A terms text and the four flags it should set.
struct TermsCase {
    const char* text;
    bool doubling, beaver, jacoby, crawford;
};

class TableTermsTest : public ::testing::TestWithParam<TermsCase> {};

TEST_P(TableTermsTest, TheTermsTextNamesEachTermByItsLetter) {
    const auto terms = sandbox::backgammon::TableTerms::parse(QString::fromLatin1(GetParam().text));
    EXPECT_EQ(terms.doubling, GetParam().doubling);
    EXPECT_EQ(terms.beaver, GetParam().beaver);
    EXPECT_EQ(terms.jacoby, GetParam().jacoby);
    EXPECT_EQ(terms.crawford, GetParam().crawford);
}

// Each term is a whole piece between bars, so DB is not D and B, and a small d or an unknown X
// sets nothing. The order is free and the closing bar optional: C|D gives the same flags as D|C|.
// Jacoby, unlike the beaver, stands even when doubling is off.
INSTANTIATE_TEST_SUITE_P(Cases, TableTermsTest,
                         ::testing::Values(TermsCase{"", false, false, false, false},
                                           TermsCase{"D|B|J|", true, true, true, false},
                                           TermsCase{"D|C|", true, false, false, true},
                                           TermsCase{"D|", true, false, false, false},
                                           // A beaver answers a double: without doubling it is void.
                                           TermsCase{"B|J|", false, false, true, false},
                                           TermsCase{"X|DB|d|", false, false, false, false},
                                           TermsCase{"C|D", true, false, false, true}));

}  // namespace
}  // namespace sandbox_test
