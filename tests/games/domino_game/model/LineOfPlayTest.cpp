/*
 * Exercises the model of the laid line: which stone may go where, which ends are open and how a
 * spinner branches. Each test lays stones one by one with place, naming the neighbour by its pips
 * and the side of the new stone that touches it, then reads the result through openEnds and
 * checkStones. The order of the calls matters, since each placing closes, moves or opens ends for
 * the next. Helpers turn ends and offers into plain values, so that a whole list is compared at
 * once, order included.
 */
#include <gtest/gtest.h>

#include <QStringList>

#include <tuple>
#include <vector>

#include "games/domino_game/game/model/LineOfPlay.h"

namespace dom {
namespace {

// Position is 0 for the first stone, 1 for the left or top arm and 2 for the right or bottom arm;
// orientation is 1 along the line and 2 across it. The double flag follows from the pips, but the
// spinner has to be named, because a double need not be one.
StonePtr laid(int a, int b, int position, int orientation, bool spinner = false) {
    auto stone = std::make_shared<StoneVO>(a, b);
    stone->position = position;
    stone->orientation = orientation;
    stone->isCenter = spinner;
    stone->isDouble = a == b;
    return stone;
}
StonePtr pips(int a, int b) {
    return std::make_shared<StoneVO>(a, b);
}

// Offers as (end's key, side, axis); "" for the first-stone place.
std::vector<std::tuple<QString, int, int>> offered(const LineOfPlay& line, int a, int b) {
    std::vector<std::tuple<QString, int, int>> out;
    for (const LineOfPlay::Offer& o : line.checkStones(a, b)) {
        out.emplace_back(o.end ? LineOfPlay::pipKey(*o.end) : QString(), o.side, o.axis);
    }
    return out;
}
using Offers = std::vector<std::tuple<QString, int, int>>;

// The keys come out in the order the ends were opened, not sorted, and the tests below rely on
// that.
QStringList openKeys(const LineOfPlay& line) {
    QStringList keys;
    for (const auto& entry : line.openEnds()) keys.append(entry.first);
    return keys;
}

TEST(LineOfPlay, PipKeys) {
    EXPECT_EQ(LineOfPlay::pipKey(StoneVO(3, 5)), "3/5");
    EXPECT_EQ(LineOfPlay::reversedPipKey(StoneVO(3, 5)), "5/3");
}

// With all three values 1 or 2, a stone is flipped when their sum is even: 1, 1, 2 gives 4 and
// flips, 2, 1, 2 gives 5 and does not. The last six rows each hold a value outside that range,
// which means no flip whatever the sum.
TEST(LineOfPlay, FlipTable) {
    const struct {
        int position, orientation, activeSide;
        bool flipped;
    } cases[] = {{1, 1, 1, false}, {1, 1, 2, true},  {1, 2, 1, true},  {1, 2, 2, false}, {2, 1, 1, true},
                 {2, 1, 2, false}, {2, 2, 1, false}, {2, 2, 2, true},  {0, 1, 1, false}, {0, 1, 2, false},
                 {1, 0, 2, false}, {1, 1, 0, false}, {3, 1, 2, false}, {2, 2, 3, false}};
    for (const auto& c : cases) {
        EXPECT_EQ(LineOfPlay::checkFlip(c.position, c.orientation, c.activeSide), c.flipped)
            << c.position << " " << c.orientation << " " << c.activeSide;
    }
}

// A non-empty active list decides alone, and the single stone in the last argument counts only
// when that list is empty. So 5/5 is playable with no active stones, yet refused in the last case,
// where the list holds 3/4 and 6/6.
TEST(LineOfPlay, WhichOwnStonesMayBeTaken) {
    const std::vector<StonePtr> active{pips(3, 4), pips(6, 6)};
    EXPECT_TRUE(LineOfPlay::isPlayable(StoneVO(3, 4), true, active, nullptr));
    EXPECT_FALSE(LineOfPlay::isPlayable(StoneVO(4, 3), true, active, nullptr));  // same order only
    EXPECT_FALSE(LineOfPlay::isPlayable(StoneVO(1, 2), true, active, nullptr));
    EXPECT_FALSE(LineOfPlay::isPlayable(StoneVO(3, 4), false, active, nullptr));  // not the own turn
    EXPECT_FALSE(LineOfPlay::isPlayable(StoneVO(3, 4), true, {}, nullptr));
    EXPECT_TRUE(LineOfPlay::isPlayable(StoneVO(5, 5), true, {}, pips(5, 5)));
    EXPECT_FALSE(LineOfPlay::isPlayable(StoneVO(3, 4), true, {}, pips(5, 5)));
    EXPECT_FALSE(LineOfPlay::isPlayable(StoneVO(5, 5), true, active, pips(5, 5)));
}

TEST(LineOfPlay, OpeningStoneSendsTheSmallerPipAsSideA) {
    StoneVO opening(5, 2);
    LineOfPlay::prepareOpening(opening, true);
    EXPECT_EQ(std::make_pair(opening.sideA, opening.sideB), std::make_pair(2, 5));
    StoneVO later(5, 2);
    LineOfPlay::prepareOpening(later, false);
    EXPECT_EQ(later.sideA, 5);
}

// place flips a first stone by a rule of its own, as checkFlip gives false for position 0. A lone
// 2/5 shows 2 on the left and 5 on the right, so a stone with both pips gets two offers from the
// same end.
TEST(LineOfPlay, FirstStoneFlippedUnlessADouble) {
    LineOfPlay line;
    const StonePtr first = laid(2, 5, 0, 1);
    EXPECT_EQ(line.place(first, nullptr, 0), LineOfPlay::Placed::Laid);
    EXPECT_TRUE(first->flipped);
    EXPECT_EQ(first->position, 0);
    EXPECT_EQ(offered(line, 5, 1), (Offers{{"2/5", 2, 1}}));
    EXPECT_EQ(offered(line, 2, 5), (Offers{{"2/5", 1, 1}, {"2/5", 2, 1}}));

    line.clear();
    const StonePtr doubleFirst = laid(4, 4, 0, 2);
    line.place(doubleFirst, nullptr, 0);
    EXPECT_FALSE(doubleFirst->flipped);
}

TEST(LineOfPlay, FirstStoneJoinsTheOtherArmAndStaysOpenUntilAThird) {
    LineOfPlay line;
    const StonePtr first = laid(2, 5, 0, 1);
    line.place(first, nullptr, 0);
    const StonePtr second = laid(1, 2, 1, 1);  // side 1, touching with side B
    EXPECT_EQ(line.place(second, pips(2, 5), 2), LineOfPlay::Placed::Laid);
    // The first stone was the end of both arms. Once the left is taken it becomes the right end,
    // moving from position 0 to 2, and its key stays open.
    EXPECT_EQ(first->position, 2);
    EXPECT_TRUE(second->flipped);
    EXPECT_EQ(openKeys(line), (QStringList{"2/5", "1/2"}));
    // The left end shows 1 (side A of the flipped left stone), the right end 5.
    EXPECT_EQ(offered(line, 1, 5), (Offers{{"2/5", 2, 1}, {"1/2", 1, 1}}));

    line.place(laid(5, 6, 2, 1), pips(5, 2), 1);  // the neighbour named in the other pip order
    EXPECT_EQ(openKeys(line), (QStringList{"1/2", "5/6"}));
}

TEST(LineOfPlay, PairTwiceIsRefused) {
    LineOfPlay line;
    line.place(laid(2, 5, 0, 1), nullptr, 0);
    const StonePtr again = laid(5, 2, 1, 1);
    EXPECT_EQ(line.place(again, pips(2, 5), 2), LineOfPlay::Placed::Duplicate);
    EXPECT_EQ(line.stoneCount(), 1);
    // A refused stone is left untouched: position 1, orientation 1 and side 2 would otherwise have
    // flipped it.
    EXPECT_FALSE(again->flipped);
    EXPECT_EQ(line.place(nullptr, nullptr, 0), LineOfPlay::Placed::Duplicate);
}

TEST(LineOfPlay, UnknownNeighbourLaysTheStoneAloneAndKeepsTheEnds) {
    LineOfPlay line;
    line.place(laid(2, 5, 0, 1), nullptr, 0);
    line.place(laid(1, 2, 1, 1), pips(2, 5), 2);
    line.place(laid(0, 1, 1, 1), pips(1, 2), 2);
    EXPECT_EQ(openKeys(line), (QStringList{"2/5", "0/1"}));
    // No 6/6 lies on the table, so no end is closed for the new stone; it is laid and adds its own
    // end to the two already open.
    EXPECT_EQ(line.place(laid(3, 4, 2, 1), pips(6, 6), 1), LineOfPlay::Placed::LaidAlone);
    EXPECT_EQ(openKeys(line), (QStringList{"2/5", "0/1", "3/4"}));
}

TEST(LineOfPlay, SpinnerOpensTopAndBottomOnceBothSidesAreTaken) {
    LineOfPlay line;
    const StonePtr spinner = laid(6, 6, 0, 2, true);
    line.place(spinner, nullptr, 0);
    // A lone spinner offers its right side before its left, the reverse of the order for a plain
    // first stone.
    EXPECT_EQ(offered(line, 6, 1), (Offers{{"6/6", 2, 1}, {"6/6", 1, 1}}));

    const StonePtr left = laid(3, 6, 1, 1);
    line.place(left, pips(6, 6), 2);
    // ConnectedStones is indexed by the side of the spinner: 1 is the right neighbour, 3 the left.
    EXPECT_EQ(spinner->ConnectedStones[3], left);
    EXPECT_EQ(spinner->position, 2);
    EXPECT_EQ(openKeys(line), (QStringList{"6/6", "3/6"}));  // the spinner stays open for good
    EXPECT_EQ(offered(line, 6, 0), (Offers{{"6/6", 2, 1}}));

    const StonePtr right = laid(6, 1, 2, 1);
    line.place(right, pips(6, 6), 1);
    EXPECT_EQ(spinner->ConnectedStones[1], right);
    // With slots 1 and 3 filled, the offers switch to axis 2, where side 1 is the top and side 2
    // the bottom. The 6/2 laid next takes the top and leaves the bottom.
    EXPECT_EQ(offered(line, 6, 0), (Offers{{"6/6", 1, 2}, {"6/6", 2, 2}}));

    line.place(laid(6, 2, 1, 2), pips(6, 6), 1);
    EXPECT_EQ(offered(line, 6, 0), (Offers{{"6/6", 2, 2}}));
    // The pair is found although it was laid as 6/2.
    EXPECT_TRUE(line.validateDomino(StoneVO(2, 6)));
}

TEST(LineOfPlay, SpinnerLaidBesideAStoneRecordsItInTheFacingSlot) {
    LineOfPlay line;
    const StonePtr first = laid(2, 4, 0, 1);
    line.place(first, nullptr, 0);
    const StonePtr spinnerLeft = laid(4, 4, 1, 1, true);
    line.place(spinnerLeft, pips(2, 4), 1);
    EXPECT_EQ(spinnerLeft->ConnectedStones[1], first);  // the first stone lies to its right

    line.clear();
    const StonePtr other = laid(2, 4, 0, 1);
    line.place(other, nullptr, 0);
    const StonePtr spinnerRight = laid(4, 4, 2, 1, true);
    line.place(spinnerRight, pips(2, 4), 1);
    EXPECT_EQ(spinnerRight->ConnectedStones[3], other);
    // The 2/4 still shows 2 on the left. The spinner's left slot holds that stone, so its 4 is
    // open on the right alone.
    EXPECT_EQ(offered(line, 4, 2), (Offers{{"2/4", 1, 1}, {"4/4", 2, 1}}));
}

TEST(LineOfPlay, SpinnerFoundLaterTakesOverItsOpenEnd) {
    LineOfPlay line;
    line.place(laid(2, 5, 0, 1), nullptr, 0);
    const StonePtr onTable = laid(5, 5, 2, 1);
    line.place(onTable, pips(2, 5), 1);
    const StonePtr starter = laid(5, 5, 2, 1, true);
    // The double was laid as a plain stone. Naming it later marks the laid record as the spinner,
    // but puts the new record in the open ends, with the given neighbour in its left slot.
    line.startupStoneChanged(starter, pips(2, 5));
    EXPECT_TRUE(onTable->isCenter);
    EXPECT_EQ(line.openEnd("5/5"), starter);
    ASSERT_TRUE(starter->ConnectedStones[3]);
    EXPECT_EQ(starter->ConnectedStones[3]->sideA, 2);
    // Again, or for a stone not on the table: nothing.
    line.startupStoneChanged(laid(5, 5, 2, 1, true), nullptr);
    EXPECT_EQ(line.openEnd("5/5"), starter);
    line.startupStoneChanged(laid(6, 6, 0, 2, true), nullptr);
    EXPECT_FALSE(line.openEnd("6/6"));
}

TEST(LineOfPlay, EmptyTableOffersOneFirstStonePlace) {
    LineOfPlay line;
    const std::vector<LineOfPlay::Offer> offers = line.checkStones(1, 2);
    ASSERT_EQ(offers.size(), 1u);
    EXPECT_FALSE(offers[0].end);
    EXPECT_EQ(offers[0].side, 0);
    EXPECT_EQ(offers[0].axis, 0);
}

TEST(LineOfPlay, VerticalEndsAndEqualPipsGiveOneOfferEach) {
    LineOfPlay line;
    line.place(laid(3, 3, 0, 2, true), nullptr, 0);
    line.place(laid(4, 3, 1, 1), pips(3, 3), 2);
    line.place(laid(3, 6, 2, 1), pips(3, 3), 1);
    // This stone continues from 3/6, which drops out of the open ends, whereas the spinner 3/3
    // stays in after both its sides are taken.
    line.place(laid(6, 4, 2, 1), pips(3, 6), 1);
    line.place(laid(5, 3, 1, 2), pips(3, 3), 2);
    EXPECT_EQ(openKeys(line), (QStringList{"3/3", "4/3", "6/4", "5/3"}));
    // Open pips: left 4, right 4, top 5, the spinner's bottom 3.
    EXPECT_EQ(offered(line, 4, 5), (Offers{{"4/3", 1, 1}, {"6/4", 2, 1}, {"5/3", 1, 2}}));
    EXPECT_EQ(offered(line, 3, 0), (Offers{{"3/3", 2, 2}}));
    EXPECT_TRUE(offered(line, 1, 2).empty());
}

}  // namespace
}  // namespace dom

namespace dom {
namespace {

TEST(LineOfPlay, SpinnerNamedAfterBothSidesAreTakenOpensTopAndBottom) {
    LineOfPlay line;
    line.place(laid(2, 5, 0, 1), nullptr, 0);
    const StonePtr dbl = laid(5, 5, 2, 1);
    line.place(dbl, pips(2, 5), 1);
    line.place(laid(5, 1, 2, 1), pips(5, 5), 1);
    const StonePtr starter = laid(5, 5, 2, 1, true);
    // Just the left neighbour is passed in, so the right one, 5/1, has to be found from the stones
    // already laid. Without both slots filled the spinner would still offer a side instead of its
    // top and bottom.
    line.startupStoneChanged(starter, pips(2, 5));
    ASSERT_TRUE(starter->ConnectedStones[1]);
    EXPECT_EQ(starter->ConnectedStones[1]->sideB, 1);
    EXPECT_TRUE(starter->ConnectedStones[3]);
    // Top and bottom are offered as for a spinner known from the start; the sides are taken.
    EXPECT_EQ(offered(line, 5, 3), (Offers{{"5/5", 1, 2}, {"5/5", 2, 2}}));
}

}  // namespace
}  // namespace dom
