#include <gtest/gtest.h>

#include "games/domino_game/game/geometry/RackGeometry.h"
#include "games/domino_game/game/geometry/ReserveGrid.h"

namespace dom {
namespace {

// Opponent's frame 680 wide, backs 60 x 120, gap 3.5: inset (680 - 7 x 63.5) / 2 = 117.75.
TEST(RackGeometry, RefitKeepsTheBaseFrameUpToSevenAndWidensPast) {
    const RackGeometry rack(680, 60, 3.5);
    EXPECT_DOUBLE_EQ(rack.inset(), 117.75);
    const QRectF area(50, 130, 1620, 820);
    struct Case {
        int stones;
        double frameWidth, rowX;
    };
    const Case cases[] = {
        {0, 680, 340},
        {1, 680, 310},
        {7, 680, (680 - (6 * 63.5 + 60)) / 2},
        {8, 2 * 117.75 + 7 * 63.5 + 60, 117.75},
        {14, 2 * 117.75 + 13 * 63.5 + 60, 117.75},
    };
    for (const Case& c : cases) {
        const RackGeometry::Fit fit = rack.refit(c.stones, 60, area);
        EXPECT_DOUBLE_EQ(fit.frameWidth, c.frameWidth) << c.stones;
        EXPECT_DOUBLE_EQ(fit.rowX, c.rowX) << c.stones;
        EXPECT_DOUBLE_EQ(fit.containerX, 50 + (1620 - c.frameWidth) / 2) << c.stones;
    }
    EXPECT_DOUBLE_EQ(rack.stoneX(3, 60), 190.5);
    EXPECT_DOUBLE_EQ(RackGeometry::rowY(0, 160, 120), 20);
}

TEST(ReserveGrid, TakenSlotsStayEmptyAndIdsKeepTheirPlaces) {
    ReserveGrid grid(QSizeF(60, 120));
    grid.fill({0, 7});
    EXPECT_EQ(grid.backs().size(), 12u);
    EXPECT_FALSE(grid.has(0));
    EXPECT_FALSE(grid.has(7));
    EXPECT_EQ(grid.slotPos(1), QPointF(70, 0));
    EXPECT_EQ(grid.slotPos(8), QPointF(70, 130));
    EXPECT_EQ(grid.slotPos(13), QPointF(6 * 70, 130));
    EXPECT_EQ(grid.gridOffset(QSizeF(600, 300)), QPointF((600 - 480) / 2.0, (300 - 250) / 2.0));
    EXPECT_DOUBLE_EQ(ReserveGrid::frameY(300), 390);
    EXPECT_DOUBLE_EQ(ReserveGrid::shownX(1670, 600), 1130);
    EXPECT_DOUBLE_EQ(ReserveGrid::hiddenX(600), 1320);
}

TEST(ReserveGrid, CountStepsFillOnceAndRemoveByTheDrawnSlot) {
    ReserveGrid grid(QSizeF(60, 120));
    EXPECT_EQ(grid.countChanged(12, -1, {0, 7}), ReserveGrid::Step::Filled);
    EXPECT_EQ(grid.backs().size(), 12u);
    EXPECT_EQ(grid.countChanged(11, 3, {0, 7}), ReserveGrid::Step::Removed);
    EXPECT_FALSE(grid.has(3));
    // The same count again: the slot is already gone.
    EXPECT_EQ(grid.countChanged(11, 3, {0, 7}), ReserveGrid::Step::NothingToRemove);
    EXPECT_EQ(grid.backs().size(), 11u);
    // A fill over a grid that still holds backs adds only the missing ones, never a second back.
    EXPECT_EQ(grid.countChanged(13, -1, {0}), ReserveGrid::Step::Filled);
    EXPECT_EQ(grid.backs().size(), 13u);
    EXPECT_EQ(grid.drawRequestLog(5), "AskingForReserve- id:5 NumChildren:13");
}

}  // namespace
}  // namespace dom

#include "games/domino_game/game/geometry/LineGeometry.h"
#include "games/domino_game/game/geometry/TableLayout.h"

namespace dom {
namespace {

TEST(TableLayout, TheAreaLiesBesideThePanelAndBetweenTheRacks) {
    LineGeometry line;
    const TableLayout::Parts parts{QSizeF(680, 160), QSizeF(680, 150), QSizeF(600, 300), false};
    const TableLayout::Placed placed = TableLayout::layOut(line, 300, parts);
    // Free width 1620: x 50 to 1570; from 10 below the top rack to 10 above the bottom rack.
    EXPECT_EQ(placed.area, QRectF(50, 160, 1520, 1080 - 160 - 10 - 160));
    EXPECT_EQ(placed.opponentRack, QPointF((1620 - 680) / 2.0, 0));
    EXPECT_EQ(placed.ownRack, QPointF((1620 - 680) / 2.0, 920));
    EXPECT_EQ(placed.reserveFrame, QPointF(1320, 390));
    EXPECT_EQ(line.tableArea(), placed.area);
    // The line took the scale of the area as first laid out (1520 x 980).
    EXPECT_DOUBLE_EQ(line.zoomScale(), std::min(1520 / 1450.0, 980 / 800.0));
    EXPECT_EQ(TableLayout::reserveFramePos(placed.area, QSizeF(600, 300), true),
              QPointF(1570 + 60 - 600, 390));

    // A new hand starts the zoom layer at the area's scale plus 0.08.
    line.clearForNewHand();
    EXPECT_DOUBLE_EQ(line.zoomScale(), std::min(1520 / 1450.0, 750 / 800.0) + 0.08);
}

}  // namespace
}  // namespace dom
