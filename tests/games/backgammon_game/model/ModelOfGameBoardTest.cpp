/*
 * Exercises the board model as the holder of the turn: dice, move records, the shown places and
 * the virtual board kept beside them. Most tests set a position on a BoardTable, roll, and then
 * move, undo or hover, so that the model is reached through the same table operations as in play.
 * The shown places are the source from which the virtual board is rebuilt. Registration on the bus
 * matters too, because it ties the model to the shortcut calculator.
 */
#include <gtest/gtest.h>

#include "games/backgammon_game/calculations/CalculatorOfShortcutMoves.h"
#include "games/backgammon_game/support/BoardTable.h"

namespace {

using bg::ModelOfGameBoard;
using namespace bgtest;

TEST(ModelOfGameBoardTest, IsTheDiceCalculatorsTurnStateWhileRegistered) {
    BoardTable table;
    auto& calculator = bg::CalculatorOfShortcutMoves::instance();
    EXPECT_EQ(calculator.turnState(), table.board.get());
    table.roll(5, 2, 2);
    // The calculator reads the dice through the registered model and offers each die and their
    // sum: 5, 2 and 5 + 2 = 7.
    EXPECT_EQ(calculator.evaluateAmuntOfPlacesInAction(), (std::vector<int>{5, 2, 7}));
    EXPECT_EQ(table.board->userColor(), W);
    EXPECT_EQ(table.board->opponentColor(), B);
    // Removing the proxy must also clear the calculator's pointer, or it would go on reading a
    // board that has left the bus.
    BoardTable::bus().removeProxy(ModelOfGameBoard::NAME);
    EXPECT_EQ(calculator.turnState(), nullptr);
}

// Uses a bare model that is neither registered nor drawn. Setting a die unplayable has no effect
// on the getters, and place queries answer null or zero instead of failing.
TEST(ModelOfGameBoardTest, DiceAreAlwaysPlayable) {
    ModelOfGameBoard board;
    board.setIsAbleToPlayDice1(false);
    board.setIsAbleToPlayDice2(false);
    EXPECT_TRUE(board.isAbleToPlayDice1());
    EXPECT_TRUE(board.isAbleToPlayDice2());
    EXPECT_EQ(board.killedIndexForGeorgian(), 0);
    EXPECT_EQ(board.place(0), nullptr) << "no shown places before the board is drawn";
    EXPECT_EQ(board.shownCount(5), 0);
}

TEST(ModelOfGameBoardTest, ResetFreesCheckersAndDiceButKeepsTheTurn) {
    BoardTable table;
    table.setPosition({{4, 2, W}, {13, 1, W}});
    table.roll(3, 1, 2);
    table.board->setAmountOfMoves(1);
    // The record is added by hand, without a real move, so the test can tell that reset() leaves
    // the undo list alone.
    table.board->movesForUndo().push_back({7, 4, 1, true, {{4, 0}}, {}});
    table.board->setIsDice1Played(true);
    table.board->setIsDice2Played(true);
    // This reference is read again after reset(), so the checker object itself must survive. It
    // belongs to the virtual board, while the checker on 13 below belongs to the shown one;
    // reset() has to reach both.
    auto& killer = *table.board->virtualBoard().getCheckerPlaceOn(4).getChecker();
    killer.isHomeKiller = true;
    killer.index = 7;
    table.board->place(13)->getChecker()->checkerData().setIsAbleToPlay(false);

    table.board->reset();
    EXPECT_FALSE(killer.isHomeKiller);
    // The altered index 7 returns to 4, the place the checker stands on.
    EXPECT_EQ(killer.index, 4);
    EXPECT_TRUE(table.board->place(13)->getChecker()->checkerData().isAbleToPlay());
    EXPECT_FALSE(table.board->isDice1Played() || table.board->isDice2Played());
    EXPECT_EQ(table.board->killedIndexForGeorgian(), 20);
    EXPECT_EQ(table.board->amountOfMoves(), 1);
    EXPECT_EQ(table.board->dice1(), 3);
    EXPECT_EQ(table.board->movesForUndo().size(), 1u);
    EXPECT_EQ(table.board->place(4)->numCheckers(), 2);
}

TEST(ModelOfGameBoardTest, VirtualBoardIsRebuiltFromTheShownPlaces) {
    BoardTable table;
    table.setPosition({{4, 2, W}, {13, 1, B}, {27, 3, W}});
    // Puts five black checkers where the shown board has none, so the rebuild must empty stale
    // places, colour included, as well as fill the occupied ones.
    setBoard(table.board->virtualBoard(), {{1, 5, B}});
    table.board->resetVirtualBoard();
    const bg::CheckerBoard& v = table.board->virtualBoard();
    EXPECT_EQ(v.getCheckerPlaceOn(1).numCheckers(), 0);
    EXPECT_EQ(v.getCheckerPlaceOn(1).color(), 0u);
    EXPECT_EQ(v.getCheckerPlaceOn(4).numCheckers(), 2);
    EXPECT_EQ(v.getCheckerPlaceOn(4).color(), W);
    EXPECT_EQ(v.getCheckerPlaceOn(13).color(), B);
    EXPECT_EQ(v.getCheckerPlaceOn(27).numCheckers(), 3);
}

TEST(ModelOfGameBoardTest, EveryMoveNotesWhetherTheUserCouldBearOffBeforeIt) {
    BoardTable table;
    table.setPosition({{7, 1, W}, {5, 2, W}, {20, 2, B}});
    table.roll(2, 1, 2);
    table.move(7, 5);
    // The flag describes the position before the latest move. After 7/5 it is still false although
    // all white checkers are now within 1 to 6; the next move, 5/4, starts from that position and
    // turns it true.
    EXPECT_FALSE(table.board->isAbleToBearOff()) << "a checker stood on 7 before the move";
    table.move(5, 4);
    EXPECT_TRUE(table.board->isAbleToBearOff());
}

// The re-highlight that an undo asks for must judge the turn without the move taken back.
TEST(ModelOfGameBoardTest, ReHighlightDuringUndoNoLongerSeesTheUndoneMove) {
    BoardTable table;
    std::vector<size_t> seen;
    struct Probe : RecordingMediator {
        Probe(std::shared_ptr<ModelOfGameBoard> b, std::vector<size_t>& s)
            : RecordingMediator("probe", {bg::notes::CHECK_FOR_REHIGHLIGHTING}),
              board(std::move(b)),
              sizes(s) {}
        // The size is taken at the moment of delivery, because looking after undo() has returned
        // could not show whether the record was removed before or after the notification.
        void handleNotification(const platform::Notification&) override {
            sizes.push_back(board->movesForUndo().size());
        }
        std::shared_ptr<ModelOfGameBoard> board;
        std::vector<size_t>& sizes;
    };
    BoardTable::bus().registerMediator(std::make_shared<Probe>(table.board, seen));
    table.setPosition({{13, 2, W}, {20, 2, B}});
    table.roll(5, 3, 2);
    table.move(13, 8);
    table.undo();
    // One request follows the move with its record present, and one comes from the undo with the
    // record already gone.
    EXPECT_EQ(seen, (std::vector<size_t>{1, 0}));
}

TEST(ModelOfGameBoardTest, HoverOfACheckerOffThePointsOffersNothing) {
    BoardTable table;
    table.setPosition({{27, 2, W}, {13, 2, W}});
    // The checkers on 13 have room to move, for example 13 - 5 = 8, so the empty result comes from
    // hovering the tray.
    table.roll(5, 3, 2);
    table.hover(27);
    EXPECT_TRUE(table.board->placesToBeHighlighted().empty());
    EXPECT_TRUE(table.board->highlightLog().endsWith("returning"));
    EXPECT_TRUE(table.diagnostics.errors.isEmpty());
}

}  // namespace
