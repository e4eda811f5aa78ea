/*
 * Feeds hand-made server records to GameController and checks what reaches the TableProxy and in
 * which order the notifications go out. The controller reads a record and writes the model, and
 * the recorder takes down the names posted through the Facade on the way. The controller and the
 * Facade are singletons that outlive each test, so SetUp resets what they hold and TearDown
 * detaches the session. Most tests first call start(), which applies a table state and clears the
 * recorded names, so that only the tested call is seen.
 */
#include <gtest/gtest.h>

#include <vector>

#include "games/domino_game/game/ApplicationFacade.h"
#include "games/domino_game/game/controller/GameController.h"
#include "games/domino_game/game/controller/IGameSession.h"
#include "games/domino_game/game/model/TableProxy.h"
#include "games/domino_game/support/NotificationRecorder.h"
#include "platform/Trace.h"

namespace dom {
namespace {

using F = ApplicationFacade;
using link::Json;

// Stands in for the session and counts one call, which the tests expect at the end of a game but
// not at the end of a hand.
class RecordingSession : public IGameSession {
public:
    void stopRefreshConfirm() override { ++stops; }
    int stops = 0;
};

Json stone(int a, int b) {
    return Json{{"SideA", a}, {"SideB", b}};
}

// Builds one stone lying on the table. "PreDomino" and "IsPlaySide" are written only when given,
// so the defaults make a record without these keys and not one with null or 0 in them. "IsDouble"
// follows from the two sides.
Json tableStone(int a, int b, int positionSide, int position, const Json& pre = nullptr, int playSide = 0,
                bool startUp = false) {
    Json record{{"Domino", stone(a, b)},
                {"PositionSide", positionSide},
                {"Position", position},
                {"IsStartUp", startUp},
                {"IsDouble", a == b}};
    if (!pre.is_null()) record["PreDomino"] = pre;
    if (playSide != 0) record["IsPlaySide"] = playSide;
    return record;
}

// A new game: own hand of three, two stones on the table, the own turn.
Json tableState() {
    return Json{{"reservStoneId", Json::array({2, 9})},
                {"reservDoinoesCount", 12},
                {"thinkTime", 30},
                {"timeBank", 60},
                {"canDouble", true},
                {"balance", 995},
                {"gameBet", 250},
                {"gameCount", 3},
                {"gameScore", 101},
                {"matchId", 5555},
                {"isDouble", true},
                {"isDry", false},
                {"doubleValue", 4},
                {"playerOne", "ann"},
                {"playerOneId", 11},
                {"playerTwo", "bob"},
                {"playerTwoId", 22},
                {"gamblerOneTimeBank", 45},
                {"gamblerTwoTimeBank", 40},
                {"playerOnePoint", 10},
                {"playerTwoPoint", 20},
                {"playerOneScore", 1},
                {"playerTwoScore", 2},
                {"tableDominoes", Json::array({tableStone(6, 6, 0, 2, nullptr, 0, true),
                                               tableStone(6, 3, 2, 1, stone(6, 6), 1)})},
                {"playerOneDominoes", Json::array({stone(1, 2), stone(3, 3), stone(3, 4)})},
                {"activeDominoes", Json::array({stone(3, 3), stone(3, 4)})},
                {"activePlayer", true},
                {"opponentIsInReserve", false},
                {"reserveRequired", false},
                {"playerTwoDominoesCount", 5}};
}

// The record after a move: the turn has passed on and the own points went from 10 to 15, while the
// other points and scores are as in tableState(). The new stone (3, 6) comes last and names (6, 6)
// as its neighbour.
Json move() {
    return Json{{"reservDoinoesCount", 11},
                {"opponentIsInReserve", false},
                {"reserveRequired", false},
                {"activeSide", 2},
                {"activeDominoes", Json::array({stone(1, 2)})},
                {"canDouble", false},
                {"activePlayer", false},
                {"tableDominoes", Json::array({tableStone(6, 6, 0, 2, nullptr, 0, true),
                                               tableStone(3, 6, 1, 1, stone(6, 6), 2)})},
                {"playerOnePoint", 15},
                {"playerTwoPoint", 20},
                {"playerOneScore", 1},
                {"playerTwoScore", 2},
                {"playerTwoDominoesCount", 4}};
}

class GameControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The reset comes first, because it would also drop a proxy or recorder registered before
        // it.
        platform::Facade::getInstance().reset();
        platform::Facade::getInstance().registerProxy(table);
        recorder = test::NotificationRecorder::install();
        // The controller remembers from the test before whether a spinner was found, so the flag
        // is cleared by hand.
        controller.setIsCenter(false);
        controller.setSession(&session);
    }
    void TearDown() override {
        // The session is a member of the fixture and the controller keeps a pointer to it. Without
        // this line the pointer would outlast the object.
        controller.setSession(nullptr);
        platform::Facade::getInstance().reset();
    }

    // Keeps the sides as they are stored, so (6, 3) and (3, 6) count as different and the tests
    // also check which way round a stone lies.
    std::vector<std::pair<int, int>> pips(const std::vector<StonePtr>& stones) const {
        std::vector<std::pair<int, int>> out;
        for (const StonePtr& s : stones) out.emplace_back(s->sideA, s->sideB);
        return out;
    }
    void start(const Json& record = tableState(), bool rejoin = false) {
        controller.updateTable(record, rejoin);
        // Drops the names posted by the first table state, so that order() and count() speak only
        // of what comes after.
        recorder->names.clear();
    }

    GameController& controller = GameController::instance();
    std::shared_ptr<TableProxy> table = std::make_shared<TableProxy>();
    std::shared_ptr<test::NotificationRecorder> recorder;
    RecordingSession session;
};

using Pips = std::vector<std::pair<int, int>>;

TEST_F(GameControllerTest, TableStateWritesTheModel) {
    controller.updateTable(tableState(), false);
    // A list in "reservStoneId" fills the set of taken slots and leaves the single slot at -1. In
    // a draw the same key carries one number.
    EXPECT_EQ(table->reservDominoId(), -1);
    EXPECT_EQ(table->choosenReservDominos(), (std::vector<int>{2, 9}));
    EXPECT_EQ(table->reservCount(), 12);
    EXPECT_EQ(table->gamblersThinkTime(), 30);
    EXPECT_EQ(table->timeBank(), 60);
    EXPECT_TRUE(table->canUseDouble());
    EXPECT_DOUBLE_EQ(table->balance(), 9.95);
    EXPECT_DOUBLE_EQ(table->bet(), 2.5);
    EXPECT_EQ(table->gameCount(), 3);
    EXPECT_EQ(table->gameScore(), 101);
    EXPECT_EQ(table->gameId(), 5555);
    EXPECT_TRUE(table->getDouble());
    EXPECT_EQ(table->doubleValue(), 4);
    ASSERT_TRUE(table->gamblerOne() && table->gamblerTwo());
    EXPECT_EQ(table->gamblerOne()->name, "ann");
    EXPECT_EQ(table->gamblerOne()->gamblerId, 11);
    EXPECT_EQ(table->gamblerOne()->timeBank, 45);
    EXPECT_EQ(table->gamblerTwo()->name, "bob");
    EXPECT_EQ(table->gamblerTwo()->timeBank, 40);
    EXPECT_EQ(table->gamblerOne()->points(), 10);
    EXPECT_EQ(table->gamblerTwo()->score(), 2);
    EXPECT_EQ(pips(table->gamblerOne()->stonesList()), (Pips{{1, 2}, {3, 3}, {3, 4}}));
    EXPECT_EQ(pips(table->activeDominoes()), (Pips{{3, 3}, {3, 4}}));
    EXPECT_TRUE(table->activeGambler());
    EXPECT_EQ(table->gamblerTwoStonesCount(), 5);
    // The last entry of "tableDominoes" becomes the last stone, and the active side is taken from
    // its "IsPlaySide", here 1.
    EXPECT_EQ(pips({table->lastStone()}), (Pips{{6, 3}}));
    EXPECT_EQ(table->activeSide(), 1);
    EXPECT_TRUE(controller.isCenter());  // the replayed spinner
}

TEST_F(GameControllerTest, TableStateOrder) {
    controller.updateTable(tableState(), false);
    // The full sequence is compared, so moving a write in the controller fails here.
    // lastStoneChanged comes twice, once for each replayed stone, and the turn is posted after
    // them. A move does it the other way round and posts the turn first.
    EXPECT_EQ(recorder->order(),
              "newHand reserveChaged gamblerTwoStonesChange dataChanged dataChanged dataChanged dataChanged "
              "dataChanged dataChanged timeBankChange dataChanged gamblersChanged gamblersChanged "
              "gamblersPointChange gamblersPointChange gamblersScoreChange gamblersScoreChange UpdateTime "
              "lastStoneChanged lastStoneChanged activeGamblerChanged OpponentIsInReserve "
              "reserveStatusChanged gamblerTwoStonesChange");
}

// Each replayed stone is posted with its own neighbour and touching side in the model.
TEST_F(GameControllerTest, ReplayGivesEachStoneItsNeighbour) {
    std::vector<std::pair<Pips, int>> seen;
    // Runs while the notification is being sent, so it sees the model as a listener would at that
    // moment. Reading the model after the call would show the last stone's values only.
    recorder->onNotify = [&](const platform::Notification& n) {
        if (n.name() != F::LAST_STONE_CHANGED) return;
        const StonePtr& joined = table->stoneToConnect();
        seen.emplace_back(joined ? Pips{{joined->sideA, joined->sideB}} : Pips{}, table->activeSide());
    };
    table->setStoneToConnect(nullptr);
    controller.updateTable(tableState(), false);
    ASSERT_EQ(seen.size(), 2u);
    // The first stone has neither "PreDomino" nor "IsPlaySide", which gives no neighbour and side
    // 0. The second one brings (6, 6) and side 1, so nothing is carried over between the two.
    EXPECT_EQ(seen[0], std::make_pair(Pips{}, 0));
    EXPECT_EQ(seen[1], std::make_pair(Pips{{6, 6}}, 1));
}

TEST_F(GameControllerTest, DoubleValueNoneReadsTwo) {
    // Values of 0 and below mean that no double was made and are stored as 2. From 4 on, the value
    // is kept as sent.
    for (const auto& [sent, stored] : std::vector<std::pair<int, int>>{{-1, 2}, {0, 2}, {4, 4}, {8, 8}}) {
        Json record = tableState();
        record["doubleValue"] = sent;
        controller.updateTable(record, false);
        EXPECT_EQ(table->doubleValue(), stored) << sent;
    }
}

TEST_F(GameControllerTest, ClockRestartValue) {
    // The clock gets the think time less "leftTime": 30 - 12 = 18, rejoined or not. Without
    // "leftTime" a new state starts at the full 30 and a rejoin at 0. A "leftTime" of 0 acts as if
    // it were absent, so a rejoin with 0 gives 0 and not 30.
    const struct {
        Json leftTime;
        bool rejoin;
        int seconds;
    } cases[] = {{12, false, 18},      {12, true, 18}, {nullptr, true, 0},
                 {nullptr, false, 30}, {0, false, 30}, {0, true, 0}};
    for (const auto& c : cases) {
        Json record = tableState();
        if (!c.leftTime.is_null()) record["leftTime"] = c.leftTime;
        // A value that no case expects, so a clock left unwritten cannot pass.
        table->setSeconds(-5);
        controller.updateTable(record, c.rejoin);
        EXPECT_EQ(table->seconds(), c.seconds) << c.leftTime << " rejoin " << c.rejoin;
    }
}

TEST_F(GameControllerTest, LaterTableStatesKeepThePlayers) {
    start();
    const auto own = table->gamblerOne();
    // Set by hand to show that a later table state clears it although it keeps the player object
    // itself.
    own->beginingStone = std::make_shared<StoneVO>(6, 6);
    Json record = tableState();
    record["playerOne"] = "carl";
    record["playerOneId"] = 99;
    record["playerOneDominoes"] = Json::array({stone(0, 0)});
    record["playerOneDominoe"] = Json::array({stone(5, 5)});
    controller.updateTable(record, true);
    // The same object and not an equal one. The new name and id are ignored, and no
    // gamblersChanged goes out, so listeners that hold the player keep a valid one.
    EXPECT_EQ(table->gamblerOne(), own);
    EXPECT_EQ(own->name, "ann");
    EXPECT_EQ(own->gamblerId, 11);
    EXPECT_FALSE(own->beginingStone);
    EXPECT_EQ(recorder->count(F::GAMBLERS_CHANGED), 0);
    // The old hand is dropped; both stone lists fill the new one.
    EXPECT_EQ(pips(own->stonesList()), (Pips{{5, 5}, {0, 0}}));
}

TEST_F(GameControllerTest, TheOpponentsCountStandsOverARevealedList) {
    Json record = tableState();
    // One stone is revealed but the record still says five. The count wins, and the stone does not
    // enter the opponent's hand.
    record["playerTwoDominoe"] = Json::array({stone(1, 1)});
    controller.updateTable(record, false);
    EXPECT_EQ(table->gamblerTwoStonesCount(), 5);
    EXPECT_TRUE(table->gamblerTwo()->stonesList().empty());

    // Without the count the list's length is the count.
    record.erase("playerTwoDominoesCount");
    record["playerTwoDominoe"] = Json::array({stone(1, 1), stone(2, 2), stone(4, 4)});
    controller.updateTable(record, false);
    EXPECT_EQ(table->gamblerTwoStonesCount(), 3);
}

TEST_F(GameControllerTest, MoveWritesTurnBeforeTheStone) {
    start();
    table->setGamblerTwoStonesCount(5);
    controller.GamblerMove(move());
    // The turn is posted before the stone. Points go out once, for the own change from 10 to 15,
    // as the opponent's 20 stays the same. Scores go out twice although neither has changed.
    EXPECT_EQ(recorder->order(),
              "reserveChaged OpponentIsInReserve reserveStatusChanged timeBankChange dataChanged "
              "activeGamblerChanged lastStoneChanged gamblersPointChange gamblersScoreChange "
              "gamblersScoreChange gamblerTwoStonesChange");
    EXPECT_EQ(table->reservCount(), 11);
    EXPECT_EQ(table->activeSide(), 2);
    EXPECT_EQ(table->seconds(), 0);
    EXPECT_FALSE(table->canUseDouble());
    EXPECT_FALSE(table->activeGambler());
    EXPECT_EQ(pips(table->activeDominoes()), (Pips{{1, 2}}));
    EXPECT_EQ(pips({table->lastStone()}), (Pips{{3, 6}}));
    EXPECT_EQ(pips({table->stoneToConnect()}), (Pips{{6, 6}}));
    EXPECT_EQ(table->gamblerOne()->points(), 15);
    EXPECT_EQ(table->gamblerTwoStonesCount(), 4);
    // The played stone stays in hand until the next table state or hand end.
    EXPECT_EQ(table->gamblerOne()->stonesList().size(), 3u);
}

TEST_F(GameControllerTest, MoveWithoutStonesStillUpdatesTurnAndScores) {
    start();
    Json record = move();
    // An empty list skips the stone part only. The last stone must stay the very same object and
    // no stone may be announced, while the turn, the scores and the reserve are still written.
    record["tableDominoes"] = Json::array();
    record["activePlayer"] = true;
    record["playerTwoScore"] = 7;
    const StonePtr last = table->lastStone();
    controller.GamblerMove(record);
    EXPECT_EQ(table->lastStone(), last);
    EXPECT_EQ(recorder->count(F::LAST_STONE_CHANGED), 0);
    EXPECT_TRUE(table->activeGambler());
    EXPECT_EQ(table->gamblerTwo()->score(), 7);
    EXPECT_EQ(table->reservCount(), 11);
}

TEST_F(GameControllerTest, SpinnerIsAnnouncedOncePerGame) {
    Json record = tableState();
    // With no stones on the table the first state finds no spinner, so the move below is the one
    // that brings it.
    record["tableDominoes"] = Json::array();
    start(record);
    controller.setIsCenter(false);  // the session clears it for a new game

    Json first = move();
    first["tableDominoes"] = Json::array({tableStone(5, 5, 0, 2, nullptr, 0, true)});
    controller.GamblerMove(first);
    EXPECT_EQ(recorder->count(F::STARTUP_CHANGE), 1);
    ASSERT_TRUE(controller.starterStone());
    EXPECT_EQ(pips({controller.starterStone()}), (Pips{{5, 5}}));
    EXPECT_TRUE(controller.starterStone()->isCenter);
    // The orientation is the record's "Position", 2, and not its "PositionSide", which is 0 here.
    EXPECT_EQ(controller.starterStone()->orientation, 2);

    Json second = move();
    // The second move sends the spinner again with its start mark. The first move has already set
    // the flag, so it is not announced a second time.
    second["tableDominoes"] =
        Json::array({tableStone(5, 5, 0, 2, nullptr, 0, true), tableStone(5, 1, 1, 1, stone(5, 5))});
    controller.GamblerMove(second);
    EXPECT_EQ(recorder->count(F::STARTUP_CHANGE), 1);
}

TEST_F(GameControllerTest, SpinnerFoundByAMoveRemembersItsNeighbour) {
    start();
    // start() has replayed (6, 6) as the spinner and set the flag. Unless it is cleared, the move
    // would not look for a new one.
    controller.setIsCenter(false);
    Json record = move();
    record["tableDominoes"] =
        Json::array({tableStone(2, 4, 0, 1), tableStone(4, 4, 2, 2, stone(2, 4), 1, true)});
    controller.GamblerMove(record);
    EXPECT_EQ(pips({controller.prevStone()}), (Pips{{2, 4}}));
    EXPECT_EQ(pips({controller.starterStone()}), (Pips{{4, 4}}));
    EXPECT_TRUE(table->lastStone()->isCenter);
}

TEST_F(GameControllerTest, DrawWhileStillRequiredLeavesNothingPlayable) {
    start();
    Json record{{"dominoStone", stone(2, 5)}, {"opponentIsInReserve", false}, {"reserveRequired", true},
                {"reservStoneId", 7},         {"playerTwoDominoesCount", 5},  {"reservDoinoesCount", 11}};
    // Starts at -2 because -1 already stands for no slot, so a notification that never came is
    // told apart from an unset slot.
    int slotAtReserveChange = -2;
    recorder->onNotify = [&](const platform::Notification& n) {
        if (n.name() == F::RESERVE_CHAGED) slotAtReserveChange = table->reservDominoId();
    };
    // The drawn stone joins the hand, but as the reserve is still required, nothing in the hand
    // may be played. The slot number must be in the model before reserveChaged goes out, since a
    // listener reads it from there, and that notification is the last one.
    controller.addStoneFromReseve(record);
    EXPECT_EQ(pips(table->gamblerOne()->stonesList()), (Pips{{1, 2}, {3, 3}, {3, 4}, {2, 5}}));
    EXPECT_TRUE(table->activeDominoes().empty());
    EXPECT_EQ(slotAtReserveChange, 7);
    EXPECT_EQ(recorder->names.last(), F::RESERVE_CHAGED);
    EXPECT_EQ(recorder->count(F::ACTIVE_GAMBLER_CHANGED), 1);
}

TEST_F(GameControllerTest, LastDrawMakesTheDrawnStoneTheOnlyPlayable) {
    start();
    controller.addStoneFromReseve(Json{{"dominoStone", stone(2, 5)},
                                       {"reserveRequired", false},
                                       {"reservStoneId", 3},
                                       {"reservDoinoesCount", 10}});
    ASSERT_EQ(table->activeDominoes().size(), 1u);
    // Compares pointers: the playable stone is the same object as the one in the hand, not a copy
    // with equal sides.
    EXPECT_EQ(table->activeDominoes()[0], table->gamblerOne()->stonesList().back());
    EXPECT_EQ(recorder->count(F::ACTIVE_GAMBLER_CHANGED), 1);
}

TEST_F(GameControllerTest, OpponentsDrawChangesNoPlayableStones) {
    start();
    // There is no "dominoStone", which marks the draw as the opponent's. The own playable stones
    // and the turn are left alone, and only the counts and the opponent's reserve state move on.
    controller.addStoneFromReseve(Json{{"opponentIsInReserve", true},
                                       {"reserveRequired", false},
                                       {"reservStoneId", 4},
                                       {"playerTwoDominoesCount", 6},
                                       {"reservDoinoesCount", 10}});
    EXPECT_EQ(pips(table->activeDominoes()), (Pips{{3, 3}, {3, 4}}));
    EXPECT_EQ(recorder->count(F::ACTIVE_GAMBLER_CHANGED), 0);
    EXPECT_EQ(table->gamblerTwoStonesCount(), 6);
    EXPECT_TRUE(table->reserveRequiredToOpponent());
}

TEST_F(GameControllerTest, HandOrGameEndByWinAmount) {
    // Only a "winAmount" of exactly 0 ends just the hand, and the winner is then "roundWinner".
    // Another amount, or none, ends the game with "gameWinner".
    const struct {
        Json winAmount;
        bool gameOver;
        const char* posted;
        const char* winner;
    } cases[] = {{0, false, "handFinished", "ann"},
                 {700, true, "gameOver", "bob"},
                 {nullptr, true, "gameOver", "bob"}};
    for (const auto& c : cases) {
        start();
        // The cases share one model and one session, so both marks are put back before each of
        // them.
        table->setGameOver(false);
        session.stops = 0;
        Json record{{"roundWinner", "ann"}, {"gameWinner", "bob"}, {"remainedInHand", 9}};
        if (!c.winAmount.is_null()) record["winAmount"] = c.winAmount;
        controller.handGameFinish(record);
        EXPECT_EQ(table->gameOver(), c.gameOver) << c.winAmount;
        // Compares the start of the sequence, so the result has to be the first thing posted,
        // whatever follows it.
        EXPECT_EQ(recorder->order().substr(0, std::string(c.posted).size()), c.posted) << c.winAmount;
        EXPECT_EQ(table->winnerUser(), c.winner) << c.winAmount;
        EXPECT_EQ(session.stops, c.gameOver ? 1 : 0) << c.winAmount;
    }
    EXPECT_EQ(table->remainedInHand(), 9);
}

TEST_F(GameControllerTest, WinAmountIsStoredAsReceived) {
    start();
    controller.handGameFinish(Json{{"winAmount", 700}, {"gameWinner", "ann"}});
    // Unlike the balance and the bet, this amount is not divided by 100: 700 stays 700.
    EXPECT_EQ(table->winnerCashAmount(), 700);
}

TEST_F(GameControllerTest, HandEndEmptiesRacksThenRevealsStones) {
    start();
    // Gives the opponent a stone that is not in the record, so the check below can show that the
    // old rack was emptied and not added to.
    table->gamblerTwo()->addStone(std::make_shared<StoneVO>(0, 1));
    std::vector<size_t> handSizesAtEnd;
    recorder->onNotify = [&](const platform::Notification& n) {
        if (n.name() == F::HAND_FINISHED) handSizesAtEnd.push_back(table->gamblerOne()->stonesList().size());
    };
    controller.handGameFinish(Json{{"winAmount", 0},
                                   {"playerOnePoint", 0},
                                   {"playerTwoPoint", 30},
                                   {"playerOneScore", 2},
                                   {"playerTwoScore", 2},
                                   {"playerOneDominoe", Json::array({stone(1, 1)})},
                                   {"playerTwoDominoe", Json::array({stone(4, 6), stone(0, 2)})}});
    EXPECT_EQ(handSizesAtEnd, std::vector<size_t>{3});  // the result shows before the racks change
    EXPECT_EQ(pips(table->gamblerOne()->stonesList()), (Pips{{1, 1}}));
    EXPECT_EQ(pips(table->gamblerTwo()->stonesList()), (Pips{{4, 6}, {0, 2}}));
    // Revealed stones must be face up, or the opponent's rack would still show their backs.
    EXPECT_FALSE(table->gamblerTwo()->stonesList()[0]->hiden);
    EXPECT_EQ(table->gamblerTwo()->points(), 30);
    EXPECT_EQ(table->gamblerOne()->score(), 2);
}

TEST_F(GameControllerTest, LockedGameShowsTheOpponentsStones) {
    start();
    controller.gameLocked(Json{{"playerTwoDominoe", Json::array({stone(6, 5), stone(1, 0)})}});
    EXPECT_EQ(pips(table->gamblerTwo()->stonesList()), (Pips{{6, 5}, {1, 0}}));
    // A record without the list leaves the revealed stones where they are and does not clear them.
    controller.gameLocked(Json::object());
    EXPECT_EQ(table->gamblerTwo()->stonesList().size(), 2u);
}

TEST_F(GameControllerTest, RefusedMoveGivesTheTurnBack) {
    Json record = tableState();
    // The turn starts with the opponent, so that giving it back is a real change. The refusal's
    // record has no "activePlayer": the controller restores the turn on its own.
    record["activePlayer"] = false;
    start(record);
    controller.restorePlayedMove(Json{{"playerOneDominoes", Json::array({stone(1, 2), stone(3, 4)})},
                                      {"activeDominoes", Json::array({stone(3, 4)})}});
    // The rack is cleared before the turn returns, and the popup comes last. The hand is then
    // exactly the list the server sent, without (3, 3).
    EXPECT_EQ(recorder->order(), "RemoveCurrentGamblerStones activeGamblerChanged OpenTryAgainPopup");
    EXPECT_TRUE(table->activeGambler());
    EXPECT_EQ(pips(table->gamblerOne()->stonesList()), (Pips{{1, 2}, {3, 4}}));
    EXPECT_EQ(pips(table->activeDominoes()), (Pips{{3, 4}}));
}

// Bad server data: traced, skipped, never a crash.
TEST_F(GameControllerTest, UnreadableRecordsAreTracedAndDropped) {
    platform::TraceCapture trace;
    // Valid JSON that is not an object. The handlers must turn it away before they look up a key,
    // and nothing may be posted, not even in part.
    for (const char* text : {"null", "[]", "\"x\"", "3"}) {
        const Json record = Json::parse(text);
        controller.updateTable(record, false);
        controller.GamblerMove(record);
        controller.addStoneFromReseve(record);
        controller.handGameFinish(record);
        controller.gameLocked(record);
        controller.restorePlayedMove(record);
    }
    EXPECT_TRUE(recorder->names.isEmpty());
    EXPECT_TRUE(trace.contains("the server data is no record"));
}

TEST_F(GameControllerTest, EventsBeforeTheFirstTableStateTouchNoPlayers) {
    // Leaves the model in place but without players, so the parts that need one are skipped.
    table->resetGamblers();
    platform::TraceCapture trace;
    controller.GamblerMove(move());
    controller.addStoneFromReseve(Json{{"dominoStone", stone(1, 1)}, {"reservDoinoesCount", 3}});
    controller.handGameFinish(Json{{"winAmount", 0}});
    EXPECT_TRUE(trace.contains("no players before the first table state"));
    // The count is still written, as it needs no player: the draw's 3 replaces the 11 sent by the
    // move.
    EXPECT_EQ(table->reservCount(), 3);
}

TEST_F(GameControllerTest, BadStonesAreLeftOut) {
    Json record = tableState();
    // A bad entry is dropped on its own and its neighbours are kept: (9, 9) has sides no stone
    // has, and "junk" is no object. Of the three table entries only (6, 6) can be read, so one
    // stone is announced. "activeDominoes" is text and not a list, which counts as no playable
    // stones.
    record["playerOneDominoes"] = Json::array({stone(1, 2), stone(9, 9), "junk"});
    record["tableDominoes"] = Json::array({tableStone(6, 6, 0, 2), Json{{"Domino", "6/3"}}, 17});
    record["activeDominoes"] = "3/3";
    platform::TraceCapture trace;
    controller.updateTable(record, false);
    EXPECT_EQ(pips(table->gamblerOne()->stonesList()), (Pips{{1, 2}}));
    EXPECT_EQ(recorder->count(F::LAST_STONE_CHANGED), 1);
    EXPECT_TRUE(table->activeDominoes().empty());
    EXPECT_FALSE(trace.lines().isEmpty());

    Json moveRecord = move();
    moveRecord["tableDominoes"] = "none";
    controller.GamblerMove(moveRecord);
    EXPECT_TRUE(trace.contains("no \"tableDominoes\""));
}

TEST_F(GameControllerTest, NoModelNoWork) {
    // The controller has already worked with models in earlier tests, so it has to look the model
    // up for each call. A kept pointer would write to a table that is no longer registered.
    platform::Facade::getInstance().removeProxy(TableProxy::NAME);
    platform::TraceCapture trace;
    controller.updateTable(tableState(), false);
    controller.GamblerMove(move());
    EXPECT_TRUE(recorder->names.isEmpty());
    EXPECT_TRUE(trace.contains("no table model"));
}

}  // namespace
}  // namespace dom
