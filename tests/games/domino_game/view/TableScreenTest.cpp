/*
 * Exercises the domino table from its model up to the pixels: a test changes a proxy or sends a
 * notification on the shared bus, the mediators react, and the outcome is read from the display
 * objects or from the recorded request strings. Player input takes the real route, as pointer
 * presses, moves and releases at stage positions computed from the objects themselves. Time passes
 * only when a test advances the manual clock, so easings and countdowns stop exactly where a check
 * needs them. The bus, the configuration and the game controller are shared by the whole process,
 * which is why the fixture resets the bus at both ends. The last test does without the fixture and
 * checks the scaling of the design to the window.
 */
#include <gtest/gtest.h>

#include <QString>
#include <QStringList>

#include <cmath>
#include <memory>

#include "games/domino_game/Config.h"
#include "games/domino_game/game/ApplicationFacade.h"
#include "games/domino_game/game/controller/GameController.h"
#include "games/domino_game/game/geometry/LineGeometry.h"
#include "games/domino_game/game/model/ResizeProxy.h"
#include "games/domino_game/game/model/TableProxy.h"
#include "games/domino_game/game/model/UserSessionProxy.h"
#include "games/domino_game/game/model/vo/GamblerVO.h"
#include "games/domino_game/view/DominoStone.h"
#include "games/domino_game/view/HighlightPlace.h"
#include "games/domino_game/view/LineOfPlayView.h"
#include "games/domino_game/view/ReserveView.h"
#include "games/domino_game/view/StoneRack.h"
#include "games/domino_game/view/TableMediator.h"
#include "games/domino_game/view/UserSettingsMediator.h"
#include "games/domino_game/view/ViewOfRightField.h"
#include "games/domino_game/view/ViewOfUserBox.h"
#include "games/domino_game/view/ViewOfUserTime.h"
#include "games/domino_game/view/popup/ButtonsPopup.h"
#include "games/domino_game/view/popup/PopupOfWaitingWithTime1.h"
#include "games/domino_game/view/popup/PopupWithButton.h"
#include "games/domino_game/view/popup/TextPopup.h"
#include "games/domino_game/view/popup/WaitPopup.h"
#include "kit/ControlButton.h"
#include "link/widgets/ButtonSimple.h"
#include "platform/Trace.h"
#include "platform/bus/Facade.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "support/ManualClock.h"

// The table screen as a player uses it: both mediators over a 1920 x 1080 design on the stage,
// driven by the model's notifications and by pointer events; what it asks of the server is
// recorded.
namespace {

using AF = dom::ApplicationFacade;

// The order of the fields matters: the clock is built before the stage and the display objects and
// destroyed after them, and the mediators go away before the root sprite and the stage they draw
// on.
class TableScreenTest : public ::testing::Test {
public:
    // The bus is emptied first so that no proxy or mediator of an earlier test answers. Proxies
    // are registered before the mediators, and the two gamblers are set last, when both mediators
    // are already listening.
    TableScreenTest() {
        bus().reset();
        dom::Config::instance().xOffset = 0;
        dom::Config::instance().yOffset = 0;
        table = std::make_shared<dom::TableProxy>();
        bus().registerProxy(table);
        user = std::make_shared<dom::UserSessionProxy>();
        bus().registerProxy(user);
        stage->addChild(root);
        // Each request becomes one line of text, so a test can compare the whole exchange, order
        // included. Flags are printed as 1 or 0: a double response of true and false is recorded
        // as "answer 1 0".
        dom::TableRequests r;
        r.gamblerAction = [this](const dom::StoneVO& s) {
            sent << QStringLiteral("move %1/%2 p%3 o%4").arg(s.sideA).arg(s.sideB).arg(s.position).arg(s.orientation);
        };
        r.getDominoFromReserve = [this](int slot) { sent << QStringLiteral("reserve %1").arg(slot); };
        r.joinGameAnswer = [this](const QString& n, bool y) { sent << QStringLiteral("join %1 %2").arg(n).arg(y); };
        r.playAgain = [this](const QString& n, bool y) { sent << QStringLiteral("again %1 %2").arg(n).arg(y); };
        r.requestDouble = [this](int v) { sent << QStringLiteral("double %1").arg(v); };
        r.doubleResponse = [this](bool a, bool re) { sent << QStringLiteral("answer %1 %2").arg(a).arg(re); };
        r.leaveTable = [this] { sent << QStringLiteral("leave"); };
        tableMediator = std::make_shared<dom::TableMediator>(root.get(), r, this);
        bus().registerMediator(tableMediator);
        flow = std::make_shared<dom::UserSettingsMediator>(root.get(), r, this);
        bus().registerMediator(flow);
        own = std::make_shared<dom::GamblerVO>();
        own->name = QStringLiteral("player1");
        own->gamblerId = 1;
        opponent = std::make_shared<dom::GamblerVO>();
        opponent->name = QStringLiteral("sandbox");
        opponent->gamblerId = 2;
        table->setGamblerOne(own);
        table->setGamblerTwo(opponent);
    }
    // Runs while the fields are still alive, so whatever the bus lets go of can still reach the
    // root, the stage and the callbacks that hold this fixture.
    ~TableScreenTest() override { bus().reset(); }
    TableScreenTest(const TableScreenTest&) = delete;
    TableScreenTest& operator=(const TableScreenTest&) = delete;

    static platform::Facade& bus() { return platform::Facade::getInstance(); }

    // A stone already on the line, as the server's move event lays it.
    void layOnTable(int a, int b, int position = 0, int orientation = 1) {
        auto stone = std::make_shared<dom::StoneVO>(a, b);
        stone->isDouble = a == b;
        stone->position = position;
        stone->orientation = orientation;
        table->setLastStone(stone);
        table->setStoneToConnect(nullptr);
        table->setActiveSide(0);
        // Sent after the three model values above, because the notification carries no data of its
        // own and its listeners have to find the stone in the model. The clock then runs past the
        // easing, so marker positions read afterwards are final.
        bus().sendNotification(AF::LAST_STONE_CHANGED);
        // The line eases to its fit.
        clock.advance(static_cast<qint64>(dom::LineOfPlayView::kFitSeconds * 1000));
    }
    // The own hand, all of it playable, and the own turn.
    void deal(std::initializer_list<std::pair<int, int>> stones) {
        // The playable list gets objects of its own instead of sharing the hand's, so the screen
        // has to match stones by their pips and not by pointer. Stones are added to the hand and
        // never cleared here: a test that deals twice must empty the hand itself.
        std::vector<dom::StonePtr> active;
        for (const auto& [a, b] : stones) {
            auto stone = std::make_shared<dom::StoneVO>(a, b);
            stone->isDouble = a == b;
            own->addStone(stone);
            active.push_back(std::make_shared<dom::StoneVO>(a, b));
        }
        table->setActiveDominoes(active);
        table->setActiveGambler(true);
    }
    // The key is the pips in the order they were dealt, so a stone dealt as 5 and 2 is found under
    // "5/2" even though it is sent as 2/5. Gives null once the stone has left the rack. The
    // pointer is not owned, so tests look the stone up again after each step that may rebuild the
    // rack.
    dom::DominoStone* ownStone(const QString& key) const {
        return dynamic_cast<dom::DominoStone*>(tableMediator->ownRack()->byName(key));
    }
    // Bounds are taken in the stage's coordinates, which are the ones pointer events use, so the
    // scale and position of every parent are already counted in.
    QPointF centreOf(const platform::DisplayObject& object) const {
        const QRectF r = object.getBounds(stage.get());
        return r.center();
    }
    // Press and release share one point that was worked out beforehand. If it were measured again
    // in between, a stone that moved under the pointer would turn the tap into a drag.
    void tap(QPointF at) {
        stage->pointerDown(at);
        stage->pointerUp(at);
    }
    int markers() const { return static_cast<int>(tableMediator->lineView()->markers().size()); }

    testing_support::ManualClock clock;
    std::shared_ptr<platform::Stage> stage = std::make_shared<platform::Stage>(1920, 1080);
    std::shared_ptr<platform::Sprite> root = std::make_shared<platform::Sprite>();
    std::shared_ptr<dom::TableProxy> table;
    std::shared_ptr<dom::UserSessionProxy> user;
    std::shared_ptr<dom::TableMediator> tableMediator;
    std::shared_ptr<dom::UserSettingsMediator> flow;
    std::shared_ptr<dom::GamblerVO> own;
    std::shared_ptr<dom::GamblerVO> opponent;
    QStringList sent;
};

// --- Stones into play ---

TEST_F(TableScreenTest, ATapOnTheOpeningStoneSendsTheSmallerPipFirstAndDisablesTheRest) {
    deal({{5, 2}, {6, 6}});
    ASSERT_NE(ownStone("5/2"), nullptr);
    EXPECT_DOUBLE_EQ(ownStone("6/6")->alpha(), 1.0);
    tap(centreOf(*ownStone("5/2")));
    // With nothing on the line there is a single place for the stone, so the tap plays it at once,
    // at position 0 and orientation 0, without any markers.
    EXPECT_EQ(sent, QStringList{"move 2/5 p0 o0"});
    EXPECT_EQ(ownStone("5/2"), nullptr) << "the played stone left the rack";
    // The 6/6 was in the playable list too. It is dimmed and deaf to the pointer after the first
    // play, so a second stone cannot be sent in the same turn.
    EXPECT_DOUBLE_EQ(ownStone("6/6")->alpha(), dom::TableMediator::kDisabledStoneAlpha);
    EXPECT_FALSE(ownStone("6/6")->mouseEnabled());
    EXPECT_EQ(markers(), 0);
}

TEST_F(TableScreenTest, WithTwoPlacesATapShowsThemAndATapOnOnePlaysThere) {
    // A lone 3/3 offers its 3 at both ends, so a 3/5 fits at position 1 and at position 2. The tap
    // therefore has to ask for the place instead of sending a move.
    layOnTable(3, 3);
    deal({{3, 5}});
    tap(centreOf(*ownStone("3/5")));
    EXPECT_TRUE(sent.isEmpty());
    ASSERT_EQ(markers(), 2) << "both ends of the lone double show a 3";
    EXPECT_NE(ownStone("3/5"), nullptr) << "the stone goes back to its row";
    // Looked up by position and not by index, so the test does not depend on the order in which
    // the markers were made. The check against the end guards the dereference below.
    const auto right = std::find_if(tableMediator->lineView()->markers().begin(),
                                    tableMediator->lineView()->markers().end(),
                                    [](const auto& m) { return m->position == 2; });
    ASSERT_NE(right, tableMediator->lineView()->markers().end());
    tap(centreOf(**right));
    EXPECT_EQ(sent, QStringList{"move 3/5 p2 o1"});
    EXPECT_EQ(markers(), 0);
}

TEST_F(TableScreenTest, ADragPlaysAtTheMarkerItIsDroppedOn) {
    layOnTable(3, 3);
    deal({{3, 5}});
    // Measured before the press, while the stone still rests in its row.
    const QPointF from = centreOf(*ownStone("3/5"));
    stage->pointerDown(from);
    // The press alone brings up the markers; no movement is needed first.
    ASSERT_EQ(markers(), 2);
    const auto& left = *std::find_if(tableMediator->lineView()->markers().begin(),
                                     tableMediator->lineView()->markers().end(),
                                     [](const auto& m) { return m->position == 1; });
    // The target is copied as a point before the first move, so it stays valid whatever happens to
    // the marker list during the drag.
    const QPointF to = centreOf(*left);
    // Goes by way of the midpoint, so the stone is seen travelling before it arrives at the
    // marker.
    stage->pointerMove((from + to) / 2);
    stage->pointerMove(to);
    stage->pointerUp(to);
    EXPECT_EQ(sent, QStringList{"move 3/5 p1 o1"});
}

TEST_F(TableScreenTest, NothingIsSentWhileTheOpponentIsAwayOrOffTheMarkers) {
    struct Case {
        const char* what;
        bool opponentAway;
        QPointF dropOffset;  // from the left marker's centre
    };
    // The first case drops exactly on the marker and fails only because the opponent is away. The
    // second has the opponent present but lets go 400 units above the marker, since y grows
    // downwards. Each case thus isolates one reason for sending nothing.
    for (const Case& c : {Case{"opponent away", true, {0, 0}}, Case{"dropped beside", false, {0, -400}}}) {
        SCOPED_TRACE(c.what);
        sent.clear();
        // Both cases share one fixture, so the line is cleared here and the hand two steps below.
        // Without emptying the hand, the second pass would hold the 3/5 twice.
        bus().sendNotification(AF::NEW_HAND);
        layOnTable(3, 3);
        own->setStonesList({});
        deal({{3, 5}});
        table->setIsOpponentDisconnected(c.opponentAway);
        const QPointF from = centreOf(*ownStone("3/5"));
        stage->pointerDown(from);
        const auto& left = *std::find_if(tableMediator->lineView()->markers().begin(),
                                         tableMediator->lineView()->markers().end(),
                                         [](const auto& m) { return m->position == 1; });
        const QPointF to = centreOf(*left) + c.dropOffset;
        stage->pointerMove(to);
        stage->pointerUp(to);
        // Gives the stone time to travel back; its y is 0 again only once it has settled in the
        // row.
        clock.advance(200);
        EXPECT_TRUE(sent.isEmpty());
        ASSERT_NE(ownStone("3/5"), nullptr);
        EXPECT_DOUBLE_EQ(ownStone("3/5")->y(), 0) << "back in its row";
        EXPECT_EQ(markers(), 2) << "the markers stay";
        // Cleared before the next pass, because that pass lays its line and deals its hand before
        // it sets the flag for itself.
        table->setIsOpponentDisconnected(false);
    }
}

// The server refuses a play by its reply code alone or with the hand restored (event 212): either
// way the stone is back where it was, playable, and the move clock runs on from where it stood.
TEST_F(TableScreenTest, ARefusedPlayPutsTheStoneBackAndKeepsTheClock) {
    struct Case {
        const char* what;
        std::function<void()> refuse;
    };
    // Builds a stone the way the server's messages spell it, with one field for each side.
    const auto stone = [](int a, int b) { return link::Json{{"SideA", a}, {"SideB", b}}; };
    // Both ways of refusing are run through the same checks. The first carries only the code 12.
    // The second sends the whole hand again together with the playable list, from which the 1/4 is
    // missing.
    const std::vector<Case> cases = {
        {"reply code", [] { bus().sendNotification(AF::INVALID_REQUEST, 12); }},
        {"restored hand",
         [&] {
             dom::GameController::instance().restorePlayedMove(
                 link::Json{{"playerOneDominoes", link::Json::array({stone(5, 2), stone(6, 6), stone(1, 4)})},
                            {"activeDominoes", link::Json::array({stone(5, 2), stone(6, 6)})}});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        sent.clear();
        // Starts each pass from a complete table state: 30 seconds to think, three stones of which
        // two are playable, and the own turn. The hand's key here is "playerOneDominoe", while the
        // restoring message above uses "playerOneDominoes", so the two are not interchangeable.
        dom::GameController::instance().updateTable(
            link::Json{{"thinkTime", 30},
                       {"playerOneDominoe", link::Json::array({stone(5, 2), stone(6, 6), stone(1, 4)})},
                       {"activeDominoes", link::Json::array({stone(5, 2), stone(6, 6)})},
                       {"activePlayer", true}},
            false);
        dom::ViewOfUserTime* mine = flow->rightField()->box(true)->clocks();
        // Ten seconds are used up first. Without them, a clock that wrongly restarted at 30 could
        // not be told from one that ran on.
        clock.advance(10000);
        const int left = mine->actionTime();
        ASSERT_LT(left, 30);
        ASSERT_TRUE(mine->actionTimeRunning());

        tap(centreOf(*ownStone("5/2")));
        ASSERT_EQ(sent, QStringList{"move 2/5 p0 o0"});
        ASSERT_EQ(ownStone("5/2"), nullptr);
        c.refuse();
        bus().sendNotification(AF::CLOSE_POPUP);
        clock.advance(300);

        ASSERT_NE(ownStone("5/2"), nullptr);
        // The 5/2 was dealt first, so it must come back at index 0 and x 0. Appending it to the
        // end of the row would fail here.
        EXPECT_EQ(tableMediator->ownRack()->row()->getChildIndex(ownStone("5/2")), 0) << "in its old place";
        EXPECT_DOUBLE_EQ(ownStone("5/2")->x(), 0);
        for (const char* key : {"5/2", "6/6"}) EXPECT_TRUE(ownStone(key)->mouseEnabled()) << key;
        // The 1/4 was never in the playable list; a restore that simply enabled the whole hand
        // would be caught by this.
        EXPECT_FALSE(ownStone("1/4")->mouseEnabled());
        EXPECT_TRUE(mine->actionTimeRunning());
        // At most the earlier value and not exactly equal to it, because the 300 ms above may have
        // carried the clock over a full second.
        EXPECT_LE(mine->actionTime(), left) << "the clock did not start again at full time";

        // A second play shows that the refusal also ended the wait for an answer: the same stone
        // can be sent again and the same request goes out.
        tap(centreOf(*ownStone("5/2")));
        EXPECT_EQ(sent, (QStringList{"move 2/5 p0 o0", "move 2/5 p0 o0"})) << "played again";
    }
}

TEST_F(TableScreenTest, ARefusalOfAnotherRequestOrWithNoPlaySentChangesNothing) {
    deal({{5, 2}, {6, 6}});
    // The capture has to exist before the notification, since the trace line is the only visible
    // effect of a refusal when no play is pending.
    platform::TraceCapture trace;
    bus().sendNotification(AF::INVALID_REQUEST, 12);
    EXPECT_TRUE(trace.contains("without a stone sent"));
    tap(centreOf(*ownStone("5/2")));
    // Now a play is pending, but the code 13 and a notification with no code at all both leave the
    // stone out of the rack. Only the code 12 is taken as the refusal of a play.
    bus().sendNotification(AF::INVALID_REQUEST, 13);
    bus().sendNotification(AF::INVALID_REQUEST);
    EXPECT_EQ(ownStone("5/2"), nullptr) << "only a refused play brings the stone back";
}

// At the opening, with a stone the player must begin with and no playable list, only that stone
// reacts.
TEST_F(TableScreenTest, AtTheOpeningOnlyTheRequiredStoneIsEnabled) {
    deal({{5, 2}, {6, 6}, {1, 4}});
    // Assigning this field announces nothing by itself. The playable list is emptied and the turn
    // set once more afterwards, so the stones are enabled anew with the required stone known;
    // dealing had made all three playable.
    own->beginingStone = std::make_shared<dom::StoneVO>(6, 6);
    table->setActiveDominoes({});
    table->setActiveGambler(true);
    EXPECT_TRUE(ownStone("6/6")->mouseEnabled());
    for (const char* key : {"5/2", "1/4"}) EXPECT_FALSE(ownStone(key)->mouseEnabled()) << key;
}

// The double button follows the server's word at a turn change, except in a one-game match.
TEST_F(TableScreenTest, TheDoubleButtonStaysOffInAOneGameMatch) {
    for (const auto& [games, enabled] : {std::pair{1.0, false}, std::pair{3.0, true}}) {
        SCOPED_TRACE(games);
        // Switched off at the start of each pass, so an enabled button at the end is the result of
        // this pass. The server's permission is the same in both; only the number of games, 1
        // against 3, decides.
        flow->rightField()->setDoubleEnabled(false);
        table->setGameCount(games);
        table->setCanUseDouble(true);
        table->setActiveGambler(true);
        EXPECT_EQ(flow->rightField()->doubleButton()->enabled(), enabled);
    }
}

TEST_F(TableScreenTest, NotTheOwnTurnDisablesEveryStone) {
    // Dealing also gives the player the turn, so it has to be taken away afterwards. The stone
    // stays in the rack, but the tap neither sends it nor brings up markers.
    deal({{1, 2}});
    table->setActiveGambler(false);
    tap(centreOf(*ownStone("1/2")));
    EXPECT_TRUE(sent.isEmpty());
    EXPECT_EQ(markers(), 0);
}

// --- Racks and reserve ---

TEST_F(TableScreenTest, TheOpponentsRackFollowsItsCountAndWidensPastSeven) {
    // The width of the empty rack is the reference. Seven stones still fit in it, nine widen it,
    // and going down to three brings back the same width, so the frame follows the current count
    // and does not merely grow.
    const double base = tableMediator->opponentRack()->frameWidth();
    table->setGamblerTwoStonesCount(7);
    EXPECT_EQ(tableMediator->opponentRack()->count(), 7);
    EXPECT_DOUBLE_EQ(tableMediator->opponentRack()->frameWidth(), base);
    table->setGamblerTwoStonesCount(9);
    EXPECT_EQ(tableMediator->opponentRack()->count(), 9);
    EXPECT_GT(tableMediator->opponentRack()->frameWidth(), base);
    table->setGamblerTwoStonesCount(3);
    EXPECT_EQ(tableMediator->opponentRack()->count(), 3);
    EXPECT_DOUBLE_EQ(tableMediator->opponentRack()->frameWidth(), base);
}

TEST_F(TableScreenTest, TheReserveKeepsSlotPlacesAndAsksForATappedStoneEachTap) {
    // The slots already drawn are named before the count, so they are known when the reserve is
    // laid out. The list still has 12 entries, with null at 0 and 7, which keeps an index equal to
    // the slot number sent to the server.
    table->setChoosenReservDominos({0, 7});
    table->setReservCount(12);
    dom::ReserveView& reserve = tableMediator->reserve();
    EXPECT_EQ(reserve.reserveSlots().backs().size(), 12u);
    EXPECT_EQ(reserve.back(0), nullptr);
    EXPECT_EQ(reserve.back(7), nullptr);
    ASSERT_NE(reserve.back(3), nullptr);
    EXPECT_FALSE(reserve.shown());

    tap(centreOf(*reserve.back(3)));
    EXPECT_TRUE(sent.isEmpty()) << "no draw while none is required";

    table->setReserveRequired(true);
    clock.advance(300);
    EXPECT_TRUE(reserve.shown());
    // The drawn stone leaves only when the server answers, so its back is still in slot 3 for the
    // second tap and the position can be measured again.
    tap(centreOf(*reserve.back(3)));
    tap(centreOf(*reserve.back(3)));
    EXPECT_EQ(sent, (QStringList{"reserve 3", "reserve 3"})) << "each tap before the answer asks again";

    // The drawn slot is named first and the count lowered from 12 to 11 after it. The count alone
    // would not tell which back has to go.
    table->setReservDominoId(3);
    table->setReservCount(11);
    EXPECT_EQ(reserve.back(3), nullptr);
    table->setReserveRequired(false);
    clock.advance(300);
    EXPECT_FALSE(reserve.shown());
}

TEST_F(TableScreenTest, ANewHandClearsLineRacksAndReserve) {
    // Fills every area that the new hand has to clear, so that none of the checks below passes
    // merely because it was empty from the start.
    layOnTable(6, 6);
    deal({{1, 2}});
    table->setGamblerTwoStonesCount(7);
    table->setReservCount(14);
    bus().sendNotification(AF::NEW_HAND);
    EXPECT_TRUE(tableMediator->line().geometry().elements().empty());
    EXPECT_EQ(tableMediator->ownRack()->count(), 0);
    EXPECT_EQ(tableMediator->opponentRack()->count(), 0);
    EXPECT_TRUE(tableMediator->reserve().reserveSlots().backs().empty());
    // The model's count has to drop from 14 to 0 as well, not just the backs on the screen.
    EXPECT_EQ(table->reservCount(), 0);
}

TEST_F(TableScreenTest, TheTableAreaSpansBesideThePanelBetweenTheRacks) {
    // The area keeps 50 units clear at the left edge and before the side panel, and 10 from each
    // rack. With a panel 400 wide, for example, the right edge would be at 1920 - 400 - 50 = 1470.
    // The sums are compared with a small tolerance because they pass through floating point.
    const QRectF area = tableMediator->tableArea();
    const double panel = flow->rightField()->width();
    EXPECT_DOUBLE_EQ(area.left(), 50);
    EXPECT_NEAR(area.right(), 1920 - panel - 50, 1e-6);
    EXPECT_NEAR(area.top(), tableMediator->opponentRack()->y() + tableMediator->opponentRack()->frameHeight() + 10, 1e-6);
    EXPECT_NEAR(area.bottom(), tableMediator->ownRack()->y() - 10, 1e-6);
}

// --- Match flow ---

TEST_F(TableScreenTest, TheMoveClockRunsForThePlayerToMoveAndATimeBankChangeWaitsForItsSwitch) {
    // The thinking time is set before the turn, because the turn change is what starts the clock.
    // In the panel, box(true) belongs to the player and box(false) to the opponent.
    table->setGamblersThinkTime(30);
    table->setActiveGambler(true);
    dom::ViewOfUserTime* mine = flow->rightField()->box(true)->clocks();
    dom::ViewOfUserTime* theirs = flow->rightField()->box(false)->clocks();
    EXPECT_TRUE(mine->actionTimeRunning());
    EXPECT_FALSE(theirs->actionTimeRunning());

    // Written straight into the opponent's object, so nobody hears of it until the bank change is
    // announced below. Even then the bank stays idle until its use is switched on, at which point
    // it takes over from the move clock.
    opponent->timeBank = 40;
    table->setActiveGambler(false);
    EXPECT_TRUE(theirs->actionTimeRunning());
    EXPECT_FALSE(mine->actionTimeRunning());
    bus().sendNotification(AF::TIME_BANK_CHANGE);
    EXPECT_TRUE(theirs->actionTimeRunning()) << "the bank is off: nothing changes";
    EXPECT_FALSE(theirs->timeBankRunning());
    table->setUseTimeBank(true);
    EXPECT_TRUE(theirs->timeBankRunning());
    EXPECT_FALSE(theirs->actionTimeRunning());
}

TEST_F(TableScreenTest, ARejoinWithoutTimeLeftLeavesTheClockStandingUntilTheNextTurn) {
    table->setGamblersThinkTime(30);
    table->setActiveGambler(true);
    dom::ViewOfUserTime* mine = flow->rightField()->box(true)->clocks();
    table->setSeconds(0);
    bus().sendNotification(AF::UPDATE_TIME_ON_REJOIN);
    EXPECT_TRUE(mine->actionTimeRunning()) << "the restart waits 1 ms for the whole table state";
    // Before this step the old clock is still running; after it, 0 seconds left means the clock
    // stops and is not started anew. The second rejoin, with 12 seconds, shows that the standing
    // clock can be started again.
    clock.advance(1);
    EXPECT_FALSE(mine->actionTimeRunning());
    table->setSeconds(12);
    bus().sendNotification(AF::UPDATE_TIME_ON_REJOIN);
    clock.advance(1);
    EXPECT_TRUE(mine->actionTimeRunning());
}

TEST_F(TableScreenTest, TheOpponentsCountdownClosesThePopupsAtZeroUnlessTheyReturn) {
    struct Case {
        const char* what;
        int returnsAfterMs;  // 0: never
        int modelLeft;
        bool popupShownAt4s;
    };
    // Starting from 3 seconds, the count runs out when nobody returns, leaving 0 in the model. A
    // return after one second freezes the model at 1, although two more seconds pass before it is
    // read. The popup is gone in both cases, by the end of the count or by the return.
    for (const Case& c : {Case{"never returns", 0, 0, false}, Case{"returns at 1 s", 1000, 1, false}}) {
        SCOPED_TRACE(c.what);
        table->setDisconnectTimeTotal(60);
        table->setDisconnectTimeOpponent(3);
        bus().sendNotification(AF::OPPONENT_DISCONNECTED);
        dom::PopupOfWaitingWithTime1* countdown = flow->opponentPopup();
        ASSERT_NE(countdown, nullptr);
        EXPECT_NE(countdown->parent(), nullptr);
        EXPECT_EQ(countdown->timeLabel()->text(), "0:03");
        // Zero stands for an opponent who stays away, in which case the label is followed second
        // by second instead.
        if (c.returnsAfterMs) {
            clock.advance(c.returnsAfterMs);
            bus().sendNotification(AF::OPPONENT_CONNECTED);
            EXPECT_FALSE(countdown->counting());
        } else {
            clock.advance(1000);
            EXPECT_EQ(countdown->timeLabel()->text(), "0:02");
            clock.advance(1000);
            EXPECT_EQ(countdown->timeLabel()->text(), "0:01");
            EXPECT_NE(countdown->parent(), nullptr);
        }
        clock.advance(2000);
        EXPECT_EQ(table->disconnectTimeOpponent(), c.modelLeft);
        EXPECT_EQ(countdown->parent() != nullptr, c.popupShownAt4s);
        // Running out of the opponent's time only closes the popup; it does not make the player
        // leave, unlike the player's own countdown.
        EXPECT_TRUE(sent.isEmpty());
    }
}

TEST_F(TableScreenTest, TheOwnCountdownLeavesTheTableASecondAfterZeroAndAReplacedOneStops) {
    table->setDisconnectTimeTotal(60);
    table->setDisconnectTimeOpponent(30);
    bus().sendNotification(AF::OPPONENT_DISCONNECTED);
    // Kept by the test: the mediator lets go of a popup that leaves its slot.
    const auto first = std::dynamic_pointer_cast<dom::PopupOfWaitingWithTime1>(flow->opponentPopup()->shared());
    // The player's own connection drops while the opponent's 30 seconds are still running. The new
    // countdown takes the same slot, so the old one must be stopped or it would go on counting
    // unseen.
    table->setDisconnectTime(2);
    bus().sendNotification(AF::CONNECTION_OFFLINE);
    EXPECT_FALSE(first->counting()) << "the countdown that left its slot is stopped";
    EXPECT_EQ(flow->opponentPopup()->timeLabel()->text(), "0:02");
    // At 2 seconds the count stands at zero and nothing has been sent yet; the request to leave
    // goes out at 3 seconds.
    clock.advance(2000);
    EXPECT_TRUE(sent.isEmpty());
    clock.advance(1000);
    EXPECT_EQ(sent, QStringList{"leave"});
    // A minute more covers the 30 seconds of the replaced countdown as well, so a second "leave"
    // from either one would show up here.
    clock.advance(60000);
    EXPECT_EQ(sent, QStringList{"leave"});
}

TEST_F(TableScreenTest, TheWaitCounterShowsTheSecondsDownToOneAndStaysOpen) {
    flow->openWaitingPopup(3, QStringLiteral("words.waitingForOpponent1"));
    dom::WaitPopup* wait = flow->waitPopup();
    // Sampled at the start and after each of four seconds. The label stops at 1 and never shows 0,
    // because this popup only counts and waits to be closed by something else.
    QStringList shown{wait->textLabel()->text()};
    for (int i = 0; i < 4; ++i) {
        clock.advance(1000);
        shown << wait->textLabel()->text();
    }
    EXPECT_EQ(shown, (QStringList{"3", "2", "1", "1", "1"}));
    EXPECT_NE(wait->parent(), nullptr);
}

TEST_F(TableScreenTest, TheOwnDoubleOfferAsksAndWaitsUntilTheNextDataChange) {
    // The request takes its amount from the model: the click carries no number, and the 2 set here
    // is what reaches the server.
    table->setDoubleValue(2);
    bus().sendNotification(AF::DOUBLE_CLICKED);
    EXPECT_EQ(sent, QStringList{"double 2"});
    ASSERT_NE(flow->doubleRecuestedPopup(), nullptr);
    EXPECT_NE(flow->doubleRecuestedPopup()->parent(), nullptr);
    EXPECT_FALSE(flow->rightField()->doubleButton()->enabled());
    table->setBet(2);  // any data change, as the approval's
    EXPECT_EQ(flow->doubleRecuestedPopup()->parent(), nullptr);
}

TEST_F(TableScreenTest, QuestionPopupsSendTheAnswerClicked) {
    struct Case {
        const char* what;
        // The steps are functions that receive the fixture or the mediator, because a popup can
        // only be fetched after it has been opened.
        std::function<void(TableScreenTest&)> open;
        std::function<dom::ButtonsPopup*(dom::UserSettingsMediator&)> popup;
        bool yes;
        QStringList expected;
    };
    const std::vector<Case> cases = {
        {"double offered, yes", [](TableScreenTest&) { bus().sendNotification(AF::DOUBLE_REQUEST); },
         [](dom::UserSettingsMediator& f) { return f.doublePopup(); }, true, {"answer 1 0"}},
        {"double offered, no", [](TableScreenTest&) { bus().sendNotification(AF::DOUBLE_REQUEST); },
         [](dom::UserSettingsMediator& f) { return f.doublePopup(); }, false, {"answer 0 0"}},
        {"join request, yes",
         [](TableScreenTest& t) {
             t.user->secondUserName = QStringLiteral("guest");
             t.flow->openPopUp();
         },
         [](dom::UserSettingsMediator& f) { return f.joinGamePopUp(); }, true, {"join guest 1"}},
        {"play again, no",
         [](TableScreenTest& t) {
             // The cases run in order on one fixture, so the guest's name left by the join case is
             // cleared here. The last case relies on this too and would change its result if it
             // were moved ahead.
             t.user->secondUserName = QString();
             t.table->setWinnerUser(QStringLiteral("player1"));
             bus().sendNotification(AF::GAME_OVER);
         },
         [](dom::UserSettingsMediator& f) { return f.gameOverPopup(); }, false, {"again  0", "leave"}},
        {"play again, yes", [](TableScreenTest&) { bus().sendNotification(AF::GAME_OVER); },
         [](dom::UserSettingsMediator& f) { return f.gameOverPopup(); }, true, {"again  1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        sent.clear();
        c.open(*this);
        dom::ButtonsPopup* popup = c.popup(*flow);
        // Being attached to a parent is what counts as shown. Either answer has to detach the
        // popup again, which the last check of the pass confirms.
        ASSERT_NE(popup, nullptr);
        ASSERT_NE(popup->parent(), nullptr);
        tap(centreOf(c.yes ? *popup->confirmButton : *popup->cancelButton));
        EXPECT_EQ(sent, c.expected);
        EXPECT_EQ(popup->parent(), nullptr);
    }
}

TEST_F(TableScreenTest, TheFailurePopupShowsTheTextAndItsOkLeavesForTheLobby) {
    flow->openFailurePopup(QStringLiteral("words.unknownError"));
    dom::PopupWithButton* popup = flow->failurePopup();
    ASSERT_NE(popup, nullptr);
    ASSERT_NE(popup->parent(), nullptr);
    // Only the presence of a text is checked, so the wording behind the key may change without
    // breaking the test.
    EXPECT_FALSE(popup->textLabel()->text().isEmpty());
    tap(centreOf(*popup->okButton()));
    EXPECT_EQ(sent, QStringList{"leave"});
    EXPECT_EQ(popup->parent(), nullptr);
}

// The popups' messages stand on the frame's dark brown (its gradient runs from #3a2716 to
// #1e130a): each reads against it at a contrast of 4.5 to 1 or more.
TEST_F(TableScreenTest, PopupMessagesReadOnTheFrame) {
    // Relative luminance as defined for web contrast: each channel is brought from its
    // gamma-encoded value to linear light, then weighted, with green counting most. White gives 1
    // and black 0.
    const auto luminance = [](QRgb c) {
        const auto channel = [](int v) {
            const double s = v / 255.0;
            return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * channel(qRed(c)) + 0.7152 * channel(qGreen(c)) + 0.0722 * channel(qBlue(c));
    };
    // Puts the lighter colour on top, so the order of the arguments does not matter. White on
    // black gives 1.05 / 0.05 = 21, and equal colours give 1.
    const auto contrast = [&](QRgb a, QRgb b) {
        const double la = luminance(a), lb = luminance(b);
        return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
    };
    struct Case {
        const char* what;
        std::function<void(TableScreenTest&)> open;
        std::function<platform::TextField*(dom::UserSettingsMediator&)> message;
    };
    const std::vector<Case> cases = {
        {"join request",
         [](TableScreenTest& t) {
             t.user->secondUserName = QStringLiteral("guest");
             t.flow->openPopUp();
         },
         [](dom::UserSettingsMediator& f) { return f.joinGamePopUp()->textLabel(); }},
        {"double offered", [](TableScreenTest&) { bus().sendNotification(AF::DOUBLE_REQUEST); },
         [](dom::UserSettingsMediator& f) { return f.doublePopup()->textLabel(); }},
        {"game over", [](TableScreenTest&) { bus().sendNotification(AF::GAME_OVER); },
         [](dom::UserSettingsMediator& f) { return f.gameOverPopup()->textLabel(); }},
        {"refused again", [](TableScreenTest&) { bus().sendNotification(AF::REPEAT_REFUSED); },
         [](dom::UserSettingsMediator& f) { return f.refusePopUp()->textLabel(); }},
        {"try again", [](TableScreenTest&) { bus().sendNotification(AF::OPEN_TRY_AGAIN_POPUP); },
         [](dom::UserSettingsMediator& f) { return f.tryAgainPopup()->textLabel(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.open(*this);
        platform::TextField* message = c.message(*flow);
        ASSERT_NE(message, nullptr);
        // The frame colours are written without an alpha part, which is fine because only red,
        // green and blue are read. For a light text the brighter end is the stricter one: its
        // luminance is about 0.024, so the text needs about 4.5 * 0.074 - 0.05 = 0.28.
        for (QRgb frame : {QRgb(0x3a2716), QRgb(0x1e130a)}) EXPECT_GE(contrast(message->textColor(), frame), 4.5);
    }
}

TEST_F(TableScreenTest, AJoinRequestWithoutANameOpensNothing) {
    // Without a name the request is dropped before a popup is made, so the accessor gives null and
    // not a hidden popup.
    user->secondUserName = QString();
    flow->openPopUp();
    EXPECT_EQ(flow->joinGamePopUp(), nullptr);
}

// --- Fit ---

TEST(ResizeProxyTest, TheDesignFitsTheRoomBesideTheSideBar) {
    testing_support::ManualClock clock;
    struct Case {
        int w, h;
        double scale, x, y;
    };
    dom::Config::instance().xOffset = 80;
    // The side bar leaves 1280 - 80 = 1200, and 1200 / 1920 = 0.625 is the smaller ratio in both
    // cases (720 / 1080 is about 0.667). The design is then 675 high and centred: (720 - 675) / 2
    // = 22.5, and (1000 - 675) / 2 = 162.5.
    for (const Case& c : {Case{1280, 720, 0.625, 0, 22.5}, Case{1280, 1000, 0.625, 0, 162.5}}) {
        auto stage = std::make_shared<platform::Stage>(c.w, c.h);
        auto background = std::make_shared<platform::Sprite>();
        // The background needs something drawn in it to have a size that can be stretched. It is
        // expected to fill the room beside the bar at full height, without keeping its
        // proportions.
        background->graphics().beginFill(0, 1);
        background->graphics().drawRect(0, 0, 100, 100);
        background->graphics().endFill();
        auto container = std::make_shared<platform::Sprite>();
        stage->addChild(background);
        stage->addChild(container);
        dom::ResizeProxy proxy(stage.get(), container.get(), background.get());
        proxy.initResize();
        EXPECT_DOUBLE_EQ(container->scaleX(), c.scale);
        EXPECT_DOUBLE_EQ(container->x(), c.x);
        EXPECT_DOUBLE_EQ(container->y(), c.y);
        EXPECT_DOUBLE_EQ(background->width(), c.w - 80);
        EXPECT_DOUBLE_EQ(background->height(), c.h);
        // The scale is spoiled by hand, so a second fit would be visible. A change of one pixel in
        // the stage's height must then bring it back below 1.
        container->setScale(1);
        proxy.initResize();
        EXPECT_DOUBLE_EQ(container->scaleX(), 1) << "a second initResize does nothing";
        stage->setSize(c.w, c.h + 1);
        EXPECT_LT(container->scaleX(), 1) << "a resize fits again";
    }
    // Set back for the tests that follow, since the configuration is shared. The checks in the
    // loop do not end the test when they fail, so this line is reached in that case too.
    dom::Config::instance().xOffset = 0;
}

}  // namespace
