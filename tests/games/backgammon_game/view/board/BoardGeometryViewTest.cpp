#include <gtest/gtest.h>

#include <QColor>

#include "BoardScreen.h"
#include "games/backgammon_game/view/board/Dice.h"

// Where the board view draws a position: checker sprites on the places' geometry, stacks,
// bars and trays, the size the layout reads, and the pixels a player sees.
namespace {

using namespace bgtest;

constexpr double kLowerY = 800 - 34 - 70;  // first slot of places 1..12
constexpr double kUpperY = 36;             // first slot of places 13..24

TEST(ViewOfGameBoardGeometryTest, MeasuresTheArtAndSpansTheTrays) {
    BoardScreen screen;
    EXPECT_EQ(screen.view->boardSize(), QSizeF(998, 800));
    EXPECT_EQ(screen.view->checkerSize(), QSizeF(70, 70));
    EXPECT_EQ(screen.view->bornSize(), QSizeF(28, 66));
    EXPECT_EQ(screen.view->playBound(), QRectF(35, 35, 998 - 70, 800 - 67));
    EXPECT_EQ(screen.view->bornBound(), QRectF(35, 35, 998 + 475, 800 - 67));
    // The layout places the right field from this width: the tray strips end 505 px beyond the art.
    EXPECT_DOUBLE_EQ(screen.view->getBounds(screen.view.get()).right(), 998 + 505);
    EXPECT_EQ(screen.view->layoutSize(), QSizeF(998 + 505, 800));
    ASSERT_EQ(screen.board->places().size(), 28u);
    EXPECT_EQ(screen.place(27).checkerPlaceData().checkerPlaceBorder(), QRectF(998 + 15, 800 - 257, 490, 69));
    EXPECT_EQ(screen.root->numChildren(), 1) << "the measuring checker is taken off the root again";
}

TEST(ViewOfGameBoardGeometryTest, CheckersStandOnTheirPlacesSlots) {
    BoardScreen screen;
    screen.setPosition({{1, 2, W}, {12, 1, W}, {24, 2, B}, {13, 8, B}, {25, 2, W}, {0, 2, B}, {27, 3, W}});
    const double compressed = (400.0 - 3 - 36 - 70) / 7;  // an upper stack ends 3 short of the middle
    struct Case {
        int place;
        int k;
        double x;
        double y;
    };
    const Case cases[] = {
        {1, 0, 890.4, kLowerY},
        {1, 1, 890.4, kLowerY - 70},
        {12, 0, 35, kLowerY},
        {24, 0, 890.4, kUpperY},
        {24, 1, 890.4, kUpperY + 70},
        {13, 0, 35, kUpperY},
        {13, 7, 35, kUpperY + 7 * compressed},
        // Bars keep the newest checker nearest the middle, closed up to fit 2.25 checkers.
        {25, 1, 464, 400},
        {25, 0, 464, 400 + 17.5},
        {0, 1, 464, 329},
        {0, 0, 464, 329 - 17.5},
        // Trays line borne-off checkers up from the left.
        {27, 0, 998 + 20, 543},
        {27, 2, 998 + 20 + 2 * 30, 543},
    };
    for (const Case& c : cases) {
        const bg::ViewOfChecker& checker = screen.checkerAt(c.place, c.k);
        EXPECT_NEAR(checker.x(), c.x, 0.01) << "place " << c.place << " slot " << c.k;
        EXPECT_NEAR(checker.y(), c.y, 0.01) << "place " << c.place << " slot " << c.k;
        EXPECT_EQ(checker.checkerData().currentCoordinates(), QPointF(checker.x(), checker.y()));
        EXPECT_EQ(checker.checkerData().placeIndex(), c.place);
    }
    EXPECT_TRUE(screen.checkerAt(27, 0).isBeared());
    EXPECT_FALSE(screen.checkerAt(1, 0).isBeared());
    EXPECT_EQ(screen.board->virtualBoard().getCheckerPlaceOn(13).numCheckers(), 8);
    EXPECT_EQ(screen.board->virtualBoard().getCheckerPlaceOn(13).color(), B);
}

TEST(ViewOfGameBoardGeometryTest, FifteenBorneOffCheckersLineUpOnTheTray) {
    BoardScreen screen;
    screen.setPosition({{27, 15, W}, {26, 15, B}});
    for (int k = 0; k < 15; ++k) {
        EXPECT_NEAR(screen.checkerAt(27, k).x(), 998 + 20 + k * (28 + 2), 0.01);
        EXPECT_NEAR(screen.checkerAt(26, k).y(), 189, 0.01);
    }
    const double lastRight = screen.checkerAt(27, 14).x() + 28;
    EXPECT_LE(lastRight, 998 + 15 + 490) << "all fifteen fit in the tray strip";
}

TEST(ViewOfGameBoardGeometryTest, RedrawingReplacesEveryOldSpriteEvenMidAnimation) {
    BoardScreen screen;
    screen.setPosition({{24, 2, W}, {13, 5, W}, {1, 2, B}});
    EXPECT_EQ(screen.checkerSprites(), 9);
    screen.view->makeAMove(24, 20);  // still animating when the next position arrives
    screen.bus().sendNotification(bg::notes::UPDATE_INFO, BoardScreen::layoutOf({{6, 5, W}, {19, 1, B}}));
    screen.settle();
    EXPECT_EQ(screen.checkerSprites(), 6);
    EXPECT_EQ(screen.counts({24, 13, 1, 6, 19}), "24=0 13=0 1=0 6=5 19=1");
    EXPECT_EQ(screen.board->virtualBoard().getCheckerPlaceOn(24).numCheckers(), 0);
}

TEST(ViewOfGameBoardGeometryTest, MalformedPlaceTextsDrawEmptyPlaces) {
    BoardScreen screen;
    QStringList layout = BoardScreen::layoutOf({{6, 5, W}});
    layout[8] = "three:1";
    layout[9] = "99:2";
    layout[10] = "2:7";
    layout.removeLast();  // 27 places only
    screen.bus().sendNotification(bg::notes::RESTORE_BOARD_STATE, layout);
    EXPECT_EQ(screen.counts({6, 8, 9, 10, 27}), "6=5 8=0 9=0 10=0 27=0");
    EXPECT_EQ(screen.checkerSprites(), 5);
}

// What a player sees: pixels of the rendered stage at the places the geometry puts checkers.
TEST(ViewOfGameBoardGeometryTest, RenderedCheckersShowWhereTheGeometryPutsThem) {
    BoardScreen screen;
    screen.setPosition({{6, 5, W}, {19, 5, B}, {27, 2, W}});
    const QImage image = screen.stage.renderToImage();
    const auto lightness = [&](QPointF p) { return QColor(image.pixel(p.toPoint())).lightness(); };
    EXPECT_GT(lightness(screen.centreOf(screen.checkerAt(6, 0))), 180);
    EXPECT_GT(lightness(screen.centreOf(screen.checkerAt(6, 4))), 180);
    EXPECT_LT(lightness(screen.centreOf(screen.checkerAt(19, 0))), 80);
    // A borne-off checker is a narrow slab on the tray.
    const bg::ViewOfChecker& off = screen.checkerAt(27, 1);
    EXPECT_GT(lightness(screen.onStage(QPointF(off.x() + 14, off.y() + 33))), 180);
    // An empty point shows the board, not a checker.
    const QPointF emptyPoint = screen.onStage(QPointF(35 + 35, kLowerY + 35));
    EXPECT_LT(lightness(emptyPoint), 180);
}

TEST(ViewOfGameBoardGeometryTest, DoublingCubeLabelStandsBesideTheBoardsMiddle) {
    BoardScreen screen;
    const platform::TextField& label = screen.view->doublingCubeLabel();
    EXPECT_EQ(label.text(), "1");
    EXPECT_DOUBLE_EQ(label.x(), 998 - 73 - 23);
    EXPECT_NEAR(label.y() + label.height() / 2, 400 + 1, 0.01);
    EXPECT_TRUE(label.stage()) << "the label is on the board, where a player sees it";
}

}  // namespace
