/*
 * Plays the server to a lobby session over fake sockets and checks what the session sends, opens
 * and shows. A test usually connects, answers the login and the lobby join, then calls the router
 * or pushes an event and reads the result from the sent requests, the opened links, the received
 * notifications or the message box. Socket 0 is the game lobby; with two servers, socket 1 is the
 * tournament server. Reading the sent requests also empties them, so a check sees just what was
 * sent since the last read. Config, LobbyModel and MessageBoxModel are single instances that the
 * session and the tests share.
 */
#include "games/domino_lobby/connection/DomLobbySessionFixture.h"

#include "games/domino_lobby/model/Filter.h"
#include "platform/Trace.h"

namespace {

using domlobbytest::DomLobbySessionFixture;
using domlobbytest::kDashedKey;
using domlobby::Config;
using domlobby::LobbyModel;
using domlobby::MessageBoxModel;
using N = domlobby::Notifications;
using link::Json;

// Ends in an open TableId pair, so a test appends the id and the pairs after it. Whole links are
// compared, so the order of the pairs counts too.
const QString kGamePrefix = QStringLiteral("game.html?SessionKey=") + kDashedKey +
                            QStringLiteral("&Lang=en_US&UserName=ana&TableId=");

class DomLobbySessionTest : public DomLobbySessionFixture {};

// The limits are in whole units, as the router takes them; the session turns them into hundredths
// when it sends the request.
domlobby::Filter bounds(double minLimit, double maxLimit) {
    domlobby::Filter filter;
    filter.minLimit = minLimit;
    filter.maxLimit = maxLimit;
    return filter;
}

// Walks the one-server start step by step: the login is operation 1, its answer triggers the join,
// operation 2, and the join's answer triggers the table list, 4, and the tournament list, 105.
// Each step is checked before the next answer is given, which shows that the session waits for it.
TEST_F(DomLobbySessionTest, OneServerLogsInWithTheProofAndAsksForBothLists) {
    connectAndInit();
    ASSERT_EQ(sockets.sockets().size(), 1u);
    EXPECT_EQ(socketAt(0).connectRequests().at(0).host, "10.0.0.5");
    EXPECT_EQ(socketAt(0).connectRequests().at(0).port, 4530);
    const auto login = sent(0);
    ASSERT_EQ(login.size(), 1u);
    EXPECT_EQ(login[0].code, 1);
    EXPECT_EQ(login[0].format, 1);
    // For parameters 6 and 7 the lengths alone are checked, so this test doesn't pin what the two
    // strings hold.
    EXPECT_EQ(login[0].at(6).get<std::string>().size(), 2048u);
    EXPECT_EQ(login[0].at(7).get<std::string>().size(), 4096u);
    EXPECT_EQ(login[0].at(8), "ana");
    EXPECT_EQ(login[0].at(1), 1);
    EXPECT_EQ(login[0].at(142), kDashedKey.toStdString());
    EXPECT_EQ(login[0].at(203), "Mobile:test");

    // The arguments are the socket, the operation and the return code, with an optional body after
    // them. Code 0 lets the session go on; other codes are covered by the return code test below.
    reply(0, 1, 0);
    const auto join = sent(0);
    ASSERT_EQ(join.size(), 1u);
    EXPECT_EQ(join[0].code, 2);
    EXPECT_EQ(join[0].format, 3);
    EXPECT_EQ(join[0].parameters, Json::parse(R"({"1": 1, "8": "ana"})"));

    // The join's answer fills the model: 102 becomes the think time, 127 the number of users
    // online and 129 the date.
    reply(0, 2, 0, Json::parse(R"({"102": 20, "127": 7, "129": "2026-12-27"})"));
    const auto lists = sent(0);
    ASSERT_EQ(lists.size(), 2u);
    EXPECT_EQ(lists[0].code, 4);
    // With no filter chosen the bounds 13 and 14 go out as -1. The page starts at 164 and holds
    // 165 rows, here the first 20.
    EXPECT_EQ(lists[0].parameters,
              Json::parse(R"({"1": 1, "15": -1, "14": -1, "13": -1, "10": [-1, -1, -1, -1], "164": 0, "165": 20})"));
    EXPECT_EQ(lists[1].code, 105);
    EXPECT_EQ(lists[1].parameters, Json::object());
    EXPECT_TRUE(LobbyModel::instance().loggedIn);
    EXPECT_EQ(LobbyModel::instance().onlineUsers(), 7);
    EXPECT_EQ(LobbyModel::instance().thinkTime, 20);
    EXPECT_EQ(LobbyModel::instance().dateTime, "2026-12-27");
    EXPECT_TRUE(views->names().contains(N::UPDATE_USER_NAME));
}

TEST_F(DomLobbySessionTest, TwoServersShareTheLists) {
    // This must come before the connect, which is where the session opens one socket or two.
    setLaunchValues({{"MultiServerConnectionEnabled", "true"}});
    connectAndInit();
    ASSERT_EQ(sockets.sockets().size(), 2u);
    EXPECT_EQ(socketAt(1).connectRequests().at(0).host, "10.0.0.9");
    EXPECT_EQ(socketAt(1).connectRequests().at(0).port, 4545);
    EXPECT_EQ(sentCodes(0), std::vector<int>{1});
    EXPECT_EQ(sentCodes(1), std::vector<int>{1});
    logIn(0);
    // Code 1 is missing because the check before the login already read it. The two lists are
    // split here: the game lobby is asked for tables (4) and the tournament server for tournaments
    // (105).
    EXPECT_EQ(sentCodes(0), (std::vector<int>{2, 4}));
    logIn(1);
    EXPECT_EQ(sentCodes(1), (std::vector<int>{2, 105}));

    // A tournament request goes to the tournament server, a table request to the game lobby.
    router().getTournamentDetails(5);
    router().getTable(domlobby::Filter{});
    EXPECT_EQ(sentCodes(1), std::vector<int>{104});
    EXPECT_EQ(sentCodes(0), std::vector<int>{4});
}

// Amounts such as 2.3 have no exact binary form: 2.3 * 100 gives 229.99999999999997, which a plain
// cast to an integer would cut to 229. The cases hold several such values, so a conversion that
// truncates fails here.
TEST_F(DomLobbySessionTest, StakesAndBoundsGoInWholeHundredths) {
    connectAndInit();
    router().getTable(bounds(0, 10));
    EXPECT_EQ(sentCodes(0), std::vector<int>{1});  // no table request before the lobby is joined
    logIn(0);
    // Discards the join and the first list requests, so that the lookups below find the requests
    // made in the loop.
    sent(0);
    struct Case {
        double units;
        long long hundredths;
    };
    const Case cases[] = {{2.3, 230}, {0.29, 29}, {1.15, 115}, {4.35, 435}, {10, 1000}, {0.57, 57}, {100, 10000}};
    for (const Case& c : cases) {
        EXPECT_EQ(domlobby::LobbySession::hundredths(c.units), c.hundredths) << c.units;
        // For 2.3 this asks for tables from 230 to 460 hundredths. The last argument is the start
        // of the page and goes to 164; the page size in 165 stays 20.
        router().getTable(bounds(c.units, c.units * 2), false, 20);
        const auto page = lastSent(0, 4);
        EXPECT_EQ(page.at(13), c.hundredths) << c.units;
        EXPECT_EQ(page.at(14), domlobby::LobbySession::hundredths(c.units * 2)) << c.units;
        EXPECT_EQ(page.at(164), 20);
        EXPECT_EQ(page.at(165), 20);
        // The stake goes to 16 in hundredths, 3 to 95 and 101 to 94. Parameter keys depend on the
        // operation: 15 is a flag here, but a number in the table list request.
        router().createTable(QStringLiteral("ana"), 1, c.units, 3, 101, true, false, true);
        const auto created = lastSent(0, 3);
        EXPECT_EQ(created.parameters,
                  Json({{"1", 1}, {"8", "ana"}, {"16", c.hundredths}, {"95", 3}, {"94", 101}, {"96", true},
                        {"97", false}, {"15", true}}))
            << c.units;
    }
    // No bound stays -1.
    router().getTable(bounds(-1, -1));
    // The -1 must pass through unscaled; multiplied like a stake it would become -100 and no
    // longer mean that there is no bound.
    const auto unbounded = lastSent(0, 4);
    EXPECT_EQ(unbounded.at(13), -1);
    EXPECT_EQ(unbounded.at(14), -1);
}

// The three ways to open a table differ in the link's Status: 0 after the answer to a create, 1
// for a join the player asks for, which opens without waiting for an answer, and 2 after the
// answer to operation 20. The table id in parameter 44 may come as a number (57) or as text
// ("59").
TEST_F(DomLobbySessionTest, CreateAndJoinOpenTheTableWithTheExactLink) {
    connectAndInit();
    logIn(0);
    reply(0, 3, 0, Json::parse(R"({"44": 57})"));
    router().joinTable(QStringLiteral("58"));
    reply(0, 20, 0, Json::parse(R"({"37": true, "44": "59"})"));
    ASSERT_EQ(opened.size(), 3u);
    EXPECT_EQ(opened[0].first, "openGame");
    EXPECT_EQ(withoutCid(opened[0].second), kGamePrefix + QStringLiteral("57&Status=0&CID=*"));
    EXPECT_EQ(withoutCid(opened[1].second), kGamePrefix + QStringLiteral("58&Status=1&CID=*"));
    EXPECT_EQ(withoutCid(opened[2].second), kGamePrefix + QStringLiteral("59&Status=2&CID=*"));
    // The last 36 characters are the CID, which withoutCid masks in the checks above. It has to be
    // new for each link, so the first two must differ.
    EXPECT_NE(opened[0].second.right(36), opened[1].second.right(36));

    // A history link is compared whole, without masking, because it carries no CID.
    router().openGameHistory(QStringLiteral("60"));
    EXPECT_EQ(opened.back().first, "openHistory");
    EXPECT_EQ(opened.back().second, QStringLiteral("history.html?SessionKey=") + kDashedKey +
                                        QStringLiteral("&Lang=en_US&UserName=ana&TableId=60&Status=0"));
}

// With two servers the link ends in the address and port of the server whose message opened the
// table, so the game page knows where to connect. The expected links also show the root, with its
// trailing slash, directly before the page name.
TEST_F(DomLobbySessionTest, TwoServerLinksNameTheServerThatSentThem) {
    setLaunchValues({{"MultiServerConnectionEnabled", "true"}, {"root", "https://content/apps/DominoLobby/"}});
    connectAndInit();
    logIn(0);
    logIn(1);
    reply(0, 3, 0, Json::parse(R"({"44": "57"})"));
    event(1, 200, Json::parse(R"({"44": "901"})"));
    ASSERT_EQ(opened.size(), 2u);
    const QString prefix = QStringLiteral("https://content/apps/DominoLobby/") + kGamePrefix;
    EXPECT_EQ(withoutCid(opened[0].second),
              prefix + QStringLiteral("57&Status=0&CID=*&GameServerIP=10.0.0.5&GameServerPort=4530"));
    EXPECT_EQ(withoutCid(opened[1].second),
              prefix + QStringLiteral("901&Status=3&CID=*&GameServerIP=10.0.0.9&GameServerPort=4545"));
}

TEST_F(DomLobbySessionTest, AValueThatCouldStartAnotherPairRefusesTheLink) {
    connectAndInit();
    logIn(0);
    const char16_t* refused[] = {u"5&GameServerIP=6.6.6.6", u"a=b", u"x?y", u"x#y", u"x\ny", u"x\ty", u"x\u007fy",
                                 u"x\u0085y", u"x\u001by"};
    for (const char16_t* value : refused) {
        const QString text = QString::fromUtf16(value);
        platform::TraceCapture trace;
        // The same text is tried from both sources of a table id: the player's join and the
        // server's answer to a create.
        router().joinTable(text);
        reply(0, 3, 0, Json({{"44", text.toStdString()}}));
        EXPECT_TRUE(trace.contains("launch link refused")) << text.toStdString();
        // The user name is part of the link as well. The table id 5 is a usable one, so here the
        // name alone must cause the refusal.
        Config::instance().userName = text;
        router().joinTable(QStringLiteral("5"));
        // The name is put back at once, because Config is shared and the next round must again
        // fail on its table id alone.
        Config::instance().userName = QStringLiteral("ana");
        EXPECT_TRUE(opened.empty()) << text.toStdString();
    }
}

TEST_F(DomLobbySessionTest, ARefusedLinkSendsADiagnosticsLineOverTheGameLobbyLink) {
    setLaunchValues({{"MultiServerConnectionEnabled", "true"}});
    connectAndInit();
    logIn(0);
    // Empties the sent requests so that the lookup below concerns what the refused join caused.
    sent(0);
    router().joinTable(QStringLiteral("7&GameServerIP=6.6.6.6"));
    EXPECT_TRUE(opened.empty());
    // The diagnostics line is operation 200 on socket 0. It must report the refusal without
    // repeating the refused value, hence the search for the address in its parameters.
    const auto diagnostics = lastSent(0, 200);
    EXPECT_EQ(diagnostics.code, 200);
    EXPECT_FALSE(diagnostics.parameters.dump().find("6.6.6.6") != std::string::npos);
}

// The offline box appears when the link isn't up 3000 ms after the connect: not at 2999, but one
// millisecond later. It has no OK button and goes when the socket comes up, which is also when the
// login is sent.
TEST_F(DomLobbySessionTest, TheOfflineMessageGoesOnceTheLinkIsUp) {
    router().connectToAllServer();
    clock.advance(2999);
    EXPECT_FALSE(MessageBoxModel::instance().visible());
    clock.advance(1);
    EXPECT_TRUE(MessageBoxModel::instance().visible());
    EXPECT_EQ(MessageBoxModel::instance().key(), "words.connectionOffline");
    EXPECT_FALSE(MessageBoxModel::instance().okButton());
    initSocket(0);
    EXPECT_FALSE(MessageBoxModel::instance().visible());
    EXPECT_EQ(sentCodes(0), std::vector<int>{1});
}

TEST_F(DomLobbySessionTest, ALinkUpInTimeShowsNoOfflineMessage) {
    connectAndInit();
    // Goes well past the 3000 ms limit, so a timer still running after the link came up would show
    // the box here.
    clock.advance(5000);
    EXPECT_FALSE(MessageBoxModel::instance().visible());
}

// Return code 101 shows the same offline box, but here the link is up all along, so a working link
// can't be the sign to hide it. It stays until a later login succeeds and the lobby is joined.
TEST_F(DomLobbySessionTest, ServerOfflineCodeGoesOnceTheLobbyIsJoined) {
    connectAndInit();
    reply(0, 1, 101);
    EXPECT_TRUE(MessageBoxModel::instance().visible());
    EXPECT_EQ(MessageBoxModel::instance().key(), "words.connectionOffline");
    EXPECT_EQ(sentCodes(0), std::vector<int>{1});
    // The server asks for a new login; this time the lobby is joined.
    event(0, 201);
    EXPECT_EQ(sentCodes(0), std::vector<int>{1});
    logIn(0);
    EXPECT_FALSE(MessageBoxModel::instance().visible());
}

TEST_F(DomLobbySessionTest, ANewConnectClosesTheOldConnectorFirst) {
    connectAndInit();
    // The pointer is read again after the second connect, so the fake has to keep the closed
    // socket alive.
    testing_support::FakeSocket* first = &socketAt(0);
    EXPECT_EQ(first->closeCount(), 0);
    connectAndInit();
    ASSERT_EQ(sockets.created(), 2);
    EXPECT_GE(first->closeCount(), 1);
    // Only the new connector logs in.
    logIn(sockets.sockets().size() - 1);
    // Nothing has read this socket's requests before, so the login shows up here along with the
    // join and both lists.
    EXPECT_EQ(sentCodes(sockets.sockets().size() - 1), (std::vector<int>{1, 2, 4, 105}));
}

// The key is checked before a socket is created, so a bad one costs no connection. The player sees
// the unknown session message and the reason goes to the trace.
TEST_F(DomLobbySessionTest, WithoutAUsableKeyNothingConnects) {
    Config::instance().sessionKey = QStringLiteral("not-a-key");
    platform::TraceCapture trace;
    router().connectToAllServer();
    EXPECT_EQ(sockets.created(), 0);
    EXPECT_TRUE(trace.contains("no usable session key"));
    EXPECT_EQ(MessageBoxModel::instance().key(), "words.unknownSession");
}

// The same code can show on one session and stay silent on the other. Codes 4, 12 and 101 give a
// message on the game lobby but nothing on the tournament session, while 7, 8 and 14 show the same
// message on both.
TEST_F(DomLobbySessionTest, ReturnCodesShowWhatTheirSessionShows) {
    struct Case {
        bool tournamentSession;
        int code;
        const char* key;  // nullptr: nothing shows
        bool okButton;
    };
    const Case cases[] = {
        {false, 4, "words.unknownSession", false},       {false, 7, "words.insufficientBalance", true},
        {false, 8, "words.unknownError", false},         {false, 12, "words.userAlreadyLoggedIn", false},
        {false, 14, "words.invalidRequest", true},       {false, 101, "words.connectionOffline", false},
        {false, 113, "words.createTableDisabled", true}, {false, 11, nullptr, false},
        {false, 18, nullptr, false},                     {false, 55, nullptr, false},
        {true, 12, nullptr, false},                      {true, 4, nullptr, false},
        {true, 101, nullptr, false},                     {true, 14, "words.invalidRequest", true},
        {true, 7, "words.insufficientBalance", true},    {true, 8, "words.unknownError", false},
    };
    setLaunchValues({{"MultiServerConnectionEnabled", "true"}});
    connectAndInit();
    for (const Case& c : cases) {
        // The box and the recorder outlive a case; without this reset, a message from the case
        // before would make a silent code look as if it had shown something.
        MessageBoxModel::instance().hideMessage();
        views->received.clear();
        reply(c.tournamentSession ? 1 : 0, 1, c.code);
        if (c.key) {
            EXPECT_TRUE(MessageBoxModel::instance().visible()) << c.code;
            EXPECT_EQ(MessageBoxModel::instance().key(), c.key) << c.code;
            EXPECT_EQ(MessageBoxModel::instance().okButton(), c.okButton) << c.code;
            // A shown message is also posted to the views, once, with the message key as its body.
            ASSERT_EQ(views->received.size(), 1u) << c.code;
            EXPECT_EQ(std::any_cast<QString>(views->received[0].second), c.key);
        } else {
            EXPECT_FALSE(MessageBoxModel::instance().visible()) << c.code;
            EXPECT_TRUE(views->received.empty()) << c.code;
        }
        // A refused login asks for nothing more.
        EXPECT_TRUE(sentCodes(0).size() <= 1u && sentCodes(1).size() <= 1u) << c.code;
    }
}

// The type decides which list a row lands in: Regular goes to tournamentRowsBig and SitAndGo to
// sagRows.
link::Json tournament(int id, const char* status, const char* type = "Regular") {
    return {{"TournamentId", id}, {"Status", status}, {"Type", type}, {"StartDate", "2026-12-28"}};
}

TEST_F(DomLobbySessionTest, TournamentListDetailsAndRegistration) {
    connectAndInit();
    logIn(0);
    sent(0);
    reply(0, 105, 0, Json({{"147", Json::array({tournament(5, "Active"), tournament(6, "", "SitAndGo")})}}));
    ASSERT_EQ(lobby->tournamentRowsBig.size(), 1u);
    ASSERT_EQ(lobby->sagRows.size(), 1u);

    struct Case {
        int id;
        const char* state;
    };
    // The state shown in the details comes from the list where the tournament is held there.
    // Tournament 5 is listed as Active, which wins over the answer's FromServer; 6 is listed with
    // an empty status, which reads as Announced; 77 isn't listed, so the server's own state stays.
    for (const Case& c : {Case{5, "Active"}, Case{6, "Announced"}, Case{77, "FromServer"}}) {
        views->received.clear();
        router().getTournamentDetails(c.id);
        EXPECT_EQ(lastSent(0, 104).parameters, Json({{"143", c.id}, {"1", 1}}));
        // JSON keys are case-sensitive: the id is spelled Tournamentid in this answer but
        // TournamentId in the list rows.
        reply(0, 104, 0, Json({{"146", {{"Tournamentid", c.id}, {"State", "FromServer"}, {"Name", "Cup"}}}}));
        ASSERT_EQ(views->names(), QStringList{N::ACTION_OPEN_TOURNAMENT_DETAILS_POPUP}) << c.id;
        // This refers into the recorded notification, so it must not be used after received is
        // cleared. The cast throws if the body is of another type.
        const auto& body = std::any_cast<const Json&>(views->received[0].second);
        EXPECT_EQ(body["tournamentDetails"]["State"], c.state) << c.id;
        EXPECT_EQ(body["tournamentDetails"]["Name"], "Cup");
        EXPECT_EQ(lobby->selectedDetailsTournamentId, c.id);
    }

    // Registering and unregistering send the same request; each answer flips the button.
    views->received.clear();
    router().registerOnTournament(5);
    EXPECT_EQ(lastSent(0, 107).parameters, Json({{"143", 5}, {"1", 1}}));
    reply(0, 107, 0);
    router().registerOnTournament(5);
    reply(0, 107, 0);
    EXPECT_EQ(views->names(), (QStringList{N::ACTION_TOURNAMENT_DETAILS_TOGGLE_REGISTER,
                                           N::ACTION_TOURNAMENT_DETAILS_TOGGLE_REGISTER}));

    views->received.clear();
    router().getTournamentInfo(5);
    EXPECT_EQ(lastSent(0, 110).parameters, Json({{"143", 5}, {"1", 1}}));
    // The object under 163 reaches the views under the name tournamentInfo.
    reply(0, 110, 0, Json({{"163", {{"Prize", 100}}}}));
    ASSERT_EQ(views->names(), QStringList{N::UPDATE_TOURNAMENT_INFO});
    EXPECT_EQ(std::any_cast<const Json&>(views->received[0].second)["tournamentInfo"]["Prize"], 100);
}

// The answer to a players request doesn't say which tournament it belongs to, so the session must
// match answers to requests in the order they were sent and compare the request's tournament with
// the one now selected.
TEST_F(DomLobbySessionTest, APlayersPageOfATournamentNoLongerShownIsDropped) {
    connectAndInit();
    logIn(0);
    sent(0);
    views->received.clear();
    lobby->selectedDetailsTournamentId = 5;
    router().getTournamentPlayersInfo(5, 0, 20);
    EXPECT_EQ(lastSent(0, 106).parameters, Json({{"143", 5}, {"1", 1}, {"164", 0}, {"165", 20}}));
    const Json page = Json({{"146", Json::array({{{"UserName", "bob"}}})}});
    reply(0, 106, 0, page);
    EXPECT_EQ(views->names(), QStringList{N::ACTION_TOURNAMENT_PLAYERS_INFO_RECEIVED});

    views->received.clear();
    router().getTournamentPlayersInfo(5, 20, 20);
    lobby->selectedDetailsTournamentId = 6;  // the details of another tournament opened meanwhile
    router().getTournamentPlayersInfo(6, 0, 20);
    platform::TraceCapture trace;
    // Two requests are open, for 5 and then for 6. This answer counts for 5, which is no longer
    // selected, and is dropped; the identical answer after it counts for 6 and is delivered.
    reply(0, 106, 0, page);
    EXPECT_TRUE(views->received.empty());
    EXPECT_TRUE(trace.contains("dropped"));
    reply(0, 106, 0, page);
    EXPECT_EQ(views->names(), QStringList{N::ACTION_TOURNAMENT_PLAYERS_INFO_RECEIVED});
}

TEST_F(DomLobbySessionTest, EventsReachTheirListsAndNotices) {
    connectAndInit();
    logIn(0);
    reply(0, 105, 0, Json({{"147", Json::array({tournament(5, "RegistrationOpened")})}}));
    sent(0);
    lobby->selectedDetailsTournamentId = 5;

    // Tournament 5 is both listed and selected, so its change makes the session ask for its info
    // again (110). Tournament 9 is neither, and its change sends nothing.
    event(0, 101, Json({{"145", tournament(5, "Active")}}));
    EXPECT_EQ(sentCodes(0), std::vector<int>{110});
    event(0, 101, Json({{"145", tournament(9, "Active")}}));
    EXPECT_TRUE(sentCodes(0).empty());

    views->received.clear();
    // The value is inverted on its way: true in 160 is posted as false, meaning that creation
    // isn't blocked.
    event(0, 211, Json({{"160", true}}));
    event(0, 211, Json({{"160", false}}));
    event(0, 208, Json({{"151", 4}}));
    event(0, 103, Json({{"143", 5}, {"37", true}, {"207", {{"UserName", "bob"}}}}));
    event(0, 209, Json({{"143", 5}}));
    // Five events give four notifications, because the result value 4 in event 208 has no message.
    ASSERT_EQ(views->names(), (QStringList{N::TABLE_CREATION_IS_BLOCKED, N::TABLE_CREATION_IS_BLOCKED,
                                           N::ACTION_TOURNAMENT_DETAILS_ADD_USER,
                                           N::ACTION_UPDATE_TOURNAMENT_DETAILS}));
    EXPECT_FALSE(std::any_cast<bool>(views->received[0].second));
    EXPECT_TRUE(std::any_cast<bool>(views->received[1].second));
    EXPECT_EQ(std::any_cast<const Json&>(views->received[2].second)["tournamentPlayerInfo"]["UserName"], "bob");

    // Event 102 takes the tournament out of the list. Event 43 then updates the users online
    // through 127, the same key as in the join's answer.
    event(0, 102, Json({{"143", 5}}));
    EXPECT_TRUE(lobby->tournamentRowsBig.empty());
    event(0, 43, Json({{"127", 12}}));
    EXPECT_EQ(LobbyModel::instance().onlineUsers(), 12);
}

// A tournament round's result tells the player which round it was: won, lost, or the final won.
TEST_F(DomLobbySessionTest, ATournamentResultShowsItsRoundsMessage) {
    connectAndInit();
    logIn(0);
    // The values 0 and 4 lie just outside the known range of 1 to 3 and must post nothing.
    const std::pair<int, const char*> cases[] = {{1, "words.wonTournamentRound"},
                                                 {2, "words.lostTournamentRound"},
                                                 {3, "words.wonTournamentRoundFinal"},
                                                 {0, nullptr},
                                                 {4, nullptr}};
    for (const auto& [which, key] : cases) {
        SCOPED_TRACE(which);
        views->received.clear();
        event(0, 208, Json({{"151", which}}));
        if (!key) {
            EXPECT_TRUE(views->received.empty());
            continue;
        }
        ASSERT_EQ(views->names(), QStringList{N::ACTION_OPEN_INFO_POPUP});
        EXPECT_EQ(std::any_cast<QString>(views->received[0].second), QString::fromLatin1(key));
    }
}

// With two servers, each link handles its own kind of event. Table events on socket 1 and a new
// tournament on socket 0 leave the lists and views alone, and so does event 209 for a tournament
// that is neither listed nor selected.
TEST_F(DomLobbySessionTest, TheTournamentLinkIgnoresTableEventsAndUndecodableBodiesChangeNothing) {
    setLaunchValues({{"MultiServerConnectionEnabled", "true"}});
    connectAndInit();
    logIn(0);
    logIn(1);
    views->received.clear();
    event(1, 211, Json({{"160", true}}));
    event(1, 209, Json({{"143", 5}}));
    event(0, 209, Json({{"143", 5}}));
    event(0, 100, Json({{"145", tournament(5, "Active")}}));
    EXPECT_TRUE(views->received.empty());
    EXPECT_TRUE(lobby->tournamentRowsBig.empty());

    platform::TraceCapture trace;
    // The bytes are built by hand because the reply and event helpers take a JSON body, while this
    // step needs text that can't be decoded. The session should trace it and leave the views
    // untouched.
    socketAt(0).pushBytes(testing_support::ServerMessages::operationResponse(
        4, 0, {platform::AmfValue(3), platform::AmfValue(QStringLiteral("not a payload"))}));
    socketAt(0).pushBytes(testing_support::ServerMessages::event(
        17, {platform::AmfValue(4), platform::AmfValue(QStringLiteral("@@@"))}));
    EXPECT_TRUE(trace.contains("does not decode"));
    EXPECT_TRUE(views->received.empty());
}

}  // namespace
