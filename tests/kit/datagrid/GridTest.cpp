/*
 * Drives a real kit::Grid on a stage through pointer events and a hand-moved clock, and checks
 * where the rows stand, which notifications go out and which cells exist. make() builds the grid,
 * puts it on the stage and reads back the row and header heights in which the expectations are
 * written. A drag test then presses, moves and releases, calls settle() to bring the rows to rest,
 * and compares y values. Time stands still between clock calls, so a check made before one sees
 * that very instant. Cases that differ only in their numbers or ids run as parameterized suites.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "kit/datagrid/Grid.h"
#include "kit/datagrid/GridCell.h"
#include "kit/datagrid/GridHeader.h"
#include "kit/datagrid/RowClick.h"
#include "kit/datagrid/SkinOfLabel.h"
#include "link/codec/JsonFields.h"
#include "platform/bus/Facade.h"
#include "platform/display/ArtLibrary.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "platform/tween/Tweens.h"
#include "support/ManualClock.h"
#include "support/NotificationRecorder.h"

namespace {

// An empty header skin is how a grid is told to have no header. The column title stays configured
// even then, so the headerless test can check that it is hidden. Rows get a chosen skin and
// notification names only when choosable.
kit::GridConfig config(bool withHeader = true, bool choosable = false) {
    kit::GridConfig c;
    c.headline = {{"Name", 100, ""}};
    c.cells = {{"Name", [] { return std::make_shared<kit::SkinOfLabel>(nullptr); }, 100}};
    c.cellOptions.backSkin = "TestGridRow";
    c.headerOptions.backSkin = withHeader ? "TestGridHeader" : "";
    if (choosable) {
        c.cellOptions.chosenSkin = QRgb(0xF16522);
        c.cellOptions.notificationToSend = "TestRowChosen";
        c.cellOptions.onDoubleClick = "TestRowDoubleClicked";
    }
    return c;
}

link::Json row(int id) {
    return {{"id", id}, {"Name", "row " + std::to_string(id)}};
}

// A grid at the stage's origin whose region shows five rows under its header, on the
// manual clock, driven by pointer events in stage coordinates (the grid's own, unscaled).
class GridTest : public ::testing::Test {
protected:
    GridTest() {
        // The facade is shared by the whole process. Resetting it before and after each test keeps
        // observers of one test from hearing the notifications of the next.
        platform::Facade::getInstance().reset();
        platform::art().addSymbol(
            "TestGridRow",
            R"(<svg xmlns="http://www.w3.org/2000/svg" width="400" height="50"><rect width="400" height="50" fill="#202020"/></svg>)");
        platform::art().addSymbol(
            "TestGridHeader",
            R"(<svg xmlns="http://www.w3.org/2000/svg" width="400" height="40"><rect width="400" height="40" fill="#101010"/></svg>)");
    }
    ~GridTest() override { platform::Facade::getInstance().reset(); }

    // The heights are read before resizeH because the region is sized as the header plus five
    // rows. Each call overwrites kRow, kHeader and kVisible, so in a test with two grids they
    // describe the latest one.
    std::shared_ptr<kit::Grid> make(int rows, kit::GridConfig c = config()) {
        auto grid = std::make_shared<kit::Grid>(kit::GridSettings{}, std::move(c));
        stage.addChild(grid);
        // The art's sizes, as the grid reads them.
        kRow = grid->rowHeight();
        kHeader = grid->headerHeight();
        kVisible = 5 * kRow;
        grid->resizeH(grid->headerHeight() + kVisible, grid->headerHeight() + kVisible);
        // Table ids start at 1 and positions at 0, so position 1 holds table id "2".
        for (int i = 0; i < rows; ++i) grid->addRowToEnd(row(i + 1));
        return grid;
    }
    // x stays at 100, inside the 400 wide row art, so only the vertical distance varies between
    // tests.
    void press(double y) {
        stage.pointerMove({100, y});
        stage.pointerDown({100, y});
    }
    void move(double y) { stage.pointerMove({100, y}); }
    void release(double y) { stage.pointerUp({100, y}); }
    void settle() { clock.advance(3000); }

    // Declared before the stage, so it is constructed first and destroyed after it.
    testing_support::ManualClock clock;
    platform::Stage stage{1920, 1080};
    double kRow = 0;
    double kHeader = 0;
    // The visible region holds five rows.
    double kVisible = 0;
};

TEST_F(GridTest, RowsDragOnlyWhileTheyOverflowTheRegion) {
    auto grid = make(5);
    EXPECT_FALSE(grid->isScrolling());
    press(200);
    move(150);
    release(150);
    settle();
    EXPECT_DOUBLE_EQ(grid->rowArea()->y(), kHeader);

    // Five rows fill the region exactly; the sixth gives one row of room. The 25 units moved below
    // stay inside that room, so the end stop does not disturb the result.
    grid->addRowToEnd(row(6));
    EXPECT_TRUE(grid->isScrolling());
    press(200);
    move(195);  // rows move five times as far as the pointer
    release(195);
    settle();
    EXPECT_DOUBLE_EQ(grid->rowArea()->y(), kHeader - 25);

    grid->removeAllRows();
    EXPECT_FALSE(grid->isScrolling());
    EXPECT_EQ(grid->rowArea()->numChildren(), 0);
}

struct FlickCase {
    const char* name;
    int heldMs;
    double pullRows;
    bool flick;
};

class GridFlickTest : public GridTest, public ::testing::WithParamInterface<FlickCase> {};

TEST_P(GridFlickTest, AQuickLongReleaseFlicksAndAnythingElseLetsTheDragFinish) {
    const FlickCase& c = GetParam();
    auto grid = make(1000);
    const double pull = c.pullRows * kRow;
    press(250);
    move(250 - pull);
    // The hold falls between the move and the release, so heldMs is the whole time from press to
    // release that is set against the threshold.
    clock.advance(c.heldMs);
    release(250 - pull);
    settle();
    // Without a flick the rows end where the drag sent them: a pull of 3 rows at a gain of 5 lands
    // 15 rows up. A thousand rows leave 995 rows of room, so the end stop plays no part.
    const double dragTarget = kHeader - pull * kit::Grid::DRAG_GAIN;
    if (c.flick)
        EXPECT_NE(grid->rowArea()->y(), dragTarget);
    else
        EXPECT_DOUBLE_EQ(grid->rowArea()->y(), dragTarget);
    EXPECT_FALSE(grid->isDragging());
}

// Both limits are strict: the hold must be shorter than the threshold and the pull longer than
// three rows, so one millisecond or 0.05 of a row decides the case.
INSTANTIATE_TEST_SUITE_P(
    Releases, GridFlickTest,
    ::testing::Values(FlickCase{"quickLongPull", 100, 4, true},
                      FlickCase{"justUnderTheThreshold", kit::Grid::FLICK_THRESHOLD_MS - 1, 4, true},
                      FlickCase{"heldForTheThreshold", kit::Grid::FLICK_THRESHOLD_MS, 4, false},
                      FlickCase{"pullOfExactlyThreeRows", 100, 3, false},
                      FlickCase{"pullJustOverThreeRows", 100, 3.05, true}),
    [](const ::testing::TestParamInfo<FlickCase>& info) { return std::string(info.param.name); });

TEST_F(GridTest, ADragPastTheEndStopsAtTheLastRowAndRaisesTheEventEachStepWhileSwitchedOn) {
    auto grid = make(6);
    grid->setScrollAtTheEndEvent(true);
    int raised = 0;
    grid->addEventListener(kit::Grid::SCROLL, this, [&](platform::Event&) { ++raised; });
    // Six rows leave one row of room, while a pull of 40 asks for 200 units, so the first move
    // already runs into the end.
    press(250);
    move(210);
    clock.advance(1000);
    // The last row stands at the region's bottom.
    EXPECT_DOUBLE_EQ(grid->rowArea()->y() + grid->rowsHeight(), kHeader + kVisible);
    EXPECT_EQ(raised, 1);
    move(200);
    EXPECT_EQ(raised, 2);
    // Switched off in the middle of the drag with the listener still attached: the next step past
    // the end must stay silent.
    grid->setScrollAtTheEndEvent(false);
    move(190);
    EXPECT_EQ(raised, 2);

    // Held beyond the end, the rows follow again only once the pointer is back past where they stopped.
    const double stopped = grid->rowArea()->y();
    // 205 leaves the rows still and 214 moves them, which brackets the 210 at which the first step
    // hit the end.
    move(205);
    clock.advance(1000);
    EXPECT_DOUBLE_EQ(grid->rowArea()->y(), stopped);
    move(214);
    clock.advance(1000);
    EXPECT_GT(grid->rowArea()->y(), stopped);
    release(214);
}

TEST_F(GridTest, AFlickDownWithTheFirstRowAtTheTopMovesNothingAndTheNextPressStartsAfresh) {
    auto grid = make(20);
    // A pull of 180 within 50 ms is a flick, since three rows of the 50 high art are 150, but the
    // rows already stand at the top. With nothing to animate, the drag must still be closed, hence
    // the checks of isDragging after the release and after the next press.
    press(100);
    move(280);
    clock.advance(50);
    release(280);
    settle();
    EXPECT_DOUBLE_EQ(grid->rowArea()->y(), kHeader);
    EXPECT_FALSE(grid->isDragging());
    press(200);
    EXPECT_TRUE(grid->isDragging());
    release(200);
}

TEST_F(GridTest, ARowAddedOnTopShowsAtOnceAndTheRowsBelowSlideOverTheTimeGiven) {
    auto grid = make(3);
    // Zero seconds places the rows without a slide, so the checks need no clock step.
    grid->addRow(row(10), 0);
    EXPECT_DOUBLE_EQ(grid->row(1)->y(), kRow);
    EXPECT_EQ(grid->row(0)->tableId(), "10");

    grid->addRow(row(11), 0.3);
    EXPECT_DOUBLE_EQ(grid->row(0)->y(), 0);
    EXPECT_DOUBLE_EQ(grid->row(1)->y(), 0);  // the old first row starts under the new one
    clock.advance(400);
    EXPECT_DOUBLE_EQ(grid->row(1)->y(), kRow);
    EXPECT_DOUBLE_EQ(grid->row(4)->y(), 4 * kRow);
    // id() is the row's position, renumbered after an insertion, while tableId() is the record's
    // own id: the row with table id 11 now has id 0.
    for (int i = 0; i < grid->offerAmount(); ++i) EXPECT_EQ(grid->row(i)->id(), i);
}

struct RemovalCase {
    const char* name;
    bool byTableId;
    double seconds;
};

class GridRemovalTest : public GridTest, public ::testing::WithParamInterface<RemovalCase> {};

// Rows 1..8; the third (table id 3) goes while the rows still slide down from a row added on top.
TEST_P(GridRemovalTest, TheRemovedRowStopsWhereItWasAndTheRowsAfterItMoveUpOnePlace) {
    const RemovalCase& c = GetParam();
    auto grid = make(7);
    // Table ids 0 to 7 now match the positions, so "3" and 3 name the same row in both removal
    // calls. That row is sliding from two rows down to three.
    grid->addRow(row(0), 0.3);
    clock.advance(100);
    // This copy of the shared pointer keeps the cell alive after its removal, so its place and its
    // tween can still be read.
    const std::shared_ptr<kit::GridCell> removed = grid->rows()[3];
    ASSERT_EQ(removed->tableId(), "3");
    const double stoppedAt = removed->y();
    // Makes sure that the removal meets a slide in progress. With the slide already over, a row
    // that failed to stop would go unnoticed.
    ASSERT_GT(stoppedAt, 2 * kRow);
    ASSERT_LT(stoppedAt, 3 * kRow);
    if (c.byTableId)
        grid->removeRowByTableId("3", c.seconds);
    else
        grid->removeRowById(3);
    settle();

    EXPECT_DOUBLE_EQ(removed->y(), stoppedAt);
    EXPECT_FALSE(platform::tweens().isTweening(removed.get()));
    ASSERT_EQ(grid->offerAmount(), 7);
    for (int i = 0; i < grid->offerAmount(); ++i) {
        // Positions before 3 keep their table ids and the later ones move up by one: position 3
        // shows 4 and position 6 shows 7.
        EXPECT_EQ(grid->row(i)->tableId(), QString::number(i < 3 ? i : i + 1)) << i;
        EXPECT_EQ(grid->row(i)->id(), i);
        EXPECT_DOUBLE_EQ(grid->row(i)->y(), i * kRow) << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Removals, GridRemovalTest,
                         ::testing::Values(RemovalCase{"byTableIdAtOnce", true, 0},
                                           RemovalCase{"byTableIdSliding", true, 0.3},
                                           RemovalCase{"byPosition", false, 0}),
                         [](const ::testing::TestParamInfo<RemovalCase>& info) {
                             return std::string(info.param.name);
                         });

struct KeyCase {
    const char* name;
    link::Json first;
    link::Json second;
};

class GridRowKeyTest : public GridTest, public ::testing::WithParamInterface<KeyCase> {};

// Under a top row with a small id, two rows whose ids are no small whole numbers: a redraw and a
// removal each find their own row by the id's text.
TEST_P(GridRowKeyTest, RowsAreFoundByTheTextOfTheirId) {
    const KeyCase& c = GetParam();
    auto grid = make(1);
    grid->addRowToEnd({{"id", c.first}, {"Name", "first"}});
    grid->addRowToEnd({{"id", c.second}, {"Name", "second"}});
    const QString firstKey = link::JsonFields::text(c.first);
    const QString secondKey = link::JsonFields::text(c.second);
    EXPECT_EQ(grid->row(1)->tableId(), firstKey);
    EXPECT_EQ(grid->row(2)->tableId(), secondKey);

    // The last row is the target, and all three names are checked, because a lookup that mistook
    // the id for another number could change a row above it.
    grid->invalidateRow({{"id", c.second}, {"Name", "changed"}});
    EXPECT_EQ(grid->row(0)->record()["Name"], "row 1");
    EXPECT_EQ(grid->row(1)->record()["Name"], "first");
    EXPECT_EQ(grid->row(2)->record()["Name"], "changed");

    grid->removeRowByTableId(firstKey, 0);
    ASSERT_EQ(grid->offerAmount(), 2);
    EXPECT_EQ(grid->row(0)->tableId(), "1");
    EXPECT_EQ(grid->row(1)->tableId(), secondKey);

    // A record without an id redraws nothing, an empty id removes nothing.
    grid->invalidateRow({{"Name", "none"}});
    grid->removeRowByTableId("", 0);
    EXPECT_EQ(grid->offerAmount(), 2);
    EXPECT_EQ(grid->row(0)->record()["Name"], "row 1");
}

INSTANTIATE_TEST_SUITE_P(
    Ids, GridRowKeyTest,
    ::testing::Values(KeyCase{"guids", "6f1c2a9e-0b3d-4c57-9a1e-2d4b8c7e5f10", "0d9e8f7a-6b5c-4d3e-2f1a-0b9c8d7e6f5a"},
                      KeyCase{"sixtyFourBitIds", std::int64_t{9007199254740993}, std::int64_t{9007199254740995}},
                      KeyCase{"idsPastThirtyTwoBits", std::int64_t{4294967296}, std::int64_t{4294967297}},
                      KeyCase{"negativeAndFractional", -7, 2.5},
                      KeyCase{"textAndZero", "T-17", 0}),
    [](const ::testing::TestParamInfo<KeyCase>& info) { return std::string(info.param.name); });

TEST_F(GridTest, EmptyingKeepsTheScrolledPlaceUntilTheOwnerResetsIt) {
    auto grid = make(30);
    // A pull of 50 moves the rows up by 250, well inside the 25 rows of room, so the place reached
    // is not the end stop.
    press(250);
    move(200);
    release(200);
    settle();
    const double scrolled = grid->rowArea()->y();
    ASSERT_LT(scrolled, kHeader);
    grid->removeAllRows();
    EXPECT_DOUBLE_EQ(grid->rowArea()->y(), scrolled);
    grid->resetScrollLocation();
    EXPECT_DOUBLE_EQ(grid->rowArea()->y(), kHeader);
}

TEST_F(GridTest, AnEmptyHeaderBackgroundGivesNoHeaderAlsoWhenScaled) {
    auto grid = make(2, config(false));
    EXPECT_DOUBLE_EQ(grid->headerHeight(), 0);
    grid->xScale(0.5);
    EXPECT_DOUBLE_EQ(grid->headerHeight(), 0);
    EXPECT_DOUBLE_EQ(grid->rowArea()->y(), 0);
    // Its titles would stand over the first row.
    ASSERT_FALSE(grid->header()->titles().empty());
    for (const auto& title : grid->header()->titles()) EXPECT_FALSE(title->visible());

    // This make() sets kHeader, 0 until now, to the titled grid's unscaled height, from which the
    // half below is taken.
    auto titled = make(2);
    titled->xScale(0.5);
    EXPECT_DOUBLE_EQ(titled->headerHeight(), kHeader * 0.5);
    for (const auto& title : titled->header()->titles()) EXPECT_TRUE(title->visible());
}

TEST_F(GridTest, TheWholeRowsShownUnscrolledStayTheSameOverRepeatedScales) {
    auto grid = make(2);
    grid->xScale(0.5);
    const int once = grid->unScrollableCellAmount();
    // The factor is absolute. If repeated calls multiplied, the rows would shrink again and the
    // count would grow past 10.
    grid->xScale(0.5);
    grid->xScale(0.5);
    EXPECT_EQ(grid->unScrollableCellAmount(), once);
    EXPECT_EQ(once, 10);  // a region of five rows over rows half as high
}

TEST_F(GridTest, ClicksOnChoosableRowsSendTheirNotificationsAndPlainRowsSendNone) {
    auto recorder = testing_support::NotificationRecorder::listen({"TestRowChosen", "TestRowDoubleClicked"});
    auto plain = make(3);
    const QPointF plainRow = plain->row(1)->getBounds(&stage).center();
    stage.pointerMove(plainRow);
    stage.pointerDown(plainRow);
    stage.pointerUp(plainRow);
    EXPECT_TRUE(recorder->received.empty());
    // Both grids stand at the stage's origin, so the first is taken off before the second gets its
    // taps.
    stage.removeChild(plain.get());

    auto grid = make(3, config(true, true));
    auto tap = [&](int position) {
        const QPointF at = grid->row(position)->getBounds(&stage).center();
        stage.pointerMove(at);
        stage.pointerDown(at);
        stage.pointerUp(at);
    };
    tap(1);
    ASSERT_EQ(recorder->names(), QStringList{"TestRowChosen"});
    EXPECT_EQ(recorder->body<kit::RowClick>(0).id, 1);
    EXPECT_EQ(recorder->body<kit::RowClick>(0).rowId, "2");
    EXPECT_TRUE(grid->row(1)->isChosen());
    EXPECT_EQ(grid->chosenPosition(), 1);

    recorder->received.clear();
    // The clock stands still from tap(1) on, so the first tap here also comes within the
    // double-click time, yet counts as single because it meets another row. The second tap sends
    // the choice again and then the double click.
    tap(2);  // the second tap on the row within the double-click time
    tap(2);
    EXPECT_EQ(recorder->names(), (QStringList{"TestRowChosen", "TestRowChosen", "TestRowDoubleClicked"}));
    EXPECT_FALSE(grid->row(1)->isChosen());

    // The chosen position no longer holds a row: a tap chooses and hides nothing else.
    grid->removeRowById(2);
    clock.advance(400);
    tap(0);
    EXPECT_EQ(grid->chosenPosition(), 0);
    EXPECT_TRUE(grid->row(0)->isChosen());
}

TEST_F(GridTest, OnlyTheRowsThatMeetTheRegionStandInTheRowArea) {
    auto grid = make(10000);
    EXPECT_LE(grid->rowArea()->numChildren(), 7);
    press(280);
    // Twenty steps of 10 units take the rows up 1000 in all. The clock step after each lets the
    // cells be exchanged along the way instead of in one jump.
    for (double y = 270; y >= 80; y -= 10) {
        move(y);
        clock.advance(100);
    }
    release(80);
    settle();
    ASSERT_LT(grid->rowArea()->y(), -500);
    const double top = kHeader;
    const double bottom = kHeader + kVisible;
    bool topCovered = false;
    for (int i = 0; i < grid->rowArea()->numChildren(); ++i) {
        // The cast is unchecked and relies on each child of the row area being a GridCell.
        const auto* cell = static_cast<const kit::GridCell*>(grid->rowArea()->getChildAt(i));
        const double y = grid->rowArea()->y() + cell->y();
        // One row of slack is allowed above and below the region; a cell further out should have
        // been taken from the row area.
        EXPECT_GT(y + kRow, top - kRow) << cell->id();
        EXPECT_LT(y, bottom + kRow) << cell->id();
        // Looks for a cell that spans the header's lower edge. None would mean a gap at the top of
        // the region.
        if (y <= top && y + kRow > top) topCovered = true;
    }
    EXPECT_TRUE(topCovered) << "rows at " << grid->rowArea()->y();
    EXPECT_LE(grid->rowArea()->numChildren(), 8);
}

}  // namespace
