/*
 * Drives the user clocks, the turn commands and the replay of an opponent's moves through their
 * singletons, and checks what reaches the bus. The shared fixture registers fresh models and a
 * recording mediator; a test then sets model state, calls a controller and reads back the ordered
 * notifications. Time moves only when a test advances the manual clock, so tick counts and replay
 * times are exact. The controllers outlive a test, which is why the fixture stops the clocks and
 * resets the bus at both ends.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "games/backgammon_game/controller/CommunicationManager.h"
#include "games/backgammon_game/controller/ControllerOfGame.h"
#include "games/backgammon_game/controller/ControllerOfUserTime.h"
#include "games/backgammon_game/controller/MoveBody.h"
#include "games/backgammon_game/controller/UserBoxBodies.h"
#include "games/backgammon_game/enums/NotificationNames.h"
#include "games/backgammon_game/enums/Status.h"
#include "games/backgammon_game/model/Config.h"
#include "games/backgammon_game/model/ModelOfGame.h"
#include "games/backgammon_game/model/ModelOfGameBoard.h"
#include "games/backgammon_game/support/BoardSetup.h"
#include "games/backgammon_game/support/FakeBoardView.h"
#include "games/backgammon_game/support/RecordingDiagnostics.h"
#include "games/backgammon_game/support/RecordingMediator.h"
#include "platform/Trace.h"
#include "platform/bus/Facade.h"
#include "support/ManualClock.h"

namespace {

using bg::ControllerOfUserTime;
using bg::TimeBody;

// The game and board models on a fresh bus, the views recorded, the clock manual.
class TurnFixture : public ::testing::Test {
protected:
    // Members are built before this body runs, so the models and views exist when they are
    // registered. The move clock is stopped because its singleton may come from an earlier test,
    // and a clock still marked as restored would ignore the next start.
    TurnFixture() {
        bus().reset();
        bus().registerProxy(game);
        bus().registerProxy(board);
        bus().registerMediator(views);
        ControllerOfUserTime::instance().stopInitTime();
        // The callback captures this fixture and the controller outlives it, so the destructor has
        // to put an empty one in its place.
        ControllerOfUserTime::instance().setTimerEndSound([this] { ++sounds; });
        bg::Config::instance().status = bg::Status::JOIN;
    }
    ~TurnFixture() override {
        ControllerOfUserTime::instance().stopInitTime();
        ControllerOfUserTime::instance().stopTimeBank();
        ControllerOfUserTime::instance().setTimerEndSound({});
        bus().reset();
    }
    static platform::Facade& bus() { return platform::Facade::getInstance(); }

    // Picks the clock drawings out of what the views received, in the order sent. It returns a
    // copy, so a test must call it again after advancing time. An UPDATE_TIME with another body
    // type makes the cast throw.
    std::vector<TimeBody> times() const {
        std::vector<TimeBody> out;
        for (const auto& [name, body] : views->received) {
            if (name == bg::notes::UPDATE_TIME) out.push_back(std::any_cast<TimeBody>(body));
        }
        return out;
    }

    testing_support::ManualClock clock;
    bgtest::RecordingDiagnostics diagnostics;
    std::shared_ptr<bg::ModelOfGame> game = std::make_shared<bg::ModelOfGame>();
    std::shared_ptr<bg::ModelOfGameBoard> board = std::make_shared<bg::ModelOfGameBoard>();
    std::shared_ptr<bgtest::RecordingMediator> views = std::make_shared<bgtest::RecordingMediator>(
        "views", QStringList{bg::notes::UPDATE_TIME, bg::notes::DISABLE_SURRENDER, bg::notes::DISABLE_DOUBLE,
                             bg::notes::DISABLE_ACCEPT, bg::notes::DISABLE_UNDO, bg::notes::ENABLE_ROLL,
                             bg::notes::POPUP_SURRENDER_SETTINGS, bg::notes::MAKE_A_MOVE_OF_OPPONENT,
                             bg::notes::MAKE_A_MOVE_OF_GUEST, bg::notes::RESTORE_BOARD_STATE});
    int sounds = 0;

    // The timers poll at a third of their period: after a start, ahead by 400 ms each further
    // second gives exactly one tick.
    void seconds(int n) {
        // The offset is added once per fixture, so several calls add up: seconds(2) and then
        // seconds(3) end 5400 ms after the start, five ticks after the immediate one.
        if (!m_aligned) clock.advance(400);
        m_aligned = true;
        clock.advance(qint64(n) * 1000);
    }

private:
    bool m_aligned = false;
};

// --- Clocks ---

using ControllerOfUserTimeTest = TurnFixture;

// A tick draws the seconds left before it, but the ratio left after it. On a scale of 60 the
// immediate tick shows 60 with 59/60, and 59 ticks later the box shows 1 while the ratio is
// already 0.
TEST_F(ControllerOfUserTimeTest, MoveClockCountsDownFromFullScaleAndWarnsOnTheLastSeconds) {
    game->setTimeProperties(60, 30, 30, true);
    game->setThisUsersTime(true);
    ControllerOfUserTime::instance().startInitTime();

    auto t = times();
    ASSERT_EQ(t.size(), 3u);
    // The reset draws both sides full, then the immediate tick is a second short.
    EXPECT_TRUE(t[0].current && t[0].actionTime && t[0].isReset);
    EXPECT_EQ(t[0].time, 60);
    EXPECT_DOUBLE_EQ(t[0].ratio, 1.0);
    EXPECT_FALSE(t[1].current);
    EXPECT_TRUE(t[1].isReset);
    EXPECT_EQ(t[2].time, 60);
    EXPECT_DOUBLE_EQ(t[2].ratio, 59.0 / 60);
    EXPECT_FALSE(t[2].isReset);

    seconds(59);
    t = times();
    ASSERT_EQ(t.size(), 3u + 59);
    EXPECT_EQ(t.back().time, 1);
    EXPECT_DOUBLE_EQ(t.back().ratio, 0.0);
    seconds(1);
    EXPECT_EQ(times().back().time, 0);
    EXPECT_DOUBLE_EQ(times().back().ratio, 0.0);
    // Ticks showing 5, 4, 3, 2, 1 and 0.
    EXPECT_EQ(sounds, 6);
    // The clock goes on ticking at zero: the value does not turn negative, and the extra tick
    // sounds again.
    seconds(1);
    EXPECT_EQ(times().back().time, 0);
    EXPECT_EQ(sounds, 7);
    EXPECT_TRUE(diagnostics.errors.isEmpty());
}

// Six ticks run on a scale of 3, one at the start and five from seconds(5), so the clock passes
// through the warning range and stays at 0. The silence therefore comes from the side, not from
// the value.
TEST_F(ControllerOfUserTimeTest, OpponentsClockNeverSounds) {
    game->setTimeProperties(3, 30, 30, true);
    game->setThisUsersTime(false);
    ControllerOfUserTime::instance().startInitTime();
    seconds(5);
    EXPECT_EQ(sounds, 0);
    EXPECT_FALSE(times().back().current);
    EXPECT_EQ(game->timeProperties()->initialTime(), 0);
}

// A restored clock draws its stored 20 without the two reset boxes and leaves 19. While it is
// marked as restored a start is ignored, since a start would put the value back to the full 60.
TEST_F(ControllerOfUserTimeTest, RestoredClockIgnoresStartUntilStoppedOrReset) {
    game->setTimeProperties(60, 30, 30, true);
    game->timeProperties()->setInitialTime(20);
    ControllerOfUserTime& clocks = ControllerOfUserTime::instance();
    clocks.startRestoredTime();
    ASSERT_EQ(times().size(), 1u);
    EXPECT_EQ(times()[0].time, 20);
    clocks.startInitTime();
    EXPECT_EQ(times().size(), 1u);
    EXPECT_EQ(game->timeProperties()->initialTime(), 19);

    clocks.stopInitTime();
    clocks.startInitTime();
    // Reset (two boxes) and the immediate tick.
    EXPECT_EQ(times().size(), 4u);
}

// An open popup makes the reset draw one box instead of two, and the reset consumes the flag, so
// the next one draws both sides again.
TEST_F(ControllerOfUserTimeTest, ResetDuringDoubleOfferRedrawsOnlyTheRunningSide) {
    game->setTimeProperties(60, 30, 30, true);
    game->setThisUsersTime(true);
    game->setIsPopupOpened(true);
    ControllerOfUserTime::instance().resetInitTime();
    ASSERT_EQ(times().size(), 1u);
    EXPECT_TRUE(times()[0].current);
    EXPECT_FALSE(game->isPopupOpened());
}

// The bank that counts is that of the side to move, here the opponent's 10. The start draws 10 at
// once and two seconds draw 9 and 8, which leaves 7. The ratio divides by the full bank of 30, not
// by the 10 it began with.
TEST_F(ControllerOfUserTimeTest, TimeBankStopsMoveClockAndCountsTheRunningSidesBank) {
    game->setTimeProperties(60, 30, 30, true);
    game->timeProperties()->setOpponentTimeBank(10);
    game->setThisUsersTime(false);
    ControllerOfUserTime& clocks = ControllerOfUserTime::instance();
    clocks.startInitTime();
    // Drops the three drawings of the move clock's start, so any later body from that clock would
    // raise the count above 3.
    views->received.clear();
    clocks.startTimeBank();
    seconds(2);
    const auto t = times();
    ASSERT_EQ(t.size(), 3u);
    for (const TimeBody& body : t) {
        EXPECT_FALSE(body.actionTime);
        EXPECT_FALSE(body.current);
    }
    EXPECT_EQ(t[0].time, 10);
    EXPECT_DOUBLE_EQ(t[2].ratio, 7.0 / 30);
    EXPECT_EQ(game->timeProperties()->opponentTimeBank(), 7);
    EXPECT_EQ(game->timeProperties()->currentTimeBank(), 30);
    clocks.stopTimeBank();
    seconds(3);
    EXPECT_EQ(times().size(), 3u);
}

// No time properties are set before the start, so there is nothing to count and an error line
// takes the place of a drawing.
TEST_F(ControllerOfUserTimeTest, ClockWithoutValuesReportsAndDrawsNothing) {
    ControllerOfUserTime::instance().startInitTime();
    EXPECT_TRUE(times().empty());
    EXPECT_TRUE(diagnostics.errors.contains("ControllerOfUserTime 104"));
}

// Ticks must reach the model registered now. Its 10 drops to 9 on the immediate tick and to 8 a
// second later; listeners left on the first model would not lower it.
TEST_F(ControllerOfUserTimeTest, NewGameModelGetsTheTickListeners) {
    auto second = std::make_shared<bg::ModelOfGame>();
    bus().removeProxy(bg::ModelOfGame::NAME);
    bus().registerProxy(second);
    second->setTimeProperties(10, 10, 10, true);
    ControllerOfUserTime::instance().startInitTime();
    seconds(1);
    EXPECT_EQ(second->timeProperties()->initialTime(), 8);
}

// --- Turn ---

using ControllerOfGameTest = TurnFixture;

// Dice, move count and undo list are filled first, so the zeros and the empty list prove that the
// command wrote them.
TEST_F(ControllerOfGameTest, RollOpensTheTurnAndRemovesItsRegistration) {
    board->setDice1(3);
    board->setAmountOfMoves(2);
    board->movesForUndo().push_back({});
    bg::ControllerOfGame::run(bg::ControllerOfGame::ROLL);
    EXPECT_EQ(board->dice1(), 0);
    EXPECT_EQ(board->amountOfMoves(), 0);
    EXPECT_TRUE(board->movesForUndo().empty());
    EXPECT_TRUE(board->isCurrentUsersTurn());
    EXPECT_TRUE(game->allowPlay());
    EXPECT_EQ(views->names(), QStringList{bg::notes::DISABLE_DOUBLE});
    EXPECT_FALSE(bus().hasCommand(bg::ControllerOfGame::ROLL));
}

// Ending the turn clears the played dice and hands the clock to the other side. Just two
// UPDATE_TIME bodies arrive, so the move clock is reset but not started; a start would add its
// immediate tick as a third.
TEST_F(ControllerOfGameTest, AcceptWithoutMovesEndsTheTurn) {
    game->setTimeProperties(60, 30, 30, true);
    game->setThisUsersTime(true);
    board->setIsCurrentUsersTurn(true);
    board->setIsDice1Played(true);
    bg::ControllerOfGame::run(bg::ControllerOfGame::ACCEPT, true);
    EXPECT_FALSE(board->isCurrentUsersTurn());
    EXPECT_FALSE(board->isDice1Played());
    EXPECT_FALSE(game->thisUsersTime());
    EXPECT_EQ(views->names(),
              (QStringList{bg::notes::DISABLE_SURRENDER, bg::notes::DISABLE_DOUBLE, bg::notes::DISABLE_ACCEPT,
                           bg::notes::DISABLE_UNDO, bg::notes::UPDATE_TIME, bg::notes::UPDATE_TIME}));
    EXPECT_TRUE(diagnostics.lines.contains("board"));
    EXPECT_FALSE(bus().hasCommand(bg::ControllerOfGame::ACCEPT));
}

// The missing board is noticed before the game model changes, so a failed accept leaves the turn
// where it was.
TEST_F(ControllerOfGameTest, AcceptWithoutBoardModelStopsAndReports) {
    bus().removeProxy(bg::ModelOfGameBoard::NAME);
    game->setThisUsersTime(true);
    bg::ControllerOfGame::run(bg::ControllerOfGame::ACCEPT, true);
    EXPECT_TRUE(game->thisUsersTime());
    EXPECT_EQ(diagnostics.errors, QStringList{"ControllerOfGame 133"});
}

// Without auto roll the check only offers the roll. Its command stays on the bus, unlike ROLL and
// ACCEPT, so the second half can trigger it with a plain notification.
TEST_F(ControllerOfGameTest, AutoRollCheckEnablesRollAndStaysRegistered) {
    bg::ControllerOfGame::run(bg::ControllerOfGame::CHECK_FOR_AUTO_ROLL);
    EXPECT_EQ(views->names(), QStringList{bg::notes::ENABLE_ROLL});
    EXPECT_TRUE(bus().hasCommand(bg::ControllerOfGame::CHECK_FOR_AUTO_ROLL));

    views->received.clear();
    // The call flips the setting, which is off for a new user. With it on, the check opens the
    // turn itself and sends what a manual roll sends.
    game->currentUser()->changeAutoRollStatus();
    bus().sendNotification(bg::ControllerOfGame::CHECK_FOR_AUTO_ROLL);
    EXPECT_TRUE(board->isCurrentUsersTurn());
    EXPECT_EQ(views->names(), QStringList{bg::notes::DISABLE_DOUBLE});
}

TEST_F(ControllerOfGameTest, SurrenderOpensTheSettingsPopup) {
    bg::ControllerOfGame::run(bg::ControllerOfGame::SURRENDER);
    EXPECT_EQ(views->names(), QStringList{bg::notes::POPUP_SURRENDER_SETTINGS});
    EXPECT_FALSE(bus().hasCommand(bg::ControllerOfGame::SURRENDER));
}

// --- Replay ---

class CommunicationManagerTest : public TurnFixture {
protected:
    // (time of the notification, name) for the replayed moves and the board restore.
    std::vector<std::pair<qint64, QString>> timeline;
    void SetUp() override {
        views->received.clear();
        bus().registerMediator(recorder);
    }
    // The mediator keeps a bare pointer to this test, so it may be notified only while the test's
    // members are alive.
    std::shared_ptr<platform::Mediator> recorder = std::make_shared<TimelineMediator>(this);

    struct TimelineMediator : platform::Mediator {
        explicit TimelineMediator(CommunicationManagerTest* t) : platform::Mediator("timeline"), test(t) {}
        QStringList listNotificationInterests() const override {
            return {bg::notes::MAKE_A_MOVE_OF_OPPONENT, bg::notes::MAKE_A_MOVE_OF_GUEST,
                    bg::notes::RESTORE_BOARD_STATE};
        }
        void handleNotification(const platform::Notification& n) override {
            test->timeline.emplace_back(test->clock.now(), n.name());
        }
        CommunicationManagerTest* test;
    };

    // Moves are from/to pairs separated by spaces, and colour 2 is the side opposite the viewer.
    // Without a board the key is absent, not empty, and the replay then ends without a restore.
    static link::Json moves(const char* text, bool withBoard = true) {
        link::Json event = {{"Color", 2}, {"Moves", text}};
        if (withBoard) event["BoardState"] = "W-24:2,13:5/B-1:2";
        return event;
    }
};

// The first move goes out at once and the others at steps of 250 ms, so the fourth comes at 3 x
// 250 = 750 and the board check one step later. Running to the end also takes the move command off
// the bus.
TEST_F(CommunicationManagerTest, FourMovesQuarterSecondApartThenBoardCheck) {
    bg::CommunicationManager::instance().newAction(moves("24/20 20/16 13/9 13/9"));
    EXPECT_TRUE(board->isCurrentForViewer());
    clock.advance(2000);
    const QString move = bg::notes::MAKE_A_MOVE_OF_OPPONENT;
    const std::vector<std::pair<qint64, QString>> expected = {
        {0, move}, {250, move}, {500, move}, {750, move}, {1000, bg::notes::RESTORE_BOARD_STATE}};
    EXPECT_EQ(timeline, expected);
    EXPECT_FALSE(bg::CommunicationManager::instance().isRunning());
    EXPECT_FALSE(bus().hasCommand(move));
}

TEST_F(CommunicationManagerTest, WithoutBoardStateThereIsNoCheck) {
    bg::CommunicationManager::instance().newAction(moves("24/20 20/16", false));
    clock.advance(1000);
    ASSERT_EQ(timeline.size(), 2u);
    EXPECT_EQ(timeline.back().first, 250);
}

// The status picks the command: the same event that gives a player MAKE_A_MOVE_OF_OPPONENT gives a
// guest MAKE_A_MOVE_OF_GUEST.
TEST_F(CommunicationManagerTest, WatcherReplaysWithTheGuestCommand) {
    bg::Config::instance().status = bg::Status::GUEST_JOIN;
    bg::CommunicationManager::instance().newAction(moves("24/20", false));
    clock.advance(500);
    ASSERT_EQ(timeline.size(), 1u);
    EXPECT_EQ(timeline[0].second, bg::notes::MAKE_A_MOVE_OF_GUEST);
}

// At 600 ms the moves of 0, 250 and 500 are out and the one due at 750 is not. The reset drops it
// and restores the given board at once, so the fourth entry is a restore and two more seconds add
// nothing.
TEST_F(CommunicationManagerTest, DiceEventCancelsRunningReplay) {
    bg::CommunicationManager& manager = bg::CommunicationManager::instance();
    manager.newAction(moves("24/20 20/16 13/9 13/9"));
    clock.advance(600);
    manager.resetOpponentMovesAnimation("W-24:1/B-1:1");
    clock.advance(2000);
    ASSERT_EQ(timeline.size(), 4u);
    EXPECT_EQ(timeline[2].first, 500);
    EXPECT_EQ(timeline[3], (std::pair<qint64, QString>{600, bg::notes::RESTORE_BOARD_STATE}));
    // Cancelled: the mark and the registration stay, so the next dice event restores again.
    EXPECT_TRUE(manager.isRunning());
    manager.resetOpponentMovesAnimation("W-24:1/B-1:1");
    EXPECT_EQ(timeline.size(), 5u);
    // A replay that runs to its end clears them.
    manager.newAction(moves("24/20", false));
    clock.advance(500);
    EXPECT_FALSE(manager.isRunning());
}

TEST_F(CommunicationManagerTest, DiceEventAfterFinishedReplayDoesNothing) {
    bg::CommunicationManager& manager = bg::CommunicationManager::instance();
    manager.newAction(moves("24/20", false));
    clock.advance(500);
    manager.resetOpponentMovesAnimation("W-24:1/B-1:1");
    EXPECT_EQ(timeline.size(), 1u);
}

// An event without moves still tells whose turn it is: colour 1 turns the flag off, while no move,
// no restore and no running replay follow.
TEST_F(CommunicationManagerTest, EmptyMovesOnlySetTheViewerFlag) {
    board->setIsCurrentForViewer(true);
    link::Json event = moves("");
    event["Color"] = 1;
    bg::CommunicationManager::instance().newAction(event);
    clock.advance(1000);
    EXPECT_TRUE(timeline.empty());
    EXPECT_FALSE(board->isCurrentForViewer());
    EXPECT_FALSE(bg::CommunicationManager::instance().isRunning());
}

// Numbers and numeric strings are read alike, and a fraction is cut, so 1.9 counts as 1. 3e9 and
// -3e9 do not fit a 32-bit int and become 0, which is not the viewer's 1 and so sets the flag. A
// null colour also gives 0, but leaves no trace line.
TEST_F(CommunicationManagerTest, TheMoverColourIsReadInRangeOrAsZero) {
    // Colour 1 is the viewer's own side; anything unreadable reads as 0, with a trace line.
    const struct {
        link::Json color;
        bool currentForViewer;
        bool traced;
    } rows[] = {{1, false, false},   {"1", false, false}, {2, true, false},
                {1.9, false, false}, {3e9, true, true},   {-3e9, true, true},
                {"3e9", true, true}, {"one", true, true}, {link::Json(), true, false}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.color.dump());
        // Starts from the opposite of the expected value, so a row passes only if the event writes
        // the flag.
        board->setIsCurrentForViewer(!row.currentForViewer);
        link::Json event = moves("");
        event["Color"] = row.color;
        platform::TraceCapture capture;
        bg::CommunicationManager::instance().newAction(event);
        EXPECT_EQ(board->isCurrentForViewer(), row.currentForViewer);
        EXPECT_EQ(capture.lines().filter(QStringLiteral("Color")).size(), row.traced ? 1 : 0);
    }
}

// A moves event during a replay finishes the old replay at once, without animation: the running
// tweens stop and the board is laid out where the old replay ends (its board state, or its
// remaining moves applied); then the new replay starts.
TEST_F(CommunicationManagerTest, NewReplayFinishesThePreviousOneAtOnce) {
    for (const bool withBoard : {true, false}) {
        SCOPED_TRACE(withBoard ? "with board state" : "without board state");
        timeline.clear();
        auto view = std::make_shared<bgtest::FakeBoardView>(board->virtualBoard());
        bus().registerMediator(view);
        // One black checker goes from 24 over 20 to 16, the other stays on 24, and the one on 13
        // goes to 9. The board state of the first event spells out the same position, so both
        // passes expect one layout.
        bgtest::setBoard(board->virtualBoard(), {{24, 2, bgtest::B}, {13, 1, bgtest::B}, {1, 2, bgtest::W}});
        game->currentUser()->setColor(bgtest::W);
        game->opponentUser()->setColor(bgtest::B);
        bg::CommunicationManager& manager = bg::CommunicationManager::instance();
        link::Json first = moves("24/20 20/16 13/9", false);
        if (withBoard) first["BoardState"] = "W-1:2/B-24:1,16:1,9:1";
        const qint64 t0 = clock.now();
        manager.newAction(first);
        // Two of the three moves are out by now; the third is due at 500 and is what the second
        // event has to settle.
        clock.advance(300);
        manager.newAction(moves("6/1", false));
        const QString move = bg::notes::MAKE_A_MOVE_OF_OPPONENT;
        const QString restore = bg::notes::RESTORE_BOARD_STATE;
        // Moves 1 and 2 at 0 and 250; at 300 the rest of the first (applied only without a board
        // state), the board laid out anew, and the new replay's move.
        std::vector<std::pair<qint64, QString>> expected = {{t0, move}, {t0 + 250, move}};
        if (!withBoard) expected.emplace_back(t0 + 300, move);
        expected.emplace_back(t0 + 300, restore);
        expected.emplace_back(t0 + 300, move);
        EXPECT_EQ(timeline, expected);
        EXPECT_EQ(view->tweenKills, 1);
        ASSERT_EQ(view->restored.size(), 1u);
        // Where the first replay ends: black on 24, 16 and 9, white on 1.
        const QStringList& laidOut = view->restored.front();
        // An entry reads count, then colour: 1:2 is one black checker, 2:1 two white ones.
        EXPECT_EQ(laidOut.at(16), "1:2");
        EXPECT_EQ(laidOut.at(9), "1:2");
        EXPECT_EQ(laidOut.at(24), "1:2");
        EXPECT_EQ(laidOut.at(1), "2:1");
        // A timer left from the first replay would still send its third move within this second;
        // the unchanged size shows it was dropped.
        clock.advance(1000);
        EXPECT_EQ(timeline.size(), expected.size());
        EXPECT_FALSE(manager.isRunning());
        // The next pass registers a new view under this name, with its own kill counter and list
        // of restored boards.
        bus().removeMediator(bg::notes::MEDIATOR_OF_GAME_BOARD);
    }
}

}  // namespace
