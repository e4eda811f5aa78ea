// The domino server's own line of play: ends, the spinner and its top and bottom, the played
// side and the neighbour each stone records, and the stones it refuses.
#include <gtest/gtest.h>

#include "domino/DominoLine.h"

namespace sandbox_test {
namespace {

using sandbox::domino::DominoLine;
using sandbox::domino::Stone;

// The arguments of one call to play. Axis 1 is the row and axis 2 the arms across it: side 1 is L
// on axis 1 and T on axis 2, side 2 is R and B. Side 0 with axis 0 is the opening stone.
struct Laid {
    Stone stone;
    int side;
    int axis;
};

DominoLine lineOf(std::initializer_list<Laid> stones) {
    DominoLine line;
    // EXPECT rather than ASSERT, because a fatal assertion needs a function that returns void. A
    // refused stone is reported by its key and the rest are still laid.
    for (const Laid& each : stones)
        EXPECT_FALSE(line.play(each.stone, each.side, each.axis)) << each.stone.key().toStdString();
    return line;
}

struct LineCase {
    const char* name;
    std::vector<Laid> stones;
    const char* line;
    const char* ends;
};

class DominoLineCaseTest : public ::testing::TestWithParam<LineCase> {};

TEST_P(DominoLineCaseTest, LaysTheStonesAndOpensTheEnds) {
    DominoLine line;
    // play returns an empty result when the stone is laid and a reason when it is refused, so
    // false means success here and in the tests below.
    for (const Laid& each : GetParam().stones)
        ASSERT_FALSE(line.play(each.stone, each.side, each.axis)) << each.stone.key().toStdString();
    // In the text form each stone is led by its end (F for the opening stone), the pip that
    // touches its neighbour comes first, and a star marks the spinner.
    EXPECT_EQ(line.describe(), QString::fromLatin1(GetParam().line));
    EXPECT_EQ(line.describeEnds(), QString::fromLatin1(GetParam().ends));
}

// The last case traced: 4/4 with 4/0 on L and 4/1 on R opens T4 and B4. 4/6 on T leaves T6, 6/2
// turns that into T2, and 4/3 on B leaves B3.
INSTANTIATE_TEST_SUITE_P(
    Lines, DominoLineCaseTest,
    ::testing::Values(
        LineCase{"FirstStoneOpensItsTwoSides", {{{2, 5}, 0, 0}}, "F2/5", "L2,R5"},
        LineCase{"AFirstDoubleIsTheSpinnerWithoutTopAndBottomYet",
                 {{{6, 6}, 0, 0}, {{6, 2}, 1, 1}},
                 "F6/6*,L6/2",
                 "L2,R6"},
        LineCase{"TheSpinnersTopAndBottomOpenOnceBothSidesAreTaken",
                 {{{6, 6}, 0, 0}, {{6, 2}, 1, 1}, {{6, 4}, 2, 1}},
                 "F6/6*,L6/2,R6/4",
                 "L2,R4,T6,B6"},
        LineCase{"ADoubleOnAnArmBecomesTheSpinnerItsInnerSideTaken",
                 {{{1, 5}, 0, 0}, {{5, 5}, 2, 1}, {{5, 3}, 2, 1}},
                 "F1/5,R5/5*,R5/3",
                 "L1,R3,T5,B5"},
        LineCase{"OnlyTheFirstDoubleIsTheSpinner",
                 {{{3, 3}, 0, 0}, {{3, 1}, 1, 1}, {{1, 1}, 1, 1}},
                 "F3/3*,L3/1,L1/1",
                 "L1,R3"},
        LineCase{
            "TopAndBottomArmsGrowFromTheirOwnEnds",
            {{{4, 4}, 0, 0}, {{4, 0}, 1, 1}, {{4, 1}, 2, 1}, {{4, 6}, 1, 2}, {{6, 2}, 1, 2}, {{4, 3}, 2, 2}},
            "F4/4*,L4/0,R4/1,T4/6,T6/2,B4/3",
            "L0,R1,T2,B3"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DominoLineTest, RecordsTheNeighbourAndThePlayedSide) {
    // The opening 2/5 leaves L2 and R5. 3/2 meets the 2 with its second side and 5/6 meets the 5
    // with its first, so the two recorded sides differ.
    const DominoLine line = lineOf({{{2, 5}, 0, 0}, {{3, 2}, 1, 1}, {{5, 6}, 2, 1}});
    const auto& left = line.stones()[1];
    EXPECT_EQ(left.pre, (Stone{2, 5}));
    EXPECT_EQ(left.playedSide, 2);  // its side B (2) lies against the open 2
    const auto& right = line.stones()[2];
    EXPECT_EQ(right.pre, (Stone{2, 5}));
    EXPECT_EQ(right.playedSide, 1);
    // The opening stone touches nothing when laid: no neighbour, and 0 as its played side.
    EXPECT_FALSE(line.stones()[0].pre);
    EXPECT_EQ(line.stones()[0].playedSide, 0);
}

struct Refusal {
    const char* name;
    Laid stone;
    const char* why;
};

class DominoLineRefusalTest : public ::testing::TestWithParam<Refusal> {};

TEST_P(DominoLineRefusalTest, RefusesAndLeavesTheLineAsItWas) {
    // This leaves L2 and R6 open with the top still shut, so 6/1 fits R6 by its pips and its three
    // cases fail on the end alone. 2/6 is the laid 6/2 turned round.
    DominoLine line = lineOf({{{6, 6}, 0, 0}, {{6, 2}, 1, 1}});
    const QString before = line.describe();
    const auto why = line.play(GetParam().stone.stone, GetParam().stone.side, GetParam().stone.axis);
    ASSERT_TRUE(why);
    EXPECT_TRUE(why->contains(QString::fromLatin1(GetParam().why))) << why->toStdString();
    // A refusal must not leave a half-laid stone, so the description is compared with the one
    // taken before the call.
    EXPECT_EQ(line.describe(), before);
}

INSTANTIATE_TEST_SUITE_P(Stones, DominoLineRefusalTest,
                         ::testing::Values(Refusal{"PipsThatDoNotMatch", {{3, 4}, 1, 1}, "do not match"},
                                           Refusal{
                                               "TopBeforeBothSidesOfTheSpinner", {{6, 1}, 1, 2}, "not open"},
                                           Refusal{"AStoneAlreadyOnTheLine", {{2, 6}, 2, 1}, "already"},
                                           Refusal{"AnEndThatDoesNotExist", {{6, 1}, 3, 1}, "no end"},
                                           Refusal{"SideZeroOnceTheLineIsOpened", {{6, 1}, 0, 0}, "no end"},
                                           Refusal{"NoStoneAtAll", {{7, 1}, 2, 1}, "not a stone"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DominoLineTest, OffersEveryEndAStoneFitsAndNoneForAStoneOnTheLine) {
    const DominoLine line = lineOf({{{6, 6}, 0, 0}, {{6, 2}, 1, 1}, {{6, 4}, 2, 1}});
    // The open ends are L2, R4, T6 and B6. A 6/1 fits top and bottom, a 2/4 fits left and right.
    // Moves are side then axis, and the comparison also fixes their order.
    EXPECT_EQ(line.movesFor({6, 1}), (std::vector<DominoLine::Move>{{1, 2}, {2, 2}}));
    EXPECT_EQ(line.movesFor({2, 4}), (std::vector<DominoLine::Move>{{1, 1}, {2, 1}}));
    EXPECT_TRUE(line.movesFor({6, 2}).empty());
    EXPECT_TRUE(line.movesFor({0, 1}).empty());
    // On an empty line any stone may open, and the one move offered is side 0, axis 0.
    EXPECT_EQ(DominoLine().movesFor({0, 1}), (std::vector<DominoLine::Move>{{0, 0}}));
}

}  // namespace
}  // namespace sandbox_test
