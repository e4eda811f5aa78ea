/*
 * Follows a session from its login request to the first requests of its window type, and checks
 * the notices shown when a reply fails, is late or cannot be read. connectAll brings the links up
 * and sends request 1; a successful reply to it triggers the requests that depend on windowType,
 * so that type and the session's values must be set before connecting. Fake sockets carry both
 * directions, and reading the sent requests also empties them. Time passes only through the fake
 * clock, which makes timeouts exact.
 */
#include <gtest/gtest.h>

#include "games/bura/game/GameManager/ErrorManager.h"
#include "games/bura/game/GameManager/WindowManager.h"
#include "games/bura/game/notify.h"
#include "games/bura/support/BuraHarness.h"
#include "platform/Trace.h"

namespace bura::testing {
namespace {

class SessionTest : public ::testing::Test {
protected:
    BuraHarness h;
};

TEST_F(SessionTest, LoginCarriesTheProofTheDashedTokenAndTheClientInfo) {
    // The launcher text contains markup characters on purpose and must be set before the login is
    // built.
    Config::launcher = QStringLiteral("Mobile 1.1.8 <Android & co>");
    h.connectAll();
    const auto out = h.sent();
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].code, 1);
    EXPECT_EQ(out[0].format, 4);
    const Json& f = out[0].fields;
    EXPECT_EQ(f["27"], 1);
    // Only the lengths of these two fields are checked, not their contents.
    EXPECT_EQ(f["5"].get<std::string>().size(), 2048u);
    EXPECT_EQ(f["6"].get<std::string>().size(), 4096u);
    EXPECT_EQ(f["7"], "ann");
    EXPECT_EQ(f["140"], kDashedKey.toStdString());
    EXPECT_EQ(f["139"], 3);
    // The ampersand has to be escaped before the brackets, or the &lt; made from "<" would turn
    // into &amp;lt;. The client version stays 1.1.6 although the launcher text says 1.1.8, so the
    // two are independent.
    EXPECT_EQ(f["141"],
              "<info><systemInfo>Mobile 1.1.8 &lt;Android &amp; co&gt;</systemInfo>"
              "<clientVersion>1.1.6</clientVersion></info>");
    // The link came up: no notice stands (a login ends only the offline notice).
    EXPECT_TRUE(h.views.log->with("box.text").isEmpty());
}

TEST_F(SessionTest, WithoutAUsableKeyNothingIsSent) {
    // A token that is not a key holds back the whole login, even though the link itself comes up;
    // no partial request goes out.
    h.session()->setTokenId(QStringLiteral("not-a-key"));
    h.connectAll();
    EXPECT_TRUE(h.sent().empty());
}

TEST_F(SessionTest, TheLoginReplySendsTheWindowTypesRequest) {
    struct Case {
        int windowType;
        std::vector<int> codes;
    };
    // The lists are compared in order, so TOURNAMENT_WINDOW must send 41, then 57, then 58. The
    // history types log in but ask for nothing. The lobby is left to its own tests because it can
    // use two links.
    const Case cases[] = {
        {Config::GAME, {23}},
        {Config::GAME_REJOIN, {27}},
        {Config::HISTORY, {}},
        {Config::TOURNAMENT, {52}},
        {Config::TOURNAMENT_WINDOW, {41, 57, 58}},
        {Config::HISTORY_VIEW, {}},
        {Config::TOURNAMENT_REJOIN, {27}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.windowType);
        BuraHarness local;
        local.session()->windowType = c.windowType;
        local.connectAll();
        // Emptying the login request first leaves only what the reply triggers. Field 27 of that
        // reply becomes operatorId in every row, including those that send nothing.
        local.sent();
        local.reply(1, 0, Json{{"27", 5}});
        EXPECT_EQ(local.sentCodes(), c.codes);
        EXPECT_EQ(local.session()->operatorId, 5);
    }
}

TEST_F(SessionTest, TableJoinsCarryTheTableIdAsTextOrNumber) {
    h.connectAll();
    h.sent();
    h.reply(1, 0);
    const auto join = h.sent();
    ASSERT_EQ(join.size(), 1u);
    // Request 23 carries the table as the text "63", while the rejoin below, request 27, carries
    // the number 63. The Json comparison tells the two apart, so the types must not be unified.
    EXPECT_EQ(join[0].fields["31"], "63");
    EXPECT_EQ(join[0].fields["7"], "ann");

    // Result 31 to the join is not shown as an error: it makes the client send 27 by itself and
    // bring up the table screen.
    h.reply(23, 31);  // must rejoin
    const auto rejoin = h.sent();
    ASSERT_EQ(rejoin.size(), 1u);
    EXPECT_EQ(rejoin[0].code, 27);
    EXPECT_EQ(rejoin[0].fields["31"], 63);
    EXPECT_EQ(h.views.log->last("table."), "table.shown");
}

TEST_F(SessionTest, TheLobbyLogsInAndJoinsOnEachLinkAndRoutesByOperation) {
    h.session()->windowType = Config::LOBBY;
    h.connectAll();
    ASSERT_EQ(h.sockets.sockets().size(), 2u);  // tournament link first, then the game link
    EXPECT_EQ(h.sentCodes(0), std::vector<int>{1});
    EXPECT_EQ(h.sentCodes(1), std::vector<int>{1});
    h.reply(1, 0, Json::object(), 0);
    h.reply(1, 0, Json::object(), 1);
    EXPECT_EQ(h.sentCodes(0), std::vector<int>{15});
    EXPECT_EQ(h.sentCodes(1), std::vector<int>{15});

    // With both links logged in, the operation code picks the link: 48 goes to the tournament
    // link, 57 to the game link, and 1 to both. In a tournament window, which has a single link,
    // 57 goes out on that one.
    ServerCommunication::instance().send(48, Json::object());
    ServerCommunication::instance().send(57, Json::object());
    ServerCommunication::instance().send(1, Json::object());
    EXPECT_EQ(h.sentCodes(0), (std::vector<int>{48, 1}));
    EXPECT_EQ(h.sentCodes(1), (std::vector<int>{57, 1}));
}

TEST_F(SessionTest, ALobbyWithoutATournamentAddressUsesTheGameLinkAlone) {
    h.session()->windowType = Config::LOBBY;
    // An empty tournament address means one link fewer, not an error, so login and request 15
    // still work and no text appears.
    h.session()->tournamentServerIp.clear();
    h.connectAll();
    ASSERT_EQ(h.sockets.sockets().size(), 1u);
    h.sent();
    h.reply(1, 0);
    EXPECT_EQ(h.sentCodes(), std::vector<int>{15});
    EXPECT_TRUE(h.views.log->with("box.text").isEmpty());
}

TEST_F(SessionTest, AFailedReplyShowsItsTextOnceAndAnUnknownCodeShowsTheGenericError) {
    h.connectAll();
    h.sent();
    h.reply(17, 32);
    EXPECT_EQ(h.views.log->last("box."), "box.text errors.tableisnotPresent ok");
    // A different text replaces the standing one without the box being closed in between; only an
    // identical text is held back.
    h.reply(17, 6);
    EXPECT_EQ(h.views.log->last("box."), "box.text errors.UserIsAlreadyLogedIn");
    // Codes 51 and 999 both have no key and fall back to the same generic text, so the count after
    // both replies is 1.
    h.reply(17, 51);
    EXPECT_EQ(h.views.log->last("box."), "box.text errors.UnknownError ok");
    h.reply(17, 999);
    // The same text standing: not shown again.
    EXPECT_EQ(h.views.log->with("box.text errors.UnknownError").size(), 1);
    // Once closed with its OK, the same code shows its text again.
    h.views.box->hideMessage();
    h.reply(17, 999);
    EXPECT_EQ(h.views.log->with("box.text errors.UnknownError ok").size(), 2);
}

TEST_F(SessionTest, ALinkThatStaysDownShowsItsNoticeOnce) {
    h.connectAll();
    h.link().peerClose();
    h.clock.advance(1000);
    EXPECT_EQ(h.views.log->last("box."), "box.text errors.conOffline");
    // Two more separate steps give anything that repeats each second the chance to show the notice
    // again.
    h.clock.advance(1000);
    h.clock.advance(1000);
    EXPECT_EQ(h.views.log->with("box.text errors.conOffline").size(), 1);
}

TEST_F(SessionTest, ASwitchHoldsNoticesBackUntilTheNewWindowTypesLoginReply) {
    h.connectAll();
    h.reply(1, 0);
    WindowManager::joinTable();
    EXPECT_TRUE(h.game()->isViewChange);
    // The error is raised while the flag is up, so nothing may appear. Raising the same code after
    // the new login shows that the flag, not the code, held it back.
    ErrorManager::serverErrors(32);
    EXPECT_TRUE(h.views.log->with("box.text").isEmpty());
    // The dropped socket is no longer connecting, so the search finds the one opened by the
    // switch. The assertion after it stops the test before a null pointer could be used.
    testing_support::FakeSocket* fresh = nullptr;
    for (testing_support::FakeSocket* socket : h.sockets.sockets())
        if (socket->isConnecting()) fresh = socket;
    ASSERT_NE(fresh, nullptr);
    fresh->acceptConnection();
    // The init response must come before the login reply, since the link has to finish its opening
    // exchange first.
    fresh->pushBytes(testing_support::ServerMessages::initResponse());
    fresh->pushBytes(testing_support::ServerMessages::operationResponse(1, 0, {}, std::nullopt));
    EXPECT_FALSE(h.game()->isViewChange);
    ErrorManager::serverErrors(32);
    EXPECT_EQ(h.views.log->last("box."), "box.text errors.tableisnotPresent ok");
}

// A login or join that is not answered in time, whose answer does not decode, or that is refused
// with a code of no text: the window's screen shows the error, its way back at hand.
TEST_F(SessionTest, ALoginOrJoinWithoutAUsableAnswerShowsTheErrorOnTheWindowsScreen) {
    // None lets the time run out, Undecodable sends a successful result with an unreadable
    // payload, and UnlistedCode sends a result without a text of its own.
    enum class Answer { None, Undecodable, UnlistedCode };
    struct Case {
        const char* name;
        int windowType;
        bool loggedIn;  // the failing answer is the join's, not the login's
        Answer answer;
        bool switched;  // the window was switched to: notices wait for its login
        const char* screen;
    };
    const Case cases[] = {
        {"login unanswered", Config::GAME, false, Answer::None, false, "table.shown"},
        {"login undecodable", Config::GAME, false, Answer::Undecodable, true, "table.shown"},
        {"login refused 999", Config::GAME, false, Answer::UnlistedCode, true, "table.shown"},
        {"join unanswered", Config::GAME, true, Answer::None, false, "table.shown"},
        {"join undecodable", Config::GAME, true, Answer::Undecodable, false, "table.shown"},
        {"rejoin unanswered", Config::GAME_REJOIN, true, Answer::None, false, "table.shown"},
        {"tournament join undecodable", Config::TOURNAMENT, true, Answer::Undecodable, false, "table.shown"},
        {"tournament screen login unanswered", Config::TOURNAMENT_WINDOW, false, Answer::None, true,
         "tournament.shown"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BuraHarness local;
        local.session()->windowType = c.windowType;
        // Setting the flag by hand stands for a switch in progress. Such a login never succeeds,
        // so the failure itself must let its notice through or the window would stay silent.
        local.game()->isViewChange = c.switched;
        local.connectAll();
        const std::vector<Sent> login = local.sent();
        ASSERT_EQ(login.size(), 1u);
        // This is the code the failing answer must carry: 1 for a login, otherwise whatever the
        // login reply made the client send, such as 23 for GAME or 27 for GAME_REJOIN.
        int awaited = 1;
        if (c.loggedIn) {
            local.reply(1, 0);
            const std::vector<Sent> join = local.sent();
            ASSERT_EQ(join.size(), 1u);
            awaited = join[0].code;
        }
        // Clearing here means the screen found below was shown by the failure and not by an
        // earlier step.
        local.views.log->clear();
        platform::TraceCapture trace;
        switch (c.answer) {
            case Answer::None:
                // The clock has not moved since the request was sent, so this stops one
                // millisecond short of the limit and the next step lands exactly on it.
                local.clock.advance(ServerCommunication::ANSWER_TIMEOUT_MS - 1);
                EXPECT_TRUE(local.views.log->with("box.text").isEmpty()) << "not before its time";
                local.clock.advance(1);
                break;
            case Answer::Undecodable:
                // The result code is 0 and "%" is outside the base64 alphabet, so only the
                // decoding can fail.
                local.link().pushBytes(testing_support::ServerMessages::operationResponse(
                    awaited, 0, {platform::AmfValue(3), platform::AmfValue(QStringLiteral("%%not base64%%"))},
                    std::nullopt));
                break;
            case Answer::UnlistedCode:
                local.reply(awaited, 999);
                break;
        }
        EXPECT_EQ(local.views.log->last("box."), "box.text errors.UnknownError ok");
        EXPECT_TRUE(local.views.log->calls.contains(QString::fromLatin1(c.screen)))
            << local.views.log->calls.join(u' ').toStdString();
        // Another full timeout passes, long enough for a wait left running after an unreadable or
        // refused answer to expire.
        local.clock.advance(ServerCommunication::ANSWER_TIMEOUT_MS);
        EXPECT_EQ(local.views.log->with("box.text").size(), 1) << "one failure, one notice";
    }
}

TEST_F(SessionTest, AnAnswerInTimeStopsTheWait) {
    h.connectAll();
    h.sent();
    h.clock.advance(ServerCommunication::ANSWER_TIMEOUT_MS - 1);
    h.reply(1, 0);
    // Each request has its own wait. With a limit of T, the login is answered at T-1 and the join
    // at 2T-2, which is late for a wait counted from the login but in time for one counted from
    // the join.
    h.clock.advance(ServerCommunication::ANSWER_TIMEOUT_MS - 1);
    h.reply(23, 0, Json{{"9", 10}, {"31", 63}});
    h.views.log->clear();
    h.clock.advance(2 * ServerCommunication::ANSWER_TIMEOUT_MS);
    // Only texts are ruled out, because the waiting form may appear once the table is joined
    // without a rival.
    EXPECT_TRUE(h.views.log->with("box.text").isEmpty());
}

TEST_F(SessionTest, AnUndecodablePayloadIsDropped) {
    h.connectAll();
    h.sent();
    h.link().pushBytes(testing_support::ServerMessages::event(
        2, {platform::AmfValue(4), platform::AmfValue(QStringLiteral("%%not base64%%"))}));
    // The bad event leaves the hand at 0, and the good one that follows still gets through, so a
    // single unreadable payload does not end the link.
    EXPECT_EQ(h.game()->handID, 0);
    h.event(2, Json{{"17", 9}});
    EXPECT_EQ(h.game()->handID, 9);
}

}  // namespace
}  // namespace bura::testing
