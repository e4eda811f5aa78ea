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
