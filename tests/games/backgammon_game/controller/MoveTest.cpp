/*
 * Drives a backgammon board through its play commands and compares the board, the messages it
 * sends and its undo records with exact expected values. Tests of the user's moves place the
 * checkers, then set two dice and a number of steps, and only then move or undo; replayed steps
 * need no roll. The user's checkers run from high places to low, a hit sends them to 25 and the
 * opponent's to 0, and the trays are 27 for the user and 26 for the opponent. A recorder keeps
 * outgoing messages in order, so some tests empty it before the action they examine. A snapshot
 * packs the state into one string, so equal snapshots mean that nothing it covers has changed.
 */
#include <gtest/gtest.h>

#include "games/backgammon_game/calculations/DataStringParser.h"
#include "games/backgammon_game/controller/ControllerOfGameBoard.h"
#include "games/backgammon_game/controller/PipsBody.h"
#include "games/backgammon_game/support/BoardTable.h"

// The user's moves, their undo, and the replayed steps of the opponent and of a watched player.
namespace {

using bg::ControllerOfGameBoard;
using bg::MoveBody;
using namespace bgtest;

// Cutting the first sixteen characters gives the short form in which table.buttons() lists names,
// so this value can stand beside literals such as RightFieldEnableAccept.
const QString kAccept = bg::notes::BUTTONS_ACCEPT_CLICKED.mid(16);

// One request covers both dice: 13 to 5 is 8 = 5 + 3, touching down on 8 and then on 5, with a
// black blot on each. It has to leave a single undo record holding both hits, so that one undo
// takes back the whole move.
TEST(ControllerOfGameBoardMoveTest, SumHitsTwiceInStepOrderAndUndoPutsAllBack) {
    BoardTable table;
    table.setPosition({{13, 2, W}, {6, 3, W}, {8, 1, B}, {5, 1, B}, {19, 3, B}});
    table.roll(5, 3, 2);
    const QString before = table.snapshot();

    table.move(13, 5);
    // The hit checkers leave for 0 before the mover lands, so two colours never share place 5. The
    // undo further down runs the other way round: the mover returns to 13 first, and then the hit
    // checkers come back to 8 and 5.
    EXPECT_EQ(table.boardMoves(), (QStringList{"8/0", "5/0", "13/5c1"}));
    ASSERT_EQ(table.board->movesForUndo().size(), 1u);
    const bg::MoveRecord& record = table.board->movesForUndo().front();
    EXPECT_EQ(record.startingIndex, 13);
    EXPECT_EQ(record.endingIndex, 5);
    EXPECT_EQ(record.amountOfMovesPlayed, 2);
    EXPECT_TRUE(record.killed);
    ASSERT_EQ(record.killedIndexes.size(), 2u);
    EXPECT_EQ(record.killedIndexes[0].startingIndex, 8);
    EXPECT_EQ(record.killedIndexes[1].startingIndex, 5);
    // A place reads as count:colour, given twice, so 0=2:2 is two black checkers on the bar. The
    // user's pips are 3*6 + 13 + 5 = 36. The opponent counts 25 minus the place, which makes 2*25
    // + 3*6 = 68 with the two on the bar.
    EXPECT_EQ(table.snapshot().toStdString(),
              "0=2:2/2:2 5=1:1/1:1K 6=3:1/3:1 13=1:1/1:1 19=3:2/3:2 steps=0 played=11 pips=36/68 undo=1");
    EXPECT_EQ(table.buttons(), (QStringList{"RightFieldEnableUndo", "RightFieldEnableAccept"}));

    table.recorder->received.clear();
    table.undo();
    EXPECT_EQ(table.boardMoves(), (QStringList{"5/13c1", "0/8c1", "0/5c1"}));
    EXPECT_EQ(table.snapshot(), before);
}

// The hit on 4 sets isHomeKiller on the white checker. The flag belongs to the checker and not to
// the place, so it has to follow the later step to 3 and come back with it. Only undoing the hit
// itself may clear it.
TEST(ControllerOfGameBoardMoveTest, GeorgianHomeHitMarksTheKillerUntilUndone) {
    BoardTable table(1);
    table.setPosition({{7, 2, W}, {13, 2, W}, {4, 1, B}, {20, 2, B}});
    table.roll(3, 1, 2);
    const QString start = table.snapshot();
    table.move(7, 4);
    const auto topOf = [&](int p) { return table.board->virtualBoard().getCheckerPlaceOn(p).getChecker(); };
    ASSERT_TRUE(topOf(4));
    EXPECT_TRUE(topOf(4)->isHomeKiller);
    EXPECT_EQ(topOf(4)->color, W);
    const QString afterHit = table.snapshot();

    table.move(4, 3);
    EXPECT_TRUE(topOf(3)->isHomeKiller) << "the flag travels with the checker";
    table.undo();
    EXPECT_TRUE(topOf(4)->isHomeKiller) << "the move before still hit at home";
    EXPECT_EQ(table.snapshot(), afterHit);
    table.undo();
    EXPECT_FALSE(topOf(7)->isHomeKiller);
    EXPECT_EQ(table.snapshot(), start);
}

// Each undo must give back the die its own move used. The 2 plays 3 to 1 and the 6 then bears off
// from 3, so one undo frees the second die while the first stays played.
TEST(ControllerOfGameBoardMoveTest, UndoOfTheLaterDieFreesOnlyThatDie) {
    BoardTable table;
    table.setPosition({{1, 2, W}, {2, 1, W}, {3, 2, W}, {27, 10, W}, {24, 15, B}});
    table.roll(2, 6, 2);
    table.move(3, 1);
    EXPECT_TRUE(table.board->isDice1Played());
    EXPECT_FALSE(table.board->isDice2Played());
    // The 6 is larger than needed, 3 - 6 = -3, and is allowed because no white checker stands
    // above 3. The checker itself lands in the tray at 27; only the record keeps -3, which
    // preserves the distance of 6.
    table.move(3, -3);
    EXPECT_EQ(table.board->place(27)->numCheckers(), 11);
    EXPECT_EQ(table.board->movesForUndo().back().endingIndex, -3) << "a bear-off keeps the requested end";
    EXPECT_TRUE(table.board->isDice1Played() && table.board->isDice2Played());
    table.undo();
    EXPECT_TRUE(table.board->isDice1Played());
    EXPECT_FALSE(table.board->isDice2Played());
    EXPECT_EQ(table.board->amountOfMoves(), 1);
    EXPECT_EQ(table.board->place(3)->numCheckers(), 1);
    // The way back starts at the tray, where the checker really lies, and not at the recorded end
    // of -3.
    EXPECT_EQ(table.boardMoves().back(), "27/3c1");
}

TEST(ControllerOfGameBoardMoveTest, LastStepAcceptsAtOnceOnlyWithAutoConfirm) {
    for (const bool autoConfirm : {false, true}) {
        SCOPED_TRACE(autoConfirm ? "auto-confirm" : "manual");
        BoardTable table;
        // The manual case relies on a new game starting with auto-confirm off, which is why each
        // pass builds its own table.
        if (autoConfirm) table.game->currentUser()->changeAutoConfirmStatus();
        table.setPosition({{13, 2, W}, {19, 2, B}});
        table.roll(5, 3, 2);
        table.move(13, 8);
        // One of two steps is still open here, so the move can be undone but not yet accepted.
        EXPECT_EQ(table.buttons(), (QStringList{"RightFieldEnableUndo", "RightFieldDisableAccept"}));
        table.recorder->received.clear();
        table.move(8, 5);
        EXPECT_EQ(table.buttons(),
                  (QStringList{"RightFieldEnableUndo", autoConfirm ? kAccept : "RightFieldEnableAccept"}));
        // The accept runs before the re-highlight and the pip counts.
        const QStringList names = table.recorder->names();
        EXPECT_EQ(names.mid(names.size() - 3), (QStringList{bg::notes::CHECK_FOR_REHIGHLIGHTING,
                                                            bg::notes::UPDATE_PIPS, bg::notes::UPDATE_PIPS}));
    }
}

// With 14 checkers in the tray the move 1 to 0 brings in the fifteenth, so the turn can be
// accepted although three of the four steps are unused.
TEST(ControllerOfGameBoardMoveTest, FifteenthBorneOffEnablesAcceptWithStepsLeft) {
    BoardTable table;
    table.setPosition({{1, 1, W}, {27, 14, W}, {24, 2, B}});
    table.roll(1, 1, 4);
    table.move(1, 0);
    EXPECT_EQ(table.board->amountOfMoves(), 3);
    // Message order matters: the steps still left first disable accept, then the finished bear-off
    // enables it, and the later message decides what the button shows.
    EXPECT_EQ(table.buttons(),
              (QStringList{"RightFieldEnableUndo", "RightFieldDisableAccept", "RightFieldEnableAccept"}));
}

TEST(ControllerOfGameBoardMoveTest, DoublesMarkTheDiceStepByStep) {
    BoardTable table;
    table.setPosition({{24, 5, W}, {1, 2, B}});
    table.roll(4, 4, 4);
    // On doubles each die flag stands for two steps: the first is set after step two and the
    // second after step four. After one or three steps the flags look the same as before that
    // step, so only the step count tells them apart.
    const std::pair<bool, bool> expected[] = {{false, false}, {true, false}, {true, false}, {true, true}};
    int from = 24;
    for (const auto& [d1, d2] : expected) {
        const auto die = ControllerOfGameBoard::dieForClick(*table.board, from);
        ASSERT_EQ(die, 4);
        table.move(from, from - *die);
        from -= 4;
        // The value printed on failure is the place the checker has just reached, because from was
        // already lowered by 4.
        EXPECT_EQ(table.board->isDice1Played(), d1) << from;
        EXPECT_EQ(table.board->isDice2Played(), d2) << from;
    }
    EXPECT_EQ(table.board->amountOfMoves(), 0);
    EXPECT_FALSE(ControllerOfGameBoard::dieForClick(*table.board, 13)) << "a click sends nothing";
    EXPECT_EQ(table.diagnostics.lines.filter("AmountOfMovesUpdate:"),
              (QStringList{"message AmountOfMovesUpdate:4-1=3", "message AmountOfMovesUpdate:3-1=2",
                           "message AmountOfMovesUpdate:2-1=1", "message AmountOfMovesUpdate:1-1=0"}));
}

TEST(ControllerOfGameBoardMoveTest, ClickPlaysTheLargerDieWhenItCan) {
    BoardTable table;
    table.setPosition({{13, 2, W}, {7, 2, B}});
    table.roll(2, 6, 2);
    EXPECT_EQ(ControllerOfGameBoard::dieForClick(*table.board, 13), 2) << "the 6 is blocked";
    EXPECT_EQ(ControllerOfGameBoard::dieForClick(*table.board, 13, true), 2);
    // Setting a new position keeps the roll of 2 and 6. With black gone from 7, 13 - 6 is open, so
    // the larger die now wins a normal click.
    table.setPosition({{13, 2, W}});
    EXPECT_EQ(ControllerOfGameBoard::dieForClick(*table.board, 13), 6);
    EXPECT_EQ(ControllerOfGameBoard::dieForClick(*table.board, 13, true), 2)
        << "right click prefers the smaller";
    // A die already played drops out of the choice, and the click falls back to the other one
    // whatever its size.
    table.board->setIsDice2Played(true);
    EXPECT_EQ(ControllerOfGameBoard::dieForClick(*table.board, 13), 2);
    table.board->setIsDice2Played(false);
    table.board->setIsDice1Played(true);
    EXPECT_EQ(ControllerOfGameBoard::dieForClick(*table.board, 13), 6);
}

TEST(ControllerOfGameBoardMoveTest, TwoStepsWithOneLeftGoesBelowZeroUntilUndone) {
    BoardTable table;
    table.setPosition({{13, 2, W}, {19, 2, B}});
    table.roll(5, 3, 1);
    table.move(13, 5);
    // The sum counts as two steps, so one step left becomes 1 - 2 = -1. Accept stays disabled at
    // that count, further moves are refused, and the undo adds the two steps back to reach 1.
    EXPECT_EQ(table.board->amountOfMoves(), -1);
    EXPECT_TRUE(table.board->isDice1Played() && table.board->isDice2Played());
    EXPECT_EQ(table.buttons(), (QStringList{"RightFieldEnableUndo", "RightFieldDisableAccept"}));
    const QString stuck = table.snapshot();
    table.recorder->received.clear();
    table.move(13, 8);
    EXPECT_EQ(table.snapshot(), stuck) << "no step is left to play";
    EXPECT_TRUE(table.recorder->received.empty());
    table.undo();
    EXPECT_EQ(table.board->amountOfMoves(), 1);
    EXPECT_FALSE(table.board->isDice1Played() || table.board->isDice2Played());
    EXPECT_EQ(table.buttons().back(), "RightFieldDisableUndo");
}

TEST(ControllerOfGameBoardMoveTest, RefusedRequestsChangeNothingAndSendNothing) {
    BoardTable table;
    table.setPosition({{13, 2, W}, {8, 2, B}});
    table.roll(5, 3, 2);
    const QString before = table.snapshot();
    // Blocked, an empty start, an opposing checker's place, outside the board, no distance, no
    // distance of the roll.
    const std::pair<int, int> refused[] = {{13, 8}, {12, 7}, {8, 5}, {30, 25}, {-4, -9}, {13, 13}, {13, 12}};
    for (const auto& [from, to] : refused) table.move(from, to);
    // Nothing has been played, so the undo list is empty and the request has to pass without
    // effect.
    table.undo();
    // 13 to 10 is a playable 3, so only the count of zero can refuse it. The count goes back to 2
    // afterwards because the snapshot includes it.
    table.board->setAmountOfMoves(0);
    table.move(13, 10);
    table.board->setAmountOfMoves(2);
    EXPECT_EQ(table.snapshot(), before);
    EXPECT_TRUE(table.recorder->received.empty());
    EXPECT_TRUE(BoardTable::bus().hasCommand(bg::notes::MAKE_A_MOVE)) << "the move command stays registered";
}

// Whatever asks for it, no checker but one from the bar moves while the user has one there.
TEST(ControllerOfGameBoardMoveTest, WhileACheckerWaitsOnTheBarOnlyItMoves) {
    for (const unsigned variant : {1u, 2u}) {
        SCOPED_TRACE(variant);
        BoardTable table(variant, W);
        table.setPosition({{25, 1, W}, {13, 2, W}, {8, 2, B}});
        table.roll(5, 3, 2);
        const QString before = table.snapshot();
        table.move(13, 10);
        // Without the checker on 25 this sum would be open: 13 - 5 = 8 is blocked, but 13 - 3 = 10
        // and 10 - 5 = 5 are free. The bar has to stop sums as well as single dice.
        table.move(13, 5);
        EXPECT_EQ(table.snapshot().toStdString(), before.toStdString());
        EXPECT_TRUE(table.recorder->received.empty());
        table.move(25, 20);
        table.move(13, 10);
        EXPECT_EQ(table.board->movesForUndo().size(), 2u) << "once the bar is empty the others play";
    }
}

// Both sides start with 167: 2*24 + 5*13 + 3*8 + 5*6, the opponent's places being counted as 25
// minus the place. A 5 brings the user to 162, and the message for the user comes before the
// opponent's.
TEST(ControllerOfGameBoardMoveTest, PipCountsAfterAMove) {
    BoardTable table;
    table.setPosition(
        {{24, 2, W}, {13, 5, W}, {8, 3, W}, {6, 5, W}, {1, 2, B}, {12, 5, B}, {17, 3, B}, {19, 5, B}});
    EXPECT_EQ(table.game->currentUser()->PIPS(), 167);
    EXPECT_EQ(table.game->opponentUser()->PIPS(), 167);
    table.roll(5, 3, 2);
    table.move(13, 8);
    std::vector<bg::PipsBody> pips;
    for (const auto& [name, body] : table.recorder->received) {
        if (name == bg::notes::UPDATE_PIPS) pips.push_back(std::any_cast<bg::PipsBody>(body));
    }
    EXPECT_EQ(pips, (std::vector<bg::PipsBody>{{true, 162}, {false, 167}}));
}

TEST(ControllerOfGameBoardMoveTest, LongGameCountsOnlyTheUsersPips) {
    BoardTable table(3);
    table.setPosition({{24, 15, W}, {12, 15, B}});
    // The opponent's total is put in by hand and has to survive the move as it is, while the
    // user's falls by the 6 played, from 360 to 354.
    table.game->opponentUser()->setPIPS(360);
    table.roll(6, 5, 2);
    table.move(24, 18);
    EXPECT_EQ(table.game->currentUser()->PIPS(), 14 * 24 + 18);
    EXPECT_EQ(table.game->opponentUser()->PIPS(), 360);
}

TEST(ControllerOfGameBoardMoveTest, PipCountsNeedTheShownBoard) {
    BoardTable table;
    table.setPosition({{13, 2, W}});
    table.roll(5, 3, 2);
    // Taking away the shown places leaves only the virtual board. The move is still carried out
    // there, but the pip count stops with a logged error and sends no totals.
    table.board->setPlaces({});
    table.move(13, 8);
    EXPECT_EQ(table.board->virtualBoard().getCheckerPlaceOn(8).numCheckers(), 1)
        << "the virtual board still moves";
    EXPECT_EQ(table.diagnostics.errors, QStringList{"ControllerOfgameBoard 457"});
    EXPECT_FALSE(table.recorder->names().contains(bg::notes::UPDATE_PIPS));
}

TEST(ControllerOfGameBoardMoveTest, DropPlaysTheFirstEntryUnderThePointer) {
    BoardTable table;
    table.setPosition({{1, 3, W}, {2, 2, W}, {27, 10, W}, {24, 2, B}});
    table.roll(5, 3, 2);
    table.hover(2);
    // An entry reads place:distance. Either die bears off from 2, since nothing stands higher, so
    // both entries share the tray and a drop there matches two of them.
    ASSERT_EQ(table.targets(), "27:5,27:3");
    EXPECT_FALSE(ControllerOfGameBoard::moveForDrop(*table.board, 2, {500, 500})) << "off every target";
    const auto drop = ControllerOfGameBoard::moveForDrop(*table.board, 2, {1100, 570});
    ASSERT_TRUE(drop);
    EXPECT_EQ(drop->startingIndex, 2);
    // The first entry wins, so the end is 2 - 5 = -3. That end carries the distance of 5 and so
    // marks the first die as played, where -1 would have meant the 3.
    EXPECT_EQ(drop->endingIndex, -3);
    EXPECT_EQ(drop->action, ControllerOfGameBoard::ACTION_BEAR);
    table.send(bg::notes::MAKE_A_MOVE, *drop);
    EXPECT_EQ(table.board->place(27)->numCheckers(), 11);
    EXPECT_TRUE(table.board->isDice1Played()) << "the 5 was played";
    EXPECT_FALSE(table.board->isDice2Played());
    EXPECT_EQ(table.boardMoves(), QStringList{"2/27c1"});
}

// Fixed answers for the text parser, with white as the user and no checkers shown. The tests that
// use it compare only the text of the moves.
struct Context : bg::IBoardStringContext {
    unsigned userColor() const override { return 1; }
    unsigned gameType() const override { return 2; }
    bool isWatching() const override { return false; }
    bool isCurrentForViewer() const override { return false; }
    int shownCount(int) const override { return 0; }
    unsigned shownTopColor(int) const override { return 0; }
};

TEST(ControllerOfGameBoardMoveTest, DoublesDropOfSeveralStepsAndTheMoveText) {
    BoardTable table;
    table.setPosition({{24, 2, W}, {13, 2, W}, {11, 1, B}, {1, 2, B}});
    table.roll(3, 3, 4);
    table.hover(24);
    ASSERT_EQ(table.targets(), "21:3,18:6,15:9,12:12");
    // The drop point comes from the shown place itself, so the test doesn't depend on where 15 is
    // drawn.
    const QPointF onPoint15 = table.board->place(15)->checkerPlaceData().checkerPlaceBorder().center();
    const auto drop = ControllerOfGameBoard::moveForDrop(*table.board, 24, onPoint15);
    ASSERT_TRUE(drop);
    table.send(bg::notes::MAKE_A_MOVE, *drop);
    // 24 to 15 is 9, three steps of 3. That leaves 4 - 3 = 1 step and, with two flags for four
    // steps, only the first die marked as played.
    EXPECT_EQ(table.board->movesForUndo().back().amountOfMovesPlayed, 3);
    EXPECT_EQ(table.board->amountOfMoves(), 1);
    EXPECT_TRUE(table.board->isDice1Played());
    EXPECT_FALSE(table.board->isDice2Played());
    table.move(14, 11) /* nothing there: refused */;
    table.move(13, 10);
    EXPECT_EQ(table.board->amountOfMoves(), 0);

    Context context;
    bg::DataStringParser::instance().setContext(&context);
    // The text has one pair for each die step, each followed by a space, so the single drop gives
    // three pairs. The refused request from 14 leaves no trace.
    EXPECT_EQ(bg::DataStringParser::instance().composeActionString(), "24/21 21/18 18/15 13/10 ");
    // The parser is shared and holds a pointer to a local object, so it has to be cleared before
    // that object goes out of scope.
    bg::DataStringParser::instance().setContext(nullptr);
}

TEST(ControllerOfGameBoardMoveTest, MoveTextOfASumWithAHit) {
    BoardTable table;
    table.setPosition({{13, 2, W}, {8, 1, B}, {19, 2, B}});
    table.roll(3, 5, 2);
    table.move(13, 5);
    Context context;
    bg::DataStringParser::instance().setContext(&context);
    // The 5 is played first although it was rolled second: the path runs over the blot on 8, not
    // over the empty 10.
    EXPECT_EQ(bg::DataStringParser::instance().composeActionString(), "13/8 8/5 ");
    bg::DataStringParser::instance().setContext(nullptr);
}

// The sum's dice are cut once, when the move is made: the text names the path the checker took
// (9 to 4 to 1, hitting on 1), not another order through the opponent's blot on 6.
TEST(ControllerOfGameBoardMoveTest, MoveTextNamesThePathPlayed) {
    BoardTable table(1);
    table.setPosition({{9, 1, W}, {4, 2, W}, {13, 2, W}, {6, 1, B}, {1, 1, B}, {20, 5, B}});
    table.roll(5, 3, 2);
    table.move(9, 1);
    ASSERT_EQ(table.board->movesForUndo().size(), 1u);
    EXPECT_EQ(table.board->movesForUndo().front().steps,
              (std::vector<bg::DieStep>{{9, 4}, {4, 1}}));
    EXPECT_EQ(table.boardMoves(), (QStringList{"1/0", "9/1c1"}));
    Context context;
    bg::DataStringParser::instance().setContext(&context);
    EXPECT_EQ(bg::DataStringParser::instance().composeActionString(), "9/4 4/1 ");
    bg::DataStringParser::instance().setContext(nullptr);
}

// Undoing a move that did not hit leaves the home-killer flags as they are, so the checker put
// back can play the same targets again.
TEST(ControllerOfGameBoardMoveTest, GeorgianUndoOfAMoveWithoutHitKeepsTheKillerFlags) {
    BoardTable table(1);
    table.setPosition({{27, 8, W}, {1, 2, W}, {3, 2, W}, {10, 1, W}, {13, 2, W},
                       {2, 1, B}, {6, 1, B}, {20, 13, B}});
    table.roll(4, 4, 4);
    const auto topOf = [&](int p) { return table.board->virtualBoard().getCheckerPlaceOn(p).getChecker(); };
    table.hover(13);
    const QString before = table.targets();
    EXPECT_EQ(before, "9:4,5:8,1:12");

    // This hit puts a killer flag on another checker. The undo of 13 to 9 must neither clear that
    // flag nor put one on the checker that returns to 13.
    table.move(10, 6);
    ASSERT_TRUE(topOf(6));
    EXPECT_TRUE(topOf(6)->isHomeKiller);
    table.move(13, 9);
    table.undo();
    ASSERT_TRUE(topOf(13));
    EXPECT_FALSE(topOf(13)->isHomeKiller) << "the undone move hit nothing";
    EXPECT_TRUE(topOf(6)->isHomeKiller);
    table.hover(13);
    // Of four steps, one stays spent on the hit and the other was given back. The three left are
    // just enough for the farthest target, 13 - 3*4 = 1.
    EXPECT_EQ(table.targets(), "9:4,5:8,1:12");
}

// ---- Undo restores every earlier state exactly

struct UndoCase {
    const char* name;
    unsigned variant;
    // The first stack has to belong to the user, because its colour decides which side the table
    // plays.
    std::vector<Stack> stacks;
    int dice1, dice2, steps;
    // These are played in order and each must be legal after the ones before it. Together they may
    // not use more than the given steps.
    std::vector<std::pair<int, int>> moves;
};

// The cases cover different kinds of undo. In the first, 24 to 18 takes three steps of 2 and hits
// on 22 and 18, then 13 to 11 hits with the fourth. The black user spends 1 + 2 + 1 = 4 steps and
// hits on 10 with the first of them.
const UndoCase kUndo[] = {
    {"International doubles: three-step hit drop, then a hit",
     2,
     {{24, 2, W}, {13, 3, W}, {22, 1, B}, {18, 1, B}, {11, 1, B}, {1, 2, B}},
     2,
     2,
     4,
     {{24, 18}, {13, 11}}},
    {"International plain roll, one die at a time",
     2,
     {{24, 2, W}, {13, 3, W}, {20, 1, B}, {1, 3, B}},
     4,
     1,
     2,
     {{24, 20}, {20, 19}}},
    {"International bear-offs past the edge",
     2,
     {{1, 2, W}, {2, 1, W}, {27, 12, W}, {24, 3, B}},
     6,
     4,
     2,
     {{2, -4}, {1, -3}}},
    {"Georgian home hits",
     1,
     {{7, 2, W}, {5, 1, W}, {4, 1, B}, {2, 1, B}, {20, 3, B}},
     3,
     2,
     2,
     {{7, 4}, {4, 2}}},
    {"Long head moves", 3, {{24, 15, W}, {12, 15, B}}, 5, 2, 2, {{24, 19}, {19, 17}}},
    {"black user", 2, {{13, 3, B}, {10, 1, W}, {1, 2, W}}, 3, 3, 4, {{13, 10}, {10, 4}, {13, 10}}},
};

TEST(ControllerOfGameBoardMoveTest, UndoRestoresEveryEarlierStateExactly) {
    for (const UndoCase& c : kUndo) {
        SCOPED_TRACE(c.name);
        BoardTable table(c.variant, c.stacks.front().color);
        table.setPosition(c.stacks);
        table.roll(c.dice1, c.dice2, c.steps);
        std::vector<QString> states;
        for (const auto& [from, to] : c.moves) {
            states.push_back(table.snapshot());
            const size_t before = table.board->movesForUndo().size();
            table.move(from, to);
            // A refused move would leave the state as it was and throw the later undos out of step
            // with the saved states, so the test stops here.
            ASSERT_EQ(table.board->movesForUndo().size(), before + 1) << from << "/" << to << " was refused";
        }
        // The states were saved before each move, so walking them backwards matches undos that
        // take the latest move first.
        for (auto state = states.rbegin(); state != states.rend(); ++state) {
            table.undo();
            EXPECT_EQ(table.snapshot().toStdString(), state->toStdString());
        }
        EXPECT_EQ(table.buttons().back(), "RightFieldDisableUndo");
    }
}

// ---- Replayed steps

TEST(ControllerOfGameBoardMoveTest, OpponentStepHitsBeforeItMoves) {
    BoardTable table;
    table.setPosition({{20, 1, W}, {13, 2, W}, {15, 2, B}});
    // The totals are noted beforehand because a replayed step leaves them alone, even when it
    // hits.
    const QString pipsBefore =
        QString("%1/%2").arg(table.game->currentUser()->PIPS()).arg(table.game->opponentUser()->PIPS());
    table.send(bg::notes::MAKE_A_MOVE_OF_OPPONENT, bg::DieStep{15, 20});
    EXPECT_EQ(table.boardMoves(), (QStringList{"20/25", "15/20c2"}));
    EXPECT_EQ(table.snapshot().toStdString(),
              "13=2:1/2:1 15=1:2/1:2 20=1:2/1:2 25=1:1/1:1 steps=0 played=00 pips=" +
                  pipsBefore.toStdString() + " undo=0");
    EXPECT_TRUE(table.buttons().isEmpty());
    EXPECT_FALSE(table.recorder->names().contains(bg::notes::UPDATE_PIPS));
    // 15 lies outside the opponent's home, yet the step is carried out: a replay applies what it
    // receives without testing whether the roll or the rules allow it.
    table.send(bg::notes::MAKE_A_MOVE_OF_OPPONENT, bg::DieStep{15, 26});
    EXPECT_EQ(table.board->place(26)->numCheckers(), 1) << "borne off to the opponent's tray";
}

TEST(ControllerOfGameBoardMoveTest, WatchedStepMovesTheSideTheReplayNames) {
    {
        BoardTable table;
        table.setPosition({{10, 1, B}, {5, 2, W}});
        // This flag picks the moving side: set, white moves and the hit black checker goes to 0;
        // unset, as in the second half, black moves and white goes to 25. The direction of the
        // step plays no part, since white moves upwards here.
        table.board->setIsCurrentForViewer(true);
        table.send(bg::notes::MAKE_A_MOVE_OF_GUEST, bg::DieStep{5, 10});
        EXPECT_EQ(table.boardMoves(), (QStringList{"10/0", "5/10c1"}));
        EXPECT_EQ(table.board->virtualBoard().getCheckerPlaceOn(0).color(), B);
    }
    {
        BoardTable table;
        table.setPosition({{10, 1, W}, {15, 1, B}});
        table.send(bg::notes::MAKE_A_MOVE_OF_GUEST, bg::DieStep{15, 10});
        EXPECT_EQ(table.boardMoves(), (QStringList{"10/25", "15/10c2"}));
        EXPECT_EQ(table.board->virtualBoard().getCheckerPlaceOn(25).color(), W);
    }
}

TEST(ControllerOfGameBoardMoveTest, ReplayedStepsOutsideTheBoardOrFromAnEmptyPlaceChangeNothing) {
    BoardTable table;
    table.setPosition({{10, 1, W}, {15, 1, B}});
    const QString before = table.snapshot();
    // 40 lies beyond the last place and -1 before the first, so both ends of a step are covered.
    // Neither may send a message.
    table.send(bg::notes::MAKE_A_MOVE_OF_OPPONENT, bg::DieStep{15, 40});
    table.send(bg::notes::MAKE_A_MOVE_OF_OPPONENT, bg::DieStep{-1, 3});
    EXPECT_TRUE(table.recorder->received.empty());
    // 3 is on the board but holds no checker. Only the state is compared from here on, not the
    // messages.
    table.send(bg::notes::MAKE_A_MOVE_OF_OPPONENT, bg::DieStep{3, 4});
    EXPECT_EQ(table.snapshot(), before);
    table.send(bg::notes::MAKE_A_MOVE_OF_OPPONENT, QString("15/10"));  // not a move body
    EXPECT_EQ(table.snapshot(), before);
}

}  // namespace
