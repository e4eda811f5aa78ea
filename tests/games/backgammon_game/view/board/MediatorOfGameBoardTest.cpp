/*
 * Sends notifications over the board's bus, with model, view and mediator joined by BoardScreen,
 * and reads the outcome from the view's checkers, cube label and markers. A case sets up a
 * position or a model value, sends a name with its body and compares. Bodies of an unexpected type
 * must end in a default or in no change. Highlighting takes its entries from a list in the model
 * instead of the body, and lights the tray through a further notification, which the recorder
 * sees.
 */
#include <gtest/gtest.h>

#include "BoardScreen.h"
#include "games/backgammon_game/controller/MoveBody.h"

// The board mediator: what it hears, in which order, and how each body reaches the view.
namespace {

using namespace bgtest;

TEST(MediatorOfGameBoardTest, HearsTheBoardNamesInItsOrderAndHandsOutItsView) {
    BoardScreen screen;
    // Literal strings are compared in order, so changing a constant's text, adding an interest or
    // moving one makes this fail.
    EXPECT_EQ(screen.mediator->listNotificationInterests(),
              (QStringList{
                  "GameBoardViewRollButtonClicked", "BGGameControllerOfGameUpdateInfo",
                  "BGGameMediatorOfGameBoardHighlightMove", "BGGameMediatorOfGameBoardUnHighlightMove",
                  "BGGameMediatorOfGameBoardMakeAMove", "BGGameMediatorOfGameBoardMakeAMoveDrag",
                  "BGGameMediatorOfGameBoardChangeCheckersAlphas", "BGGameMediatorOfGameBoardDrowDices",
                  "BGGameMediatorOfGameBoardDrawDicesFirstRoll", "BGGameMediatorOfGameBoardChangeDiceAlpha",
                  "BGGameMediatorOfGameBoardRestoreBoardState", "BGGameMediatorOfGameBoardUpdateDoublingCube",
                  "BGGameMediatorOfGameBoardRemoveDices", "BGGameMediatorOfGameBoardCheckForReHighlighting",
                  "BGGameMediatorOfGameBoardCheckForAutoRollHighlight",
                  "BGGameMediatorOfGameBoardChangeBoardView"}));
    EXPECT_EQ(screen.mediator->viewAs<bg::ViewOfGameBoard>(), screen.view.get());
    EXPECT_EQ(screen.mediator->name(), "BGGameMediatorOfGameBoard");
}

TEST(MediatorOfGameBoardTest, UpdateInfoAndRestoreDrawTheSamePosition) {
    // layoutOf turns entries of place, count and colour into the string list that both names take
    // as their body.
    const QStringList layout = BoardScreen::layoutOf({{24, 2, W}, {13, 5, W}, {1, 2, B}, {12, 5, B}});
    QStringList drawn;
    for (const QString& name : {bg::notes::UPDATE_INFO, bg::notes::RESTORE_BOARD_STATE}) {
        // A fresh screen for each name keeps the first drawing from helping the second one pass.
        BoardScreen screen;
        screen.bus().sendNotification(name, layout);
        screen.settle();
        QStringList spots;
        // A fully drawn layout gives 2 + 5 + 2 + 5 = 14 entries. Each holds place and coordinates,
        // so the two names must agree on stacking as well as on counts.
        for (int p : {24, 13, 1, 12})
            for (int k = 0; k < screen.place(p).numCheckers(); ++k)
                spots << QString("%1:%2,%3")
                             .arg(p)
                             .arg(screen.checkerAt(p, k).x())
                             .arg(screen.checkerAt(p, k).y());
        drawn << spots.join(' ');
    }
    EXPECT_EQ(drawn[0], drawn[1]);
    // Two boards that drew nothing would also be equal.
    EXPECT_FALSE(drawn[0].isEmpty());
}

TEST(MediatorOfGameBoardTest, CubeBodiesThatAreNotIntegersCountAsZero) {
    BoardScreen screen;
    screen.bus().sendNotification(bg::notes::UPDATE_DOUBLING_CUBE, 4);
    EXPECT_EQ(screen.view->doublingCubeLabel().text(), "4");
    // The label already shows 4, so the 0 has to come from this body and not from a label that was
    // never set.
    screen.bus().sendNotification(bg::notes::UPDATE_DOUBLING_CUBE, QStringLiteral("eight"));
    EXPECT_EQ(screen.view->doublingCubeLabel().text(), "0");
}

TEST(MediatorOfGameBoardTest, BodiesOfTheWrongShapeChangeNothing) {
    BoardScreen screen;
    screen.setPosition({{13, 2, W}});
    // A lone string stands where a string list is expected, and on the next line a number where a
    // MoveBody is.
    screen.bus().sendNotification(bg::notes::RESTORE_BOARD_STATE, QStringLiteral("W-0:15/B-25:1"));
    screen.bus().sendNotification(bg::notes::BOARD_MAKE_A_MOVE, 13);
    screen.bus().sendNotification(bg::notes::BOARD_MAKE_A_MOVE, bg::MoveBody{3, 1, {}, {}});  // empty place
    // The source is valid but there is no place 40. The move must be dropped as a whole, with both
    // checkers still on 13.
    screen.bus().sendNotification(bg::notes::BOARD_MAKE_A_MOVE, bg::MoveBody{13, 40, {}, {}});
    screen.settle();
    EXPECT_EQ(screen.counts({13}), "13=2");
    EXPECT_EQ(screen.checkerSprites(), 2);
}

TEST(MediatorOfGameBoardTest, ChangeBoardViewGivesEveryCheckerThePlayBoundAgain) {
    BoardScreen screen;
    screen.setPosition({{13, 2, W}, {1, 1, B}});
    // setPosition leaves the checkers with the born bound, so the later checks can only pass if
    // the change of game type replaced it, for both colours.
    EXPECT_EQ(screen.topOf(13).currentBound(), screen.view->bornBound());
    screen.game->setGameType(1);  // the model announces the change
    EXPECT_EQ(screen.topOf(13).currentBound(), screen.view->playBound());
    EXPECT_EQ(screen.topOf(1).currentBound(), screen.view->playBound());
}

TEST(MediatorOfGameBoardTest, ReHighlightingFollowsTheHoveredChecker) {
    BoardScreen screen;
    screen.setPosition({{13, 2, W}, {19, 3, B}});
    screen.roll(5, 3, 2);
    screen.moveTo(screen.centreOf(screen.topOf(13)));
    // One marker for each die and one for both dice together.
    ASSERT_EQ(screen.view->markerCount(), 3);
    // Moves left: asked again even with the pointer elsewhere.
    screen.moveTo(screen.onStage(QPointF(500, 400)));
    // The pointer has left the checker, so the hovered checker is put into the model by hand; with
    // moves left, that value decides what is highlighted again.
    screen.board->setHoveredChecker(screen.topOf(13).asCheckerView());
    screen.bus().sendNotification(bg::notes::CHECK_FOR_REHIGHLIGHTING);
    // Each target reads as place and distance from 13: 13 - 5 = 8, 13 - 3 = 10 and 13 - 8 = 5.
    EXPECT_EQ(screen.targets(), "8:5,10:3,5:8");
    // No move left and the pointer away: only cleared.
    screen.board->setAmountOfMoves(0);
    screen.bus().sendNotification(bg::notes::CHECK_FOR_REHIGHLIGHTING);
    EXPECT_EQ(screen.view->markerCount(), 0);
    EXPECT_TRUE(screen.recorder->names().contains(bg::notes::UNHIGHLIGHT_BEAR_PLACE));
}

}  // namespace

namespace {

using namespace bgtest;

TEST(MediatorOfGameBoardMarkersTest, TrayEntriesGlowTheTrayOnceEachAndDrawNoMarker) {
    BoardScreen screen;
    // Place 27 is listed twice, so two tray notifications are due, while place 4 alone gets a
    // marker on the board.
    screen.board->placesToBeHighlighted() = {{27, "BGGameGameBoardControllerBorn", 6, 6},
                                             {4, "BGGameGameBoardControllerMove", 2, 6},
                                             {27, "BGGameGameBoardControllerBorn", 8, 6}};
    screen.bus().sendNotification(bg::notes::HIGHLIGHT_MOVE);
    EXPECT_EQ(screen.recorder->names().count(bg::notes::HIGHLIGHT_BEAR_PLACE), 2);
    ASSERT_EQ(screen.view->markerCount(), 1);
    // (12 - 4) * 72.4 is 579.2 and 35 + 59 + 5 is 99, so the marker for place 4 belongs at x
    // 678.2.
    EXPECT_NEAR(screen.markerPositions()[0].x(), (12 - 4) * 72.4 + 35 + 59 + 5, 0.01);
    // Shown again for a shorter list: the markers of the last one go.
    screen.board->placesToBeHighlighted() = {};
    screen.bus().sendNotification(bg::notes::HIGHLIGHT_MOVE);
    EXPECT_EQ(screen.view->markerCount(), 0);
    EXPECT_EQ(screen.checkerSprites(), 0);
}

}  // namespace
