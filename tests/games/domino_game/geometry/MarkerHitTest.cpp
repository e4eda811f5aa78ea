#include <gtest/gtest.h>

#include "games/domino_game/support/HandScript.h"

namespace dom {
namespace {

using test::play;

class MarkerHit : public ::testing::Test {
protected:
    void SetUp() override {
        line.geometry().setTableArea(QRectF(50, 130, 1620, 820));
        line.clearForNewHand();
        play(line, {4, 4, 0, 1, true});
    }
    TableLine line;
};

TEST_F(MarkerHit, OnePlaceIsATapTargetSeveralAreNot) {
    EXPECT_EQ(line.offerPlaces(std::make_shared<StoneVO>(4, 1)), 2);  // right, then left of the spinner
    EXPECT_FALSE(line.geometry().tapTarget());
    play(line, {4, 1, 1, 1, false, 4, 4, 1});
    EXPECT_EQ(line.geometry().markerCount(), 0);  // a placed stone takes the markers away
    EXPECT_EQ(line.offerPlaces(std::make_shared<StoneVO>(2, 1)), 1);
    const LineElement* only = line.geometry().tapTarget();
    ASSERT_TRUE(only);
    EXPECT_EQ(only->name, "highLight1");
    EXPECT_EQ(only->side, 1);
    EXPECT_EQ(only->axis, 1);
}

TEST_F(MarkerHit, DropPlaysAtTheLowestNumberedMarkerItMeets) {
    LineGeometry& g = line.geometry();
    const auto dragged = std::make_shared<StoneVO>(4, 2);
    g.addMarker(dragged, "4/4", 2, 1);
    g.addMarker(dragged, "4/4", 2, 1);  // the same place: the two overlap
    g.addMarker(dragged, "4/4", 1, 1);
    const QRectF right = g.designBounds(*g.find("highLight1"));
    const QRectF left = g.designBounds(*g.find("highLight3"));
    EXPECT_EQ(g.dropTarget(right.translated(10, 5))->name, "highLight1");
    EXPECT_EQ(g.dropTarget(left.translated(-10, 0))->name, "highLight3");
    EXPECT_FALSE(g.dropTarget(QRectF(0, 0, 10, 10)));
    // A marker lies where the stone would: the design bounds follow the zoom layer.
    EXPECT_DOUBLE_EQ(right.width(), 120 * g.zoomScale());
}

TEST_F(MarkerHit, MarkersNeverChangeCountsOrFlags) {
    const LineGeometry::ArmCounts before = line.geometry().counts();
    for (int i = 0; i < 20; ++i) line.offerPlaces(std::make_shared<StoneVO>(4, i % 7));
    EXPECT_EQ(line.geometry().counts(), before);
}

TEST_F(MarkerHit, EmptyTableOffersOneMarkerByTheFirstStoneRule) {
    line.clearForNewHand();
    EXPECT_EQ(line.offerPlaces(std::make_shared<StoneVO>(5, 2)), 1);
    const LineElement* marker = line.geometry().tapTarget();
    ASSERT_TRUE(marker);
    EXPECT_EQ(marker->rotation, 90);
    EXPECT_EQ(marker->axis, 0);
    EXPECT_EQ(marker->bounds, QRectF(-120, 0, 120, 60));
}

}  // namespace
}  // namespace dom

namespace dom {
namespace {

TEST(StoneRelease, WhatATapOrADropResolvesTo) {
    TableLine line;
    line.clearForNewHand();
    const StoneVO held(5, 2);
    // The opening stone: one place, a tap plays it with the smaller pip as side A, side and axis 0.
    ASSERT_EQ(line.offerPlaces(std::make_shared<StoneVO>(held)), 1);
    const auto opening = line.release(held, false, {}, false);
    ASSERT_TRUE(opening);
    EXPECT_EQ(opening->sideA, 2);
    EXPECT_EQ(opening->sideB, 5);
    EXPECT_EQ(opening->position, 0);
    EXPECT_EQ(opening->orientation, 0);
    // While the opponent is away nothing is played.
    EXPECT_FALSE(line.release(held, false, {}, true));

    test::play(line, {2, 5, 0, 1});
    const StoneVO next(5, 6);
    ASSERT_EQ(line.offerPlaces(std::make_shared<StoneVO>(next)), 1);
    const QRectF marker = line.geometry().designBounds(*line.geometry().find("highLight1"));
    // A drag that misses every marker plays nowhere; one that meets it plays there, pips as held.
    EXPECT_FALSE(line.release(next, true, marker.translated(marker.width() * 3, 0), false));
    const auto move = line.release(next, true, marker.translated(5, 5), false);
    ASSERT_TRUE(move);
    EXPECT_EQ(move->position, 2);
    EXPECT_EQ(move->orientation, 1);
    EXPECT_EQ(move->sideA, 5);
    // Two places: a tap plays nowhere.
    const StoneVO both(2, 5);  // its pips match both ends
    ASSERT_EQ(line.offerPlaces(std::make_shared<StoneVO>(both)), 2);
    EXPECT_FALSE(line.release(both, false, {}, false));
}

}  // namespace
}  // namespace dom
