/*
 * Feeds server events to the backgammon client's event handler and checks the notifications sent,
 * their order, and what changes in the game and board models. Most tests encode an event as the
 * server would, pass it straight to the handler, move a manual clock forward and compare what a
 * recording mediator saw. A parameter table covers events that one list of notifications
 * describes, and separate tests cover delays, page calls, popup bodies and remembered requests.
 * The last test sends an event in through the socket instead. The bus, session, configuration and
 * time controller are shared by the whole process, so the fixture resets state before and after a
 * test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>

#include "games/backgammon_game/connection/ModuleEvents.h"
#include "games/backgammon_game/connection/ServerEventHandler.h"
#include "games/backgammon_game/connection/SessionBodies.h"
#include "games/backgammon_game/connection/TableRestore.h"
#include "games/backgammon_game/controller/ControllerOfUserTime.h"
#include "games/backgammon_game/enums/EventCodes.h"
#include "games/backgammon_game/enums/OpCodes.h"
#include "games/backgammon_game/model/ModelOfGameBoard.h"
#include "games/backgammon_game/session/SessionFixture.h"
#include "launcher/windows/ExternalEvent.h"
#include "link/realtime/ServerEventRecord.h"
#include "platform/EventDispatcher.h"

namespace {

using bg::EventCodes;
namespace notes = bg::notes;
using link::Json;

// Every name the event handling and the restore send.
const QStringList kViews = {notes::POPUP_WAIT_LIST,
                            notes::CLOSE_POPUP,
                            notes::POPUP_WAITING2,
                            notes::POPUP_WAITING,
                            notes::POPUP_ERROR_MESSAGE,
                            notes::POPUP_TABLE_CANCELED,
                            notes::RESTORE_BOARD_STATE,
                            notes::UPDATE_MATCH_ID,
                            notes::ENABLE_ROLL,
                            notes::ENABLE_DOUBLE,
                            notes::ENABLE_SURRENDER,
                            notes::DISABLE_ROLL,
                            notes::DISABLE_DOUBLE,
                            notes::DISABLE_ACCEPT,
                            notes::DISABLE_SURRENDER,
                            notes::DISABLE_UNDO,
                            notes::DRAW_DICES_FIRST_ROLL,
                            notes::DROW_DICES,
                            notes::REMOVE_DICES,
                            notes::UNHIGHLIGHT_MOVE,
                            notes::BUTTONS_ACCEPT_CLICKED,
                            notes::BUTTONS_ROLL_CLICKED,
                            notes::UPDATE_PIPS,
                            notes::HIHLIGHT_TURN,
                            notes::UPDATE_TIME,
                            notes::POPUP_DOUBLE_OFFER,
                            notes::UPDATE_DOUBLING_CUBE,
                            notes::UPDATE_STAKE,
                            notes::POPUP_SURRENDER_OFFER,
                            notes::UPDATE_SCORE,
                            notes::POPUP_MATCH_RESULTS,
                            notes::POPUP_MATCH_RESULTS_TOURNAMENTS,
                            notes::POPUP_PLAY_AGAIN,
                            notes::POPUP_TABLE_CREATION_STARTED,
                            notes::POPUP_RECREATE_TABLE,
                            notes::POPUP_WAITING_WITH_TIME,
                            notes::UPDATE_BALANCE,
                            notes::UPDATE_INFO,
                            notes::UPDATE_CHECKER_COLOR,
                            notes::UPDATE_RULES,
                            notes::UPDATE_DOUBLING_RULES,
                            notes::UPDATE_IS_VIEW,
                            notes::ADD_MOVES,
                            notes::UPDATE_USER_AVATAR,
                            notes::UPDATE_OPPONENT_AVATAR,
                            notes::CHANGE_BOARD_VIEW};

// The event handling on the bus with the game and board models, without a connector.
class EventFixture : public ::testing::Test {
protected:
    // The bus is emptied before the models and the recorder are registered, so nothing registered
    // by an earlier test answers here. The flashvars supply the user name and table id that later
    // show up in expected log lines and page addresses.
    EventFixture() {
        bus().reset();
        bus().registerProxy(game);
        bus().registerProxy(board);
        bus().registerMediator(views);
        bg::Config::instance().copyFlashvars({{"UserName", "player1"},
                                              {"SessionKey", bgtest::kDashedKey},
                                              {"GameServerIP", "127.0.0.1"},
                                              {"TableId", "77"},
                                              {"Status", "1"}});
        // The session is a singleton, so hooks, host page and remembered request would otherwise
        // carry over from the previous test. A rememberedOperation of -1 stands for no request
        // waiting to be repeated.
        session().sc.reset();
        session().hooks() = {};
        session().rememberedOperation = -1;
        session().setHostPage(nullptr);
        // Only the one key gets a text and other keys yield an empty string. That text is the
        // second half of the expected countdown message "rival has disconnected".
        session().setTextSource([](const QString&, const QString& key) {
            return key == "words.hasDisconnected" ? QStringLiteral("has disconnected") : QString();
        });
        // An empty callable takes the place of the end-of-time sound, so a clock running out in a
        // test has something to call and plays nothing.
        bg::ControllerOfUserTime::instance().setTimerEndSound([] {});
    }
    // The time controller outlives the fixture, so both of its clocks are stopped before the next
    // test starts. Host pages and the variables captured by hooks are locals of a test body, so
    // the session must not keep pointers or callbacks to them.
    ~EventFixture() override {
        bg::ControllerOfUserTime::instance().stopInitTime();
        bg::ControllerOfUserTime::instance().stopTimeBank();
        bg::ControllerOfUserTime::instance().setTimerEndSound({});
        session().setHostPage(nullptr);
        session().hooks() = {};
        bus().reset();
    }
    static platform::Facade& bus() { return platform::Facade::getInstance(); }
    static bg::ServerCommunication& session() { return bg::ServerCommunication::instance(); }

    // The event as the server sends it: the object under "3", in payload format 4 under key 4.
    static link::ServerEventRecord record(int code, const Json& event) {
        Json payload = Json::object();
        payload["3"] = event;
        // The payload is written to text first, and that text is wrapped as a JSON string and
        // encoded with the connector's own codec settings. Using the same settings lets the
        // handler decode the record just like one from a connection.
        const auto encoded = link::OpereationRequest::getOperationRequest(
            bg::ServerCommunication::connectorSettings().codec, 0, Json(link::PayloadJson::write(payload)),
            false, {}, false, true);
        link::ServerEventRecord r;
        r.code = code;
        r.data.insert(4, platform::AmfValue(encoded->text));
        return r;
    }
    // Calls the handler directly, so its immediate effects can be checked as soon as this returns.
    // Delayed steps need the clock to be advanced afterwards.
    void receive(int code, const Json& event) { handler.handle(record(code, event)); }

    // Declared first, so it is in place before the models and the handler are constructed and is
    // destroyed after them.
    testing_support::ManualClock clock;
    bgtest::RecordingDiagnostics diagnostics;
    std::shared_ptr<bg::ModelOfGame> game = std::make_shared<bg::ModelOfGame>();
    std::shared_ptr<bg::ModelOfGameBoard> board = std::make_shared<bg::ModelOfGameBoard>();
    // Built with kViews as its list of names, so a notification newly sent by the handler has to
    // be added to that list before a test can expect it.
    std::shared_ptr<bgtest::RecordingMediator> views =
        std::make_shared<bgtest::RecordingMediator>("views", kViews);
    bg::ServerEventHandler handler{session()};
};

// --- One table of events: name, code, event object, setup, the names sent, a model check ---

struct EventCase {
    // Becomes the last part of the generated test name, so it has to be unique in the table and
    // use only letters, digits and underscores.
    const char* name;
    int code;
    Json event;
    // Runs before the event arrives. Notifications it causes are cleared from the record and do
    // not belong in the sent list.
    std::function<void(bg::ModelOfGame&, bg::ModelOfGameBoard&)> setup;
    // Compared as a whole, so order and repeats count. Starting the action clock, for example,
    // expects UPDATE_TIME three times in a row.
    QStringList sent;
    // Runs after the event and a further 10 ms of clock time, so it sees the models once short
    // delayed steps are done.
    std::function<void(bg::ModelOfGame&, bg::ModelOfGameBoard&)> check;
};

// The usual starting position, as point:count pairs for each colour. White has 2+5+3+5 = 15
// checkers, and black's points mirror white's as 25 minus the point: 24 becomes 1, 13 becomes 12,
// 8 becomes 17 and 6 becomes 19.
const char* kBoard = "W-24:2,13:5,8:3,6:5/B-1:2,12:5,17:3,19:5";

// Rows sit next to their counterparts so that a single difference explains the other outcome, such
// as the same roll with 0 or 3 moves. An empty sent list is an expectation too: an unknown answer
// 7, an unhandled code or a balance event without its Balance field must leave the views
// untouched.
std::vector<EventCase> eventCases() {
    using G = bg::ModelOfGame;
    using B = bg::ModelOfGameBoard;
    // Fills either the setup or the check of a row that needs none, so the test can call both
    // without testing for an empty function.
    const auto none = [](G&, B&) {};
    return {
        {"OfferWhileWaitListClosedIsIgnored",
         EventCodes::CONFIRM,
         Json{{"OfferorName", "x"}},
         [](G& g, B&) { g.setWaitListYesCheck(true); },
         {},
         none},
        {"OfferOpensWaitList",
         EventCodes::CONFIRM,
         Json{{"OfferorName", "x"}},
         none,
         {notes::POPUP_WAIT_LIST},
         none},
        {"JoinAccepted",
         EventCodes::START_GAME_CONFIRMATION,
         Json{{"Answer", 1}},
         none,
         {notes::CLOSE_POPUP},
         none},
        {"JoinRefused",
         EventCodes::START_GAME_CONFIRMATION,
         Json{{"Answer", 2}},
         none,
         {notes::POPUP_ERROR_MESSAGE},
         none},
        {"JoinAnswerOutOfRange", EventCodes::START_GAME_CONFIRMATION, Json{{"Answer", 7}}, none, {}, none},
        {"NewGame",
         EventCodes::NEW_GAME,
         Json{{"GameId", 912}, {"BoardState", kBoard}},
         none,
         {notes::UPDATE_MATCH_ID, notes::RESTORE_BOARD_STATE},
         [](G& g, B&) {
             // GameId becomes the match id. The wait list flag is now set, and with that flag a
             // later offer is ignored, as the first row of the table shows.
             EXPECT_EQ(g.matchId(), 912);
             EXPECT_TRUE(g.waitListYesCheck());
         }},
        {"CancelTable", EventCodes::CANCEL_TABLE, Json::object(), none, {notes::POPUP_TABLE_CANCELED}, none},
        {"NewRollWithDouble",
         EventCodes::NEW_ROLL,
         Json{{"EnableDouble", true}},
         none,
         {notes::ENABLE_ROLL, notes::ENABLE_DOUBLE, notes::ENABLE_SURRENDER},
         [](G& g, B&) { EXPECT_TRUE(g.isRollerForDoubleCheck()); }},
        {"DiceOfOpponent",
         EventCodes::DICE_NUMBERS,
         Json{{"BoardState", kBoard},
              {"IsFirstRoll", false},
              {"IsCurrent", false},
              {"Dice1", 3},
              {"Dice2", 5},
              {"MovesCount", 0}},
         [](G& g, B&) { g.setIsRollerForDoubleCheck(true); },
         {notes::DROW_DICES},
         [](G& g, B& b) {
             // The roll uses up the right to double, which the setup had switched on. MovesCount
             // is 0 here as well, but it is the opponent's roll, so no accept click follows as it
             // does for the user in the next row.
             EXPECT_FALSE(g.isRollerForDoubleCheck());
             EXPECT_EQ(b.dice1(), 3);
             EXPECT_EQ(b.dice2(), 5);
         }},
        {"DiceOfUserWithoutMoves",
         EventCodes::DICE_NUMBERS,
         Json{{"BoardState", kBoard}, {"IsCurrent", true}, {"Dice1", 6}, {"Dice2", 6}, {"MovesCount", 0}},
         [](G&, B& b) { b.setIsCurrentUsersTurn(true); },
         {notes::DROW_DICES, notes::BUTTONS_ACCEPT_CLICKED},
         none},
        {"DiceOfUserWithMoves",
         EventCodes::DICE_NUMBERS,
         Json{{"BoardState", kBoard}, {"IsCurrent", true}, {"Dice1", 6}, {"Dice2", 6}, {"MovesCount", 3}},
         [](G&, B& b) { b.setIsCurrentUsersTurn(true); },
         {notes::DROW_DICES},
         [](G&, B& b) {
             // The count from the event goes into both the remaining and the initial number of
             // moves. With 3 moves left there is no automatic accept, unlike the row above with 0.
             EXPECT_EQ(b.amountOfMoves(), 3);
             EXPECT_EQ(b.initialAmountOfMoves(), 3);
         }},
        {"FirstRollInternationalRollsForTheUser",
         EventCodes::DICE_NUMBERS,
         Json{{"BoardState", kBoard},
              {"IsFirstRoll", true},
              {"IsCurrent", true},
              {"Dice1", 4},
              {"Dice2", 2},
              {"IsGamblerFirstRollAndIsPair", true}},
         [](G& g, B&) { g.setGameType(2); },
         {notes::CLOSE_POPUP, notes::DISABLE_DOUBLE, notes::DRAW_DICES_FIRST_ROLL},
         [](G& g, B& b) {
             // The setup leaves the turn alone, so it is the first roll event itself that hands it
             // to the user. IsGamblerFirstRollAndIsPair is kept in the game model as longPairRule.
             EXPECT_TRUE(b.isCurrentUsersTurn());
             EXPECT_TRUE(g.longPairRule());
             EXPECT_EQ(b.dice1(), 4);
         }},
        {"Pips",
         EventCodes::UPDATE_PIPS,
         Json{{"Pips", 120}, {"OpponentPips", 99}},
         none,
         {notes::UPDATE_PIPS, notes::UPDATE_PIPS},
         [](G& g, B&) {
             // One event updates two players, which is why UPDATE_PIPS is expected twice.
             EXPECT_EQ(g.currentUser()->PIPS(), 120);
             EXPECT_EQ(g.opponentUser()->PIPS(), 99);
         }},
        {"ActionTimeBeforeTableDataOnlySetsTheTurn",
         EventCodes::START_ACTION_TIME,
         Json{{"IsCurrent", true}, {"Time", 40}},
         none,
         {notes::HIHLIGHT_TURN},
         [](G& g, B&) { EXPECT_TRUE(g.thisUsersTime()); }},
        {"ActionTimeStartsTheClock",
         EventCodes::START_ACTION_TIME,
         Json{{"IsCurrent", false}, {"Time", 40}},
         [](G& g, B&) { g.setTimeProperties(60, 30, 30, true); },
         {notes::HIHLIGHT_TURN, notes::UPDATE_TIME, notes::UPDATE_TIME, notes::UPDATE_TIME},
         [](G& g, B&) {
             // The event grants 40 and only 10 ms pass before this check, yet 39 is left: the
             // first unit is taken off without waiting for a full second. The row above has no
             // time properties set, so there only the turn changes and no clock runs.
             EXPECT_EQ(g.timeProperties()->initialTime(), 39);
             EXPECT_TRUE(g.timePlay().isStarted());
         }},
        {"TimeBankOfOpponent",
         EventCodes::START_TIME_BANK,
         Json{{"IsCurrent", false}, {"Time", 12}},
         [](G& g, B&) { g.setTimeProperties(60, 30, 30, true); },
         {notes::UPDATE_TIME, notes::UPDATE_TIME},
         [](G& g, B&) {
             // The opponent's bank goes from 12 to 11 in the same way, while the user's own bank
             // keeps the 30 given in the setup. The bank runs instead of the action clock, not
             // beside it.
             EXPECT_EQ(g.timeProperties()->opponentTimeBank(), 11);
             EXPECT_EQ(g.timeProperties()->currentTimeBank(), 30);
             EXPECT_TRUE(g.timeBank().isStarted());
             EXPECT_FALSE(g.timePlay().isStarted());
         }},
        {"DoubleResultWhileAboutToRoll",
         EventCodes::DOUBLE_RESULT,
         Json{{"Stake", 4.5}, {"CubePoint", 2}},
         [](G& g, B&) { g.setIsRollerForDoubleCheck(true); },
         {notes::ENABLE_ROLL, notes::UPDATE_DOUBLING_CUBE, notes::UPDATE_STAKE, notes::DISABLE_DOUBLE,
          notes::CLOSE_POPUP},
         [](G& g, B&) {
             // 4.5 has an exact binary form, so comparing with EXPECT_EQ is sound here. A stake
             // such as 4.1 could differ if it took a less direct route through the conversions.
             EXPECT_EQ(g.stake(), 4.5);
             EXPECT_EQ(g.doublingCube(), 2);
         }},
        {"SurrenderOffer",
         EventCodes::SURRENDER_OFFER,
         Json{{"SurrenderScore", 2}},
         none,
         {notes::POPUP_SURRENDER_OFFER},
         none},
        {"FinishGame",
         EventCodes::FINISH_GAME,
         Json{{"PlayerScore", 1}, {"OpponentScore", 2}},
         [](G& g, B& b) {
             // The values differ on purpose from those checked afterwards, such as a cube of 4
             // against 1, so a reset that skips one of them makes the row fail.
             g.setDoublingCube(4);
             g.setAllowPlay(true);
             b.setIsCurrentUsersTurn(true);
             b.setIsDice1Played(true);
         },
         {notes::REMOVE_DICES, notes::UNHIGHLIGHT_MOVE, notes::CLOSE_POPUP, notes::DISABLE_ACCEPT,
          notes::DISABLE_DOUBLE, notes::DISABLE_SURRENDER, notes::DISABLE_UNDO, notes::UPDATE_SCORE,
          notes::UPDATE_DOUBLING_CUBE, notes::DISABLE_ROLL},
         [](G& g, B& b) {
             // The cube returns to 1, and the turn, the right to play and the played die are
             // cleared, so the next game does not start with leftovers of this one.
             EXPECT_EQ(g.doublingCube(), 1);
             EXPECT_FALSE(g.allowPlay());
             EXPECT_FALSE(b.isCurrentUsersTurn());
             EXPECT_FALSE(b.isDice1Played());
         }},
        {"FinishTable",
         EventCodes::FINISH_TABLE,
         Json{{"MinLimit", 1}, {"MaxLimit", 50}, {"WonPlayer", "player1"}},
         [](G& g, B&) { g.setWaitListYesCheck(true); },
         {notes::POPUP_MATCH_RESULTS},
         [](G& g, B&) {
             // The limits of the event replace those of the game, with MinLimit stored as the
             // starting bet. Clearing the wait list flag lets new offers open the wait list again.
             EXPECT_EQ(g.startingBet(), 1);
             EXPECT_EQ(g.maxLimit(), 50);
             EXPECT_FALSE(g.waitListYesCheck());
         }},
        {"OpponentLeft",
         EventCodes::DENY_PLAY_AGAIN_OFFER,
         Json{{"bool", true}},
         none,
         {notes::POPUP_TABLE_CANCELED},
         none},
        {"OpponentDisconnected",
         EventCodes::USER_HAS_DISCONNECTED,
         Json{{"CurrentDisconnectTime", 50}, {"DisconnectTime", 60}},
         none,
         {notes::POPUP_WAITING_WITH_TIME},
         [](G& g, B&) { EXPECT_TRUE(g.userHasDisconnected()); }},
        {"NewBalance",
         EventCodes::NEW_BALANCE,
         Json{{"Balance", 17.25}},
         none,
         {notes::UPDATE_BALANCE},
         [](G& g, B&) { EXPECT_EQ(g.currentUser()->balance(), 17.25); }},
        {"SessionUpdateWithoutPageChangesNothing",
         EventCodes::UPDATE_SESSION,
         Json{{"SessionKey", "K"}},
         none,
         {},
         none},
        {"PlayAgainWithoutPageChangesNothing",
         EventCodes::START_PLAY_AGAIN,
         Json{{"tableId", 5}},
         none,
         {},
         none},
        {"UnhandledCode", EventCodes::UPDATE_PING, Json::object(), none, {}, none},
        {"MissingFieldEndsTheHandling", EventCodes::NEW_BALANCE, Json::object(), none, {}, none},
    };
}

// Joins the shared setup with one row of the table. GoogleTest builds a new fixture for each row,
// so rows do not depend on their order.
class ServerEventTableTest : public EventFixture, public ::testing::WithParamInterface<EventCase> {};

TEST_P(ServerEventTableTest, ChangesModelsAndSendsInOrder) {
    const EventCase& c = GetParam();
    c.setup(*game, *board);
    // Cleared after the setup and before the event, so the comparison holds only what the event
    // caused.
    views->received.clear();
    receive(c.code, c.event);
    // Long enough for the popup steps that come 1 or 2 ms late, yet far short of the one-second
    // delays for closing a refused table or restoring the window.
    clock.advance(10);
    EXPECT_EQ(views->names(), c.sent);
    c.check(*game, *board);
}

// The row name replaces the default index, so a failure reads as
// Events/ServerEventTableTest.ChangesModelsAndSendsInOrder/NewGame, for example.
INSTANTIATE_TEST_SUITE_P(Events, ServerEventTableTest, ::testing::ValuesIn(eventCases()),
                         [](const auto& info) { return std::string(info.param.name); });

// --- Events whose effects are beyond one notification list ---

using ServerEventHandlerTest = EventFixture;

// Uses the code of a balance event, which sends UPDATE_BALANCE when its payload is sound. The
// empty record therefore shows that handling stopped at decoding.
TEST_F(ServerEventHandlerTest, UndecodablePayloadIsDropped) {
    link::ServerEventRecord r;
    r.code = EventCodes::NEW_BALANCE;
    r.data.insert(4, platform::AmfValue(QStringLiteral("not a payload")));
    handler.handle(r);
    EXPECT_TRUE(views->received.empty());
}

TEST_F(ServerEventHandlerTest, RefusedJoinClosesTheTableASecondLater) {
    bgtest::RecordingPage page;
    session().setHostPage(&page);
    receive(EventCodes::START_GAME_CONFIRMATION, Json{{"Answer", 3}});
    // The message goes out at once and only the closing waits. The body has to be a plain QString,
    // since std::any_cast throws on any other type.
    EXPECT_EQ(std::any_cast<QString>(views->received.at(0).second), "words.noResponseFromOpponent");
    // Checks both sides of the limit: nothing at 999 ms, closed at 1000 ms.
    clock.advance(999);
    EXPECT_FALSE(page.calls.contains("window.close()"));
    clock.advance(1);
    EXPECT_TRUE(page.calls.contains("window.close()"));
}

// After the match the opponent's refusal or leaving replaces the results popup, whose Close was
// the way back to the lobby: the message's own Close leaves the table.
TEST_F(ServerEventHandlerTest, APlayAgainRefusalOrLeavingAfterTheMatchOffersTheWayOut) {
    for (const auto& [flag, key] : {std::pair{true, "words.opponentLeftTheGame"},
                                    std::pair{false, "words.opponentDeniedPlayAgain"}}) {
        // Both passes share one recorder, so the first message has to go before the second is
        // counted and read at index 0.
        views->received.clear();
        receive(EventCodes::DENY_PLAY_AGAIN_OFFER, Json{{"bool", flag}});
        ASSERT_EQ(views->names(), QStringList{notes::POPUP_TABLE_CANCELED}) << key;
        const auto body = std::any_cast<bg::TableCanceledBody>(views->received[0].second);
        EXPECT_EQ(body.text, key);
        EXPECT_EQ(body.objectToClose, "WINDOW");
    }
}

TEST_F(ServerEventHandlerTest, TheCloseAfterARefusedJoinEndsWithTheTable) {
    bgtest::RecordingPage page;
    session().setHostPage(&page);
    receive(EventCodes::START_GAME_CONFIRMATION, Json{{"Answer", 2}});
    // Leaves after the closing has been scheduled but before it is due. The full 1000 ms then pass
    // without a single call to the page.
    session().leaveDisplay();
    clock.advance(1000);
    EXPECT_TRUE(page.calls.isEmpty());
}

// A request refused while the opponent was away is not repeated once its game or table is over.
TEST_F(ServerEventHandlerTest, TheEndOfAGameOrTableForgetsTheRememberedRequest) {
    game->setTimeProperties(60, 30, 30, true);
    const std::pair<int, Json> ends[] = {
        {EventCodes::FINISH_GAME, Json{{"PlayerScore", 1}, {"OpponentScore", 2}}},
        {EventCodes::FINISH_TABLE, Json{{"MinLimit", 1}, {"MaxLimit", 50}}},
        {EventCodes::FINISH_TOURNAMENT_TABLE, Json{{"WonPlayer", "player1"}}}};
    for (const auto& [code, event] : ends) {
        SCOPED_TRACE(code);
        // Set anew in each pass, because the event of the previous pass has already put it back to
        // -1.
        session().rememberedOperation = bg::OpCodes::NEW_ACTION;
        receive(code, event);
        EXPECT_EQ(session().rememberedOperation, -1);
        views->received.clear();
        // The opponent's return is the moment when a remembered request is repeated. An accept
        // click here would mean that the old move was sent into a finished game.
        receive(EventCodes::GAMBLER_REJOIN, Json{{"OfferIsSent", false}});
        EXPECT_FALSE(views->names().contains(notes::BUTTONS_ACCEPT_CLICKED));
    }
}

// The game's end shows the player's score on the player's side and the opponent's on theirs.
TEST_F(ServerEventHandlerTest, TheGameEndScoreKeepsEachPlayersSide) {
    receive(EventCodes::FINISH_GAME, Json{{"PlayerScore", 1}, {"OpponentScore", 3}});
    // The score is one of ten notifications sent at the end of a game, so it is looked up by name
    // and does not depend on its position. The assertion below keeps the end iterator from being
    // dereferenced.
    const auto score = std::find_if(views->received.begin(), views->received.end(),
                                    [](const auto& entry) { return entry.first == notes::UPDATE_SCORE; });
    ASSERT_NE(score, views->received.end());
    const auto body = std::any_cast<bg::ScoreBody>(score->second);
    EXPECT_EQ(body.player1Score, 1);
    EXPECT_EQ(body.player2Score, 3);
}

TEST_F(ServerEventHandlerTest, OfferWithdrawnLeavesNoOfferAndClosesThePopup) {
    QStringList removed;
    // The hooks play the part of an open wait list whose last offer has just gone. With an amount
    // of 0 the handler closes the popup and goes back to the waiting message.
    session().hooks().waitListExists = [] { return true; };
    session().hooks().removeWaitListRow = [&](const QString& name) { removed << name; };
    session().hooks().waitListOfferAmount = [] { return 0; };
    receive(EventCodes::REMOVE_PLAY_REQUEST, Json{{"UserName", "guest"}});
    EXPECT_EQ(removed, QStringList{"guest"});
    EXPECT_EQ(views->names(), (QStringList{notes::CLOSE_POPUP, notes::POPUP_WAITING2}));
}

TEST_F(ServerEventHandlerTest, OpponentCountdownShowsTwoMillisecondsLaterWithTheName) {
    game->opponentUser()->setUserName("rival");
    game->setTimeProperties(60, 30, 30, true);
    game->timePlay().start();
    receive(EventCodes::USER_HAS_DISCONNECTED, Json{{"CurrentDisconnectTime", 50}, {"DisconnectTime", 60}});
    // The action clock stops immediately, while the popup comes only with the 2 ms delay.
    EXPECT_TRUE(views->received.empty());
    EXPECT_FALSE(game->timePlay().isStarted());
    clock.advance(2);
    ASSERT_EQ(views->received.size(), 1u);
    const auto body = std::any_cast<bg::WaitingWithTimeBody>(views->received[0].second);
    // The name comes from the opponent in the game model, since the event carries none, and is
    // joined to the text from the fixture's text source by a space. The countdown takes the 50 of
    // CurrentDisconnectTime, not the 60 of DisconnectTime.
    EXPECT_EQ(body.message, "rival has disconnected");
    EXPECT_EQ(body.timeAmount, 50);
    EXPECT_FALSE(body.currentDisconnected);
    EXPECT_TRUE(diagnostics.lines.contains("message User Has Disconnected recieved!!!!"));
}

// The opponent's countdown (2 ms later) and the popup close after the opponent's return (1 ms
// later) belong to the table on screen: a module that leaves the display first shows neither.
TEST_F(ServerEventHandlerTest, TheDelayedPopupStepsEndWithTheTable) {
    const std::pair<int, Json> events[] = {
        {EventCodes::USER_HAS_DISCONNECTED, Json{{"CurrentDisconnectTime", 50}, {"DisconnectTime", 60}}},
        {EventCodes::GAMBLER_REJOIN, Json{{"OfferIsSent", false}}}};
    for (const auto& [code, event] : events) {
        SCOPED_TRACE(code);
        game->setTimeProperties(60, 30, 30, true);
        receive(code, event);
        // Drops what was sent immediately, so that anything recorded from here on can only come
        // from a delayed step.
        views->received.clear();
        session().leaveDisplay();
        // Covers both delays, 2 ms for the countdown and 1 ms for the popup close.
        clock.advance(10);
        EXPECT_TRUE(views->received.empty()) << views->names().join(' ').toStdString();
    }
}

// Without a host page an offer restores the window a second later; a module that leaves the
// display before then restores nothing.
TEST_F(ServerEventHandlerTest, TheWindowRestoreAfterAnOfferEndsWithTheTable) {
    platform::EventDispatcher stage;
    int restores = 0;
    stage.addEventListener(launcher::ExternalEvent::RESTORE_WINDOW, this, [&restores](platform::Event&) { ++restores; });
    bg::ModuleEvents::sender().setStage(&stage);
    // The sender is shared and keeps a pointer to the local stage. This guard is declared after
    // the stage and so is destroyed before it, which detaches the pointer even when the test ends
    // early.
    struct Detach {
        ~Detach() { bg::ModuleEvents::sender().setStage(nullptr); }
    } detach;
    // The staying pass runs first and proves that the restore does happen, so the zero in the
    // leaving pass is not merely a listener that never fires.
    for (const bool leaves : {false, true}) {
        SCOPED_TRACE(leaves ? "module leaves" : "module stays");
        restores = 0;
        receive(EventCodes::CONFIRM, Json{{"OfferorName", "x"}});
        clock.advance(bg::ServerEventHandler::RESTORE_WINDOW_DELAY_MS - 1);
        EXPECT_EQ(restores, 0);
        if (leaves) session().leaveDisplay();
        clock.advance(1);
        EXPECT_EQ(restores, leaves ? 0 : 1);
        // A second full delay shows that the restore is a single shot and not a repeating timer.
        clock.advance(bg::ServerEventHandler::RESTORE_WINDOW_DELAY_MS);
        EXPECT_EQ(restores, leaves ? 0 : 1) << "once";
    }
}

TEST_F(ServerEventHandlerTest, OpponentBackReplaysTheRememberedRoll) {
    game->setTimeProperties(60, 30, 30, true);
    game->setUserHasDisconnected(true);
    session().rememberedOperation = bg::OpCodes::NEW_ROLL;
    receive(EventCodes::GAMBLER_REJOIN, Json{{"OfferIsSent", false}});
    // The popup is closed 1 ms after the return, so CLOSE_POPUP stands last in the expected list,
    // behind the repeated roll click.
    clock.advance(1);
    EXPECT_FALSE(game->userHasDisconnected());
    EXPECT_TRUE(bg::ControllerOfUserTime::instance().isRestored());
    EXPECT_EQ(views->names(),
              (QStringList{notes::UPDATE_TIME, notes::BUTTONS_ROLL_CLICKED, notes::CLOSE_POPUP}));
    EXPECT_EQ(session().rememberedOperation, -1);
}

TEST_F(ServerEventHandlerTest, OpponentBackWithOfferShowsWaitingAndNotesOtherOperation) {
    game->setTimeProperties(60, 30, 30, true);
    // A double is not one of the requests repeated as a button click in these tests. What is
    // checked for it is a log line, and only its beginning, so the number after "code:" is left
    // open.
    session().rememberedOperation = bg::OpCodes::DOUBLE;
    receive(EventCodes::GAMBLER_REJOIN, Json{{"OfferIsSent", true}});
    EXPECT_TRUE(views->names().contains(notes::POPUP_WAITING));
    EXPECT_TRUE(diagnostics.lines.contains(
        "message UserName=player1, TableId=77WaitingPopup on GAMBLER REJOIN EVENT"));
    EXPECT_TRUE(diagnostics.lines.last().startsWith(
        "message Resotre Previous Operation on Opponent Connected... code:"));
}

TEST_F(ServerEventHandlerTest, PlayAgainOpensTheNewTableInThePage) {
    bgtest::RecordingPage page;
    session().setHostPage(&page);
    bg::Config::instance().gameHtmlName = "";
    // The new address takes its table id from the event, 501 instead of the 77 in the flashvars,
    // and Status is 0 although the flashvars say 1. User name, key and server address are carried
    // over. The id may come as a number or, as in the second event, as text.
    receive(EventCodes::START_PLAY_AGAIN, Json{{"tableId", 501}});
    EXPECT_EQ(page.calls,
              QStringList{"window.open(Backgammon.html?SessionKey=" + bgtest::kDashedKey +
                          "&GameServerIP=127.0.0.1&Status=0&UserName=player1&TableId=501&Lang=ka_GE,"
                          "_self)"});
    bg::Config::instance().gameHtmlName = "game.html";
    receive(EventCodes::START_PLAY_AGAIN, Json{{"tableId", "502"}});
    EXPECT_TRUE(page.calls.last().startsWith("window.open(game.html&SessionKey="));
}

TEST_F(ServerEventHandlerTest, RestoreBoardStateFallsBackToTheLocalMoveCount) {
    // The event below has no MovesCount, so the 4 stored here is what the board falls back to. It
    // has no IsCurrent either, and the turn still goes to the user.
    board->setInitialAmountOfMoves(4);
    receive(EventCodes::RESTORE_BOARD_STATE,
            Json{{"BoardState", kBoard}, {"Dice1", 5}, {"Dice2", 5}, {"Pips", 100}, {"OpponentPips", 110}});
    EXPECT_TRUE(board->isCurrentUsersTurn());
    EXPECT_EQ(board->dice1(), 5);
    EXPECT_EQ(board->amountOfMoves(), 4);
    EXPECT_EQ(game->opponentUser()->PIPS(), 110);
    EXPECT_TRUE(diagnostics.lines.contains("message Restornig Moves Count From Local: 4"));
}

}  // namespace

namespace {

// The connector's events reach the handler once it is plugged into the session's hooks.
class ServerEventWiringTest : public bgtest::SessionFixture {};

TEST_F(ServerEventWiringTest, EventFromTheServerUpdatesTheBalance) {
    // Attached before the connection is made, so the session's hooks already lead to the handler
    // when the first event arrives.
    bg::ServerEventHandler::attach(session());
    connectAndInit();
    Json payload = Json::object();
    payload["3"] = Json{{"Balance", 42}};
    const auto encoded = link::OpereationRequest::getOperationRequest(
        bg::ServerCommunication::connectorSettings().codec, 0, Json(link::PayloadJson::write(payload)), false,
        {}, false, true);
    // The parameters are a flat list of key and value, here 4 followed by the encoded text, which
    // matches the key used when a record is built by hand. No clock is moved afterwards, so the
    // balance has to change while the bytes are being processed.
    socket().pushBytes(testing_support::ServerMessages::event(
        bg::EventCodes::NEW_BALANCE, {platform::AmfValue(4), platform::AmfValue(encoded->text)}));
    EXPECT_EQ(game->currentUser()->balance(), 42);
    EXPECT_TRUE(views->names().contains(bg::notes::UPDATE_BALANCE));
}

}  // namespace
