/*
 * Plays server answers to a logged-in session and checks what comes out of it. A test passes an
 * operation code, a return code and an optional answer to receive(), then reads the reaction from
 * the notifications in views, the requests in sent(), the calls on page, the hooks that fired and
 * the recorded diagnostics. Delayed reactions appear once the manual clock is advanced. Config and
 * the session are process-wide, so state carries over from one answer to the next, and
 * table-driven tests clear the recorders between rows.
 */
#include "games/backgammon_game/session/SessionFixture.h"

#include "games/backgammon_game/connection/SessionBodies.h"
#include "games/backgammon_game/model/LimitBounds.h"

using bg::Config;
using link::Json;
namespace notes = bg::notes;

namespace {

// The session logged in on a connected link with a host page, before each answer arrives.
class ServerResponsesTest : public bgtest::SessionFixture {
protected:
    // The base constructor empties the session's hooks and host page, so they are set here, after
    // it and before the login. Whatever the login itself triggers is then dropped from hooks and
    // page.calls, so a test sees the effects of its own answers.
    ServerResponsesTest() {
        session().setHostPage(&page);
        session().hooks().stopClocks = [this] { ++clockStops; };
        session().hooks().isWaitingPopupShown = [this] { return waitingPopupShown; };
        session().hooks().joinerTableData = [this](const Json&) { hooks << "joinerTableData"; };
        session().hooks().tableData = [this](const Json&) { hooks << "tableData"; };
        session().hooks().restoreTable = [this](const Json&) { hooks << "restoreTable"; };
        Config::instance().isRejoinDisabled = false;
        connectAndLogIn();
        hooks.clear();
        page.calls.clear();
    }
    // Config outlives the test, and the tournament tests set this flag to true; without the reset
    // it would leak into other tests of the same process.
    ~ServerResponsesTest() override { Config::instance().isRejoinDisabled = false; }

    // The page call expected when the session stores its table. The table id is read from Config
    // at the moment of the call, so call this after the answer that changes the id, not before.
    QStringList cookie() const {
        return {"setCookie(" + Config::instance().cookieName() + "=3|" + Config::instance().tableId + "|" +
                bgtest::kDashedKey + ")"};
    }

    // The hooks set in the constructor read and write these members through this, so a test can
    // change waitingPopupShown at any moment and the session's next question gets the new value.
    bgtest::RecordingPage page;
    int clockStops = 0;
    bool waitingPopupShown = false;
    QStringList hooks;
};

// In the order the session sends them; the tests compare whole lists, so a changed order fails
// too.
const QStringList kDisableAll = {notes::DISABLE_ROLL, notes::DISABLE_ACCEPT, notes::DISABLE_DOUBLE,
                                 notes::DISABLE_SURRENDER, notes::DISABLE_UNDO};

}  // namespace

// The player gets time to read the message: the controls are disabled and the error popup appears
// at once, while the cookie is cleared and the window closed 3000 ms later.
TEST_F(ServerResponsesTest, ReturnCodesThatCloseTheTableShowTheirTextFirst) {
    // The fixture's text source knows a single key and returns an empty string for these, so the
    // popup is expected to carry the bare key.
    const std::pair<int, const char*> cases[] = {
        {3, "words.insuficientBalance"}, {6, "words.userIsAlreadyLoggedIn"}, {22, "words.tableIsActive"}};
    for (const auto& [rCode, key] : cases) {
        views->received.clear();
        page.calls.clear();
        receive(9, rCode, std::nullopt);
        EXPECT_EQ(views->names(), kDisableAll + QStringList{notes::POPUP_ERROR_MESSAGE}) << rCode;
        EXPECT_EQ(std::any_cast<QString>(views->received.back().second), key) << rCode;
        // One millisecond short of the delay nothing may have happened; the next step reaches 3000
        // and both page calls must be there, the cookie before the close.
        clock.advance(2999);
        EXPECT_TRUE(page.calls.isEmpty()) << rCode;
        clock.advance(1);
        EXPECT_EQ(page.calls,
                  QStringList({"setCookie(" + Config::instance().cookieName() + "=;)", "window.close()"}))
            << rCode;
    }
    EXPECT_TRUE(sent().empty());
}

// Leaving the display within the 3000 ms cancels the pending close, so a table that is already
// gone cannot clear the cookie or close the window.
TEST_F(ServerResponsesTest, TheCloseAfterAReturnCodeEndsWithTheTable) {
    receive(9, 22, std::nullopt);
    session().leaveDisplay();
    clock.advance(3000);
    EXPECT_TRUE(page.calls.isEmpty());
}

// With return code 23 the response's debug text is the id of the table to rejoin. The first answer
// replaces the id with 555; the second has no text, so the request goes out again with the id
// already held.
TEST_F(ServerResponsesTest, AForgedJoinRejoinsTheTableTheServerNames) {
    receive(6, 23, std::nullopt, "555");
    EXPECT_EQ(Config::instance().tableId, "555");
    receive(6, 23, std::nullopt);  // no text: the table id stays
    EXPECT_EQ(Config::instance().tableId, "555");
    // Reading sent() empties it, so it is called once, after both answers, to collect both rejoin
    // requests together.
    const auto requests = sent();
    ASSERT_EQ(requests.size(), 2u);
    for (const auto& r : requests) {
        EXPECT_EQ(r.code, 14);
        EXPECT_EQ(r.fields().dump(), R"({"1":{"TableId":"555"}})");
    }
    EXPECT_TRUE(views->received.empty());
}

// Unlike the codes that show a text first, 25 closes without a delay: the clock is not advanced
// before the check.
TEST_F(ServerResponsesTest, AResentJoinClosesTheTableAtOnce) {
    receive(6, 25, std::nullopt);
    EXPECT_EQ(page.calls,
              QStringList({"setCookie(" + Config::instance().cookieName() + "=;)", "window.close()"}));
}

// Here the session does not close the window itself. It shows a popup whose body names WINDOW as
// the object to close, and page.calls, which is not cleared between the rows, must still be empty
// after both.
TEST_F(ServerResponsesTest, TablesThatAreGoneOrDisabledOfferTheWayBack) {
    const std::pair<int, const char*> cases[] = {{26, "words.tableIsNotPresent"},
                                                 {32, "words.tableIsDisabledTemporarly"}};
    for (const auto& [rCode, key] : cases) {
        views->received.clear();
        receive(7, rCode, std::nullopt);
        // An assertion rather than an expectation, because the next line indexes the first
        // notification and would read past the end of an empty list.
        ASSERT_EQ(views->names(), QStringList{notes::POPUP_TABLE_CANCELED}) << rCode;
        const auto body = std::any_cast<bg::TableCanceledBody>(views->received[0].second);
        EXPECT_EQ(body.text, key);
        EXPECT_EQ(body.objectToClose, "WINDOW");
    }
    EXPECT_TRUE(page.calls.isEmpty());
}

// Return code 34 interrupts a roll, operation 8: the session keeps that code in
// rememberedOperation, stores both times in the game model and stops the clocks. The answer is
// sent in the plain format, which also covers that way of reading a payload.
TEST_F(ServerResponsesTest, ADisconnectedOpponentRemembersTheRequestAndCountsDown) {
    game->opponentUser()->setUserName("rival");
    receive(8, 34, Json{{"CurrentDisconnectTime", 40}, {"DisconnectTime", 90}}, {}, true);
    EXPECT_EQ(session().rememberedOperation, 8);
    EXPECT_EQ(game->disconnectCurrentTime(), 40);
    EXPECT_EQ(game->disconnectTime(), 90);
    EXPECT_TRUE(game->userHasDisconnected());
    EXPECT_EQ(clockStops, 1);
    // The model is updated at once, but the popup is put off by a short timer and must be there
    // after 2 ms. Its message joins the opponent's name with the one text the fixture supplies.
    EXPECT_TRUE(views->received.empty());
    clock.advance(2);
    ASSERT_EQ(views->names(), QStringList{notes::POPUP_WAITING_WITH_TIME});
    const auto body = std::any_cast<bg::WaitingWithTimeBody>(views->received[0].second);
    EXPECT_EQ(body.timeAmount, 40);
    EXPECT_EQ(body.maxTimeAmount, 90);
    EXPECT_EQ(body.message, "rival has disconnected");
    EXPECT_FALSE(body.currentDisconnected);
}

// Leaving before the short timer runs out must cancel the popup; 10 ms is well beyond the 2 ms
// within which it would otherwise appear.
TEST_F(ServerResponsesTest, TheOpponentsCountdownIsNotShownAfterTheModuleLeft) {
    receive(8, 34, Json{{"CurrentDisconnectTime", 40}, {"DisconnectTime", 90}}, {}, true);
    session().leaveDisplay();
    clock.advance(10);
    EXPECT_TRUE(views->received.empty());
}

// A declined offer with others still in the list keeps the list open and takes the next answer;
// an accept, or a decline of the last offer, closes it and waits out the answered time.
TEST_F(ServerResponsesTest, AnAnsweredJoinOfferClosesTheWaitListUnlessADeclineLeavesOthers) {
    // The list closes when the offer was accepted or no offers are left. For example, a decline
    // with 1 left keeps it open, while a decline with 0 left closes it.
    const struct {
        bool accepted;
        int offersLeft;
        bool closes;
    } rows[] = {{false, 1, false}, {false, 0, true}, {true, 1, true}, {true, 0, true}};
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message() << "accepted " << row.accepted << ", left " << row.offersLeft);
        views->received.clear();
        session().hooks().waitListOfferAmount = [&] { return row.offersLeft; };
        // The server's answer is an empty object for accept and decline alike, so the session can
        // tell them apart only by what was passed here; the call has to come before the answer.
        session().confirmJoinTable(row.accepted, "guest7");
        receive(7, 0, Json::object());
        EXPECT_EQ(views->names(), row.closes ? QStringList{notes::CLOSE_POPUP} : QStringList{});
        EXPECT_EQ(game->joinTime().isStarted(), row.closes);
        EXPECT_EQ(game->waitListYesCheck(), row.closes) << "the answered flag";
        // Both survive the answer in the game model. Without this, a row that closes the list
        // would leave the timer running and the flag set for the next one.
        game->joinTime().stop();
        game->setWaitListYesCheck(false);
    }
}

// Return code 4 on a join confirmation clears the answered flag either way. The popup and its
// diagnostic line appear only if the hook reports that no waiting popup is open, so popups are not
// stacked.
TEST_F(ServerResponsesTest, AFailedJoinConfirmationShowsTheSecondWaitingPopupUnlessOneShows) {
    for (bool shown : {false, true}) {
        views->received.clear();
        diagnostics.lines.clear();
        waitingPopupShown = shown;
        // Set in both rounds so that the check below proves the failed answer cleared it.
        game->setWaitListYesCheck(true);
        receive(7, 4, std::nullopt);
        EXPECT_FALSE(game->waitListYesCheck());
        EXPECT_EQ(views->names(), shown ? QStringList{} : QStringList{notes::POPUP_WAITING2});
        EXPECT_EQ(
            diagnostics.lines,
            shown ? QStringList{} : QStringList{"message WaitingPopup2 on JOIN GAME CONFIRMATION FAIL"});
    }
}

// These codes arrive with operation 9. Code 4 is among them although it opens a popup for
// operation 7, so the reaction depends on the operation as well as the code. Nothing is cleared in
// the loop, so the final checks cover the whole list.
TEST_F(ServerResponsesTest, OtherReturnCodesShowNothing) {
    for (int rCode : {1, 4, 5, 15, 33, -1}) receive(9, rCode, std::nullopt);
    EXPECT_TRUE(views->received.empty());
    EXPECT_TRUE(sent().empty());
    EXPECT_TRUE(page.calls.isEmpty());
}

TEST_F(ServerResponsesTest, SuccessfulAnswersUpdateTheModelsAndViews) {
    // One successful answer and its full effect. The function in before prepares the model,
    // notifications and requests are compared in order and in full, and check looks at the
    // details. The cases share one session and run from top to bottom, so a table id or flag set
    // by one is still there for the next.
    struct Case {
        const char* name;
        int code;
        Json answer;
        std::function<void()> before;
        QStringList notifications;
        std::vector<int> requests;
        std::function<void()> check;
    };
    const Case cases[] = {
        {"create table",
         3,
         {{"TableId", 901}},
         [] {},
         {notes::UPDATE_OPPONENT_AVATAR},
         {5},
         [&] {
             // The server sends this id as a number, while the join game answers send a string;
             // both must end up as text in Config.
             EXPECT_EQ(Config::instance().tableId, "901");
             EXPECT_TRUE(game->isCreate());
             EXPECT_EQ(page.calls, cookie());
             EXPECT_EQ(std::any_cast<int>(views->received[0].second), -1);
         }},
        {"join game as owner",
         5,
         {{"Limits", Json::array({{{"MaxAmount", 10}, {"SeriaMaxScore", 3}}})},
          {"TableId", "902"},
          {"Balance", 125.5},
          {"AccountId", 42}},
         [&] { game->setIsCreate(true); },
         {notes::UPDATE_SCORE, notes::APPLICATION_GLOBAL_RESET, notes::UPDATE_BALANCE, notes::POPUP_WAITING2},
         {},
         [&] {
             EXPECT_EQ(Config::instance().tableId, "902");
             EXPECT_DOUBLE_EQ(game->currentUser()->balance(), 125.5);
             EXPECT_DOUBLE_EQ(game->currentUser()->accountId(), 42);
             // The answer takes back the creator flag that before had set. That flag is also what
             // brings the waiting popup: the following case leaves it unset and expects the same
             // notifications without the popup.
             EXPECT_FALSE(game->isCreate());
             EXPECT_EQ(bg::LimitBounds::getSeriesBoundByMoneyBound(10), 3);
             EXPECT_TRUE(diagnostics.lines.contains("message WaitingPopup2 on JOIN GAME"));
         }},
        {"join game after an accepted offer",
         5,
         {{"TableId", "903"}, {"Balance", 7}, {"AccountId", 1}},
         [] {},
         {notes::UPDATE_SCORE, notes::APPLICATION_GLOBAL_RESET, notes::UPDATE_BALANCE},
         {},
         [&] { EXPECT_EQ(Config::instance().tableId, "903"); }},
        {"join table",
         6,
         {{"AvatarId", 3}, {"OpponentAvatar", 4}, {"WaitTime", 60}},
         [] {},
         {notes::UPDATE_SCORE, notes::APPLICATION_GLOBAL_RESET, notes::UPDATE_USER_AVATAR,
          notes::UPDATE_OPPONENT_AVATAR, notes::POPUP_WAITING_WITH_TIME},
         {},
         [&] {
             EXPECT_EQ(hooks, QStringList{"joinerTableData"});
             const auto body = std::any_cast<bg::WaitingWithTimeBody>(views->received.back().second);
             // The single WaitTime fills both the remaining and the maximum time, so the countdown
             // starts full.
             EXPECT_EQ(body.timeAmount, 60);
             EXPECT_EQ(body.maxTimeAmount, 60);
             EXPECT_EQ(body.message, "words.waitingForOpponent1");
         }},
        {"join confirmation answered",
         7,
         Json::object(),
         [&] { game->setWaitListYesCheck(true); },
         {notes::CLOSE_POPUP},
         {},
         [&] {
             // With the answered flag set, an empty answer closes the popup, stops the title
             // change and starts the join timer. The next case sends the same answer with the flag
             // cleared and expects none of this.
             EXPECT_EQ(page.calls, QStringList{"stopTitleChange()"});
             EXPECT_TRUE(game->joinTime().isStarted());
             game->joinTime().stop();
         }},
        {"join confirmation not asked",
         7,
         Json::object(),
         [&] { game->setWaitListYesCheck(false); },
         {},
         {},
         [&] { EXPECT_TRUE(page.calls.isEmpty()); }},
        {"new action",
         9,
         {{"MovesLog", "24/18 13/11"}, {"BoardState", "W-24:2/B-1:2"}},
         [] {},
         {notes::ADD_MOVE, notes::RESTORE_BOARD_STATE},
         {},
         [&] { EXPECT_EQ(std::any_cast<QString>(views->received[0].second), "24/18 13/11"); }},
        {"surrender",
         10,
         Json::object(),
         [] {},
         {notes::POPUP_WAITING},
         {},
         [&] { EXPECT_EQ(diagnostics.lines, QStringList{"message WaitingPopup on SURRENDER RESPONCE"}); }},
        {"double",
         12,
         Json::object(),
         [] {},
         {notes::POPUP_WAITING},
         {},
         [&] { EXPECT_EQ(diagnostics.lines, QStringList{"message WaitingPopup on DOUBLE RESPONCE"}); }},
        {"rejoin",
         14,
         {{"TableInfo", {{"TableInfo", {{"AvatarId", 5}, {"OpponentAvatarId", 6}}}}},
          {"AccountId", 1},
          {"Balance", 2}},
         [] {},
         {notes::POPUP_TABLE_CANCELED, notes::UPDATE_USER_AVATAR, notes::UPDATE_OPPONENT_AVATAR},
         {},
         [&] {
             // A successful rejoin reuses the table-canceled popup, but its body closes only
             // POPUP, so the window stays open. The avatars come from the inner of the two nested
             // TableInfo objects.
             const auto body = std::any_cast<bg::TableCanceledBody>(views->received[0].second);
             EXPECT_EQ(body.text, "words.rejoinedSuccessfully");
             EXPECT_EQ(body.objectToClose, "POPUP");
             EXPECT_EQ(std::any_cast<int>(views->received[1].second), 5);
             EXPECT_EQ(std::any_cast<int>(views->received[2].second), 6);
             EXPECT_EQ(hooks, QStringList{"restoreTable"});
             // The answer names no table, so the cookie is built from the id that Config already
             // holds.
             EXPECT_EQ(page.calls, cookie());
         }},
        {"recreate table",
         16,
         {{"TableId", "904"}},
         [] {},
         {},
         {6},
         [&] { EXPECT_EQ(Config::instance().tableId, "904"); }},
        {"guest join",
         17,
         {{"Table", Json::object()}},
         [] {},
         {},
         {},
         [&] { EXPECT_EQ(hooks, QStringList{"tableData"}); }},
        {"table closing",
         33,
         Json::object(),
         [] {},
         {},
         {},
         [&] { EXPECT_EQ(page.calls, QStringList{"leaveConfirmed()"}); }},
        {"roll", 8, Json::object(), [] {}, {}, {}, [] {}},
        {"surrender confirmation", 11, Json::object(), [] {}, {}, {}, [] {}},
    };
    // The recorders are cleared before before() runs, so anything the preparation triggers counts
    // as part of the case. sentCodes() also empties the request list, so no request spills into
    // the next case.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        views->received.clear();
        page.calls.clear();
        hooks.clear();
        diagnostics.lines.clear();
        c.before();
        receive(c.code, 0, c.answer);
        EXPECT_EQ(views->names(), c.notifications);
        EXPECT_EQ(sentCodes(), c.requests);
        c.check();
        EXPECT_TRUE(diagnostics.errors.isEmpty());
    }
}

TEST_F(ServerResponsesTest, ATournamentGameCountsDownToItsStart) {
    Config::instance().isRejoinDisabled = true;  // makes the refresh guard visible
    // A start further away than a day shows the day and refreshes after it, without overflow.
    const struct {
        // StartTime is in seconds. 10'000'000 seconds would be 10'000'000'000 ms, beyond a 32-bit
        // int, so the wait is capped at 86'400 seconds, which is 86'400'000 ms and fits.
        int startTime;
        int shown;
    } rows[] = {{10, 10}, {86'400, 86'400}, {10'000'000, 86'400}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.startTime);
        // The first row uses the login made by the constructor; each later row needs a new one
        // because the row before it ended disconnected.
        if (&row != rows) connectAndLogIn();
        views->received.clear();
        hooks.clear();
        page.calls.clear();
        // The previous row ended with the guard raised, which would make the check before the
        // start fail.
        session()._isRefreshConfirmStarted = false;
        receive(22, 0, Json{{"Balance", 50}, {"Table", Json::object()}, {"StartTime", row.startTime}});
        EXPECT_DOUBLE_EQ(game->currentUser()->balance(), 50);
        EXPECT_EQ(views->names(), QStringList({notes::UPDATE_BALANCE, notes::POPUP_WAITING_WITH_TIME}));
        const auto body = std::any_cast<bg::WaitingWithTimeBody>(views->received.back().second);
        EXPECT_EQ(body.timeAmount, row.shown);
        EXPECT_EQ(body.maxTimeAmount, row.shown);
        EXPECT_EQ(body.message, "words.waitingForTournamentStart");
        EXPECT_EQ(hooks, QStringList{"tableData"});
        EXPECT_EQ(page.calls, cookie());
        session().disconnect();  // no link checks and pings through the long wait
        // For a start in 10 seconds this stops at 9'999 ms with the guard still down; the last
        // millisecond raises it and calls the page.
        clock.advance(qint64(row.shown) * 1000 - 1);
        EXPECT_FALSE(session()._isRefreshConfirmStarted);
        clock.advance(1);
        EXPECT_TRUE(session()._isRefreshConfirmStarted);
        EXPECT_EQ(page.calls.last(), "startRefreshConfirm()");
    }
}

// The refresh guard at the tournament's start is for the table that asked: a module gone from
// the display before the start does not raise it.
TEST_F(ServerResponsesTest, TheTournamentStartsRefreshGuardEndsWithTheTable) {
    // The guard is raised only with rejoin disabled in the test above, so without this line the
    // test could pass for the wrong reason.
    Config::instance().isRejoinDisabled = true;
    receive(22, 0, Json{{"Balance", 50}, {"Table", Json::object()}, {"StartTime", 10}});
    page.calls.clear();
    session().leaveDisplay();
    clock.advance(10'000);
    EXPECT_FALSE(session()._isRefreshConfirmStarted);
    // Looks for this one call instead of an empty list, so other calls made while leaving do not
    // matter.
    EXPECT_FALSE(page.calls.contains("startRefreshConfirm()"));
}

// The first answer lacks the table id and the second holds an array in its place. Each must give
// one diagnostic error, keep the old id and send no follow-up request.
TEST_F(ServerResponsesTest, AnAnswerWithoutItsFieldsIsReportedAndChangesNothingElse) {
    const QString before = Config::instance().tableId;
    receive(3, 0, Json::object());
    receive(5, 0, Json{{"TableId", Json::array()}});
    EXPECT_EQ(Config::instance().tableId, before);
    EXPECT_EQ(diagnostics.errors, QStringList({"ServerCom 327", "ServerCom 327"}));
    EXPECT_TRUE(sent().empty());
}

TEST_F(ServerResponsesTest, AnAnswerUnderAnotherKeyIsReported) {
    // Built by hand because response() writes the payload under key 1 or 3 only, and this case
    // needs key 4.
    socket().pushBytes(testing_support::ServerMessages::operationResponse(
        5, 0, {platform::AmfValue(4), platform::AmfValue(QStringLiteral("x"))}));
    EXPECT_EQ(diagnostics.errors, QStringList{"ServerCom 327"});
}
