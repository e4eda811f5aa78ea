/*
 * Plays a whole lobby session against fake sockets and a hand-driven clock: server bytes are
 * pushed in, then the requests sent, the model, the popup texts and the opened game links are
 * checked. In two-server mode the first socket of a connect carries tables and the second
 * tournaments; in single-server mode one socket carries both. A session runs in a fixed order:
 * connect and init, login, then the lobby reply that sets off the first list request. Reading the
 * sent requests also empties them, so tests often read once just to discard what came before the
 * step they check.
 */
#include "LobbySessionFixture.h"

#include <functional>

#include "games/backgammon_lobby/connection/TableSide.h"
#include "games/backgammon_lobby/controller/ControllerOfTables.h"
#include "games/backgammon_lobby/model/FilterLimit.h"
#include "platform/Trace.h"

namespace {

using bglobbytest::LobbySessionFixture;
using link::Json;

// The reply's name differs from the login name "ana", which shows when the server's name has taken
// over. Its balance of 20 is what stakes are measured against, so a create at 5 goes out and one
// at 25 does not.
Json joinLobbyReply() {
    return Json::parse(R"({"UserName": "ana_server", "HasActiveTable": false, "CreateTableEnabled": true,
        "Limits": [], "UsersCount": 40, "TablesCount": 7, "RatingList": [], "Rank": 3, "MinBet": 0.5,
        "MaxBet": 100, "Balance": 20, "UserImage": null, "AvatarId": 2,
        "FilterLimits": [{"Currency": "GEL", "Min": 5.01, "Max": 50}, {"Currency": "GEL", "Min": 50.01, "Max": 100}]})");
}

// Ids run on from firstId, and the first `taken` records have a second player, which keeps them
// off the grid. For example, tables(4, 37, 1) lists 37 as taken and 38 to 40 as free, so four
// records make three rows.
Json tables(int count, int firstId = 1, int taken = 0) {
    Json list = Json::array();
    for (int i = 0; i < count; ++i) {
        const Json second = i < taken ? Json{{"UserName", "bob"}} : Json(nullptr);
        list.push_back({{"TableId", firstId + i}, {"Stake", 1}, {"Player2", second}});
    }
    return list;
}

using LobbyLoginTest = LobbySessionFixture;

TEST_F(LobbyLoginTest, TwoServerModeLogsInOnBothServersAndAsksForTheFirstLists) {
    connectAndInit();
    ASSERT_EQ(sockets.sockets().size(), 2u);
    EXPECT_EQ(socketAt(0).connectRequests().at(0).host, QStringLiteral("10.0.0.5"));
    EXPECT_EQ(socketAt(0).connectRequests().at(0).port, 4530);
    EXPECT_EQ(socketAt(1).connectRequests().at(0).host, QStringLiteral("10.0.0.9"));
    EXPECT_EQ(socketAt(1).connectRequests().at(0).port, 4540);
    // Each server gets its own login with the same fields, and nothing else may go out before that
    // login is answered.
    for (std::size_t i : {0u, 1u}) {
        const auto requests = sent(i);
        ASSERT_EQ(requests.size(), 1u);
        EXPECT_EQ(requests[0].code, 1);
        EXPECT_EQ(requests[0].format, 4);
        const Json fields = requests[0].fields();
        EXPECT_EQ(fields["UserName"], "ana");
        // Only the lengths of the two texts are compared: 2048 characters plain and 4096
        // encrypted.
        EXPECT_EQ(fields["RandomText"].get<std::string>().size(), 2048u);
        EXPECT_EQ(fields["EncryptedRandomText"].get<std::string>().size(), 4096u);
        EXPECT_EQ(fields["OperatorId"], 1);
        EXPECT_EQ(fields["Browser"], "Mobile:test");
        EXPECT_EQ(fields["SessionKey"], bglobbytest::kDashedKey.toStdString());
    }
    login(0);
    login(1);
    for (std::size_t i : {0u, 1u}) {
        const auto requests = sent(i);
        ASSERT_EQ(requests.size(), 1u);
        EXPECT_EQ(requests[0].code, 2);
        EXPECT_EQ(requests[0].format, 3);
        // Comparing the dumped text also fixes the field order and rules out extra fields.
        EXPECT_EQ(requests[0].fields().dump(), R"({"OperatorId":1})");
    }

    // The tables are requested while this reply is being handled, so no clock step is needed
    // before reading the request below.
    socketAt(0).pushBytes(response(2, 0, joinLobbyReply()));
    EXPECT_EQ(bglobby::Config::instance().userName, QStringLiteral("ana_server"));
    EXPECT_EQ(lobby->userBalance(), 20);
    EXPECT_EQ(lobby->onlineUsersCount(), 40);
    QStringList labels;
    for (const auto& radio : lobby->filterLimits()) labels << radio.label;
    // The choice without bounds comes first, then one per limit. The last limit shows only its
    // lower bound: its Max of 100 becomes a plain "+" in the label.
    EXPECT_EQ(labels, (QStringList{"words.available", "GEL 5.01 - 50.00", "GEL 50.01+"}));
    const auto tableRequests = sent(0);
    ASSERT_EQ(tableRequests.size(), 1u);
    EXPECT_EQ(tableRequests[0].code, 4);
    EXPECT_EQ(tableRequests[0].fields()["Index"], 0);
    EXPECT_EQ(tableRequests[0].fields()["Count"], 10);  // no grid yet: 0 rows shown + 10

    // The tournament side needs nothing from its reply; an empty record is enough to start the
    // first list request.
    socketAt(1).pushBytes(response(2, 0, Json::object()));
    const auto tournamentRequests = sent(1);
    ASSERT_EQ(tournamentRequests.size(), 1u);
    EXPECT_EQ(tournamentRequests[0].code, 24);
    EXPECT_EQ(tournamentRequests[0].fields().dump(), R"({"TournamentType":-1})");
}

TEST_F(LobbyLoginTest, SingleServerModeCarriesBothProtocolsOverTheTableServer) {
    // The mode has to be set before connecting, because it decides how many sockets are opened.
    setLaunchValues({{"MultiServerConnectionEnabled", "false"}});
    connectAndInit();
    ASSERT_EQ(sockets.sockets().size(), 1u);
    EXPECT_EQ(socketAt(0).connectRequests().at(0).host, QStringLiteral("10.0.0.5"));
    EXPECT_EQ(sentCodes(0), std::vector<int>{1});
    login(0);
    EXPECT_EQ(sentCodes(0), std::vector<int>{2});
    socketAt(0).pushBytes(response(2, 0, joinLobbyReply()));
    // The single lobby reply now starts both lists, tables first and tournaments second, on the
    // same socket.
    EXPECT_EQ(sentCodes(0), (std::vector<int>{4, 24}));
    EXPECT_FALSE(router().twoServerMode());
}

// Login refusals are shown 500 ms after the reply. The popup for code 6 stays open, while the
// other two close at 3000 ms.
TEST_F(LobbyLoginTest, RefusedLoginsFollowTheErrorPolicyAndNoViewRequestGoesOut) {
    struct Case {
        int code;
        QStringList at500;
        QStringList at3000;
    };
    // The expected lists are cumulative, so the 3000 ms column repeats the popup already seen at
    // 500 ms.
    const Case cases[] = {
        {6, {"words.userIsAlreadyLoggedIn"}, {"words.userIsAlreadyLoggedIn"}},
        {2, {"words.unknownError"}, {"words.unknownError", "close"}},
        {101, {"words.connectionOffline"}, {"words.connectionOffline", "close"}},
    };
    for (const Case& c : cases) {
        connectAndInit();
        // Every round connects again and earlier sockets stay in the list, so the current pair is
        // the last two. In the third round six sockets exist and these are 4 and 5.
        testing_support::FakeSocket& table = socketAt(sockets.sockets().size() - 2);
        testing_support::FakeSocket& tournaments = socketAt(sockets.sockets().size() - 1);
        // Discards the login requests, so that the emptiness checks at the end of the round speak
        // only of what follows the refusal.
        sent(table);
        sent(tournaments);
        views->received.clear();
        table.pushBytes(response(1, c.code));
        EXPECT_TRUE(popupTexts().isEmpty()) << c.code;
        clock.advance(500);
        EXPECT_EQ(popupTexts(), c.at500) << c.code;
        clock.advance(2500);
        EXPECT_EQ(popupTexts(), c.at3000) << c.code;
        // Calling the router directly shows that requests are dropped while the login has not
        // succeeded, whoever asks for them.
        router().getTable(lobby->selectedFilter());
        router().getTournaments(0);
        EXPECT_TRUE(sent(table).empty()) << c.code;
        EXPECT_TRUE(sent(tournaments).empty()) << c.code;
    }
}

TEST_F(LobbyLoginTest, CreateTableBlockedShowsAtOnceForThreeSeconds) {
    connectAndInit();
    login(0);
    views->received.clear();
    // Unlike a refused login, this code on a create reply skips the 500 ms wait. Its popup still
    // closes by itself, 3000 ms after the reply.
    socketAt(0).pushBytes(response(3, 32));
    EXPECT_EQ(popupTexts(), QStringList{"words.createTableDisabled"});
    clock.advance(3000);
    EXPECT_EQ(popupTexts(), (QStringList{"words.createTableDisabled", "close"}));
}

TEST_F(LobbyLoginTest, NoSessionKeyConnectsNothing) {
    // A server address alone is not enough: without a session key the connect ends before the
    // first socket is made, and the player is told why.
    bglobby::Config::instance().copyFlashvars({{"GameServerIP", "10.0.0.5"}});
    platform::TraceCapture trace;
    router().connectToAll();
    EXPECT_TRUE(sockets.sockets().empty());
    EXPECT_EQ(popupTexts(), QStringList{"words.unknownSession"});
    EXPECT_TRUE(trace.contains("no usable session key"));
}

TEST_F(LobbyLoginTest, ASecondConnectClosesTheFirstConnectors) {
    connectAndInit();
    connectAndInit();
    // Closed sockets stay in the list, so two connects give four entries and the live pair is 2
    // and 3.
    ASSERT_EQ(sockets.sockets().size(), 4u);
    // At least one close is required; closing the same socket again is allowed.
    EXPECT_GE(socketAt(0).closeCount(), 1);
    EXPECT_GE(socketAt(1).closeCount(), 1);
    sent(2);
    login(2);
    // The new connectors carry on by themselves: their login gets exactly one follow-up request.
    EXPECT_EQ(sentCodes(2), std::vector<int>{2});
}

TEST_F(LobbyLoginTest, ALostTableLinkShowsOfflineOnceAndTheTournamentLinkShowsNothing) {
    connectAndInit();
    views->received.clear();
    socketAt(1).peerClose();
    // Moving a second at a time lets retries started in one step run in the following ones. A lost
    // tournament link must stay silent through all of them.
    for (int i = 0; i < 5; ++i) clock.advance(1000);
    EXPECT_TRUE(popupTexts().isEmpty());
    socketAt(0).peerClose();
    for (int i = 0; i < 10; ++i) clock.advance(1000);
    // Ten seconds leave room for several retries, yet the popup must come once for the whole
    // outage and not once per attempt.
    EXPECT_EQ(popupTexts().count("words.connectionOffline"), 1);
}

TEST_F(LobbyLoginTest, AReconnectionClosesThePopupAndLogsInASecondLater) {
    setLaunchValues({{"MultiServerConnectionEnabled", "false"}});
    connectAndInit();
    login(0);
    sent(0);
    testing_support::FakeSocket* first = sockets.last();
    first->peerClose();
    // Stops as soon as a new socket appears, so the clock goes no further than the retry needs.
    // Three seconds is the most it may take.
    for (int i = 0; i < 3 && sockets.last() == first; ++i) clock.advance(1000);
    testing_support::FakeSocket* second = sockets.last();
    ASSERT_NE(second, first);
    // Drops the popups of the outage, leaving only what the reconnection itself shows.
    views->received.clear();
    second->acceptConnection();
    second->pushBytes(testing_support::ServerMessages::initResponse());
    EXPECT_EQ(popupTexts(), QStringList{"close"});
    EXPECT_TRUE(sent(*second).empty());
    // 999 ms and then 1 ms pin the delay to exactly one second after the link is ready again. The
    // new connection starts over with a login, although the old one was logged in.
    clock.advance(999);
    EXPECT_TRUE(sent(*second).empty());
    clock.advance(1);
    const auto requests = sent(*second);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].code, 1);
}

using LobbyTablesTest = LobbySessionFixture;

TEST_F(LobbyTablesTest, PagesAppendUntilAShortPageAndLaterPagesAskForFifteen) {
    connectAndInit();
    login(0);
    socketAt(0).pushBytes(response(2, 0, joinLobbyReply()));
    sent(0);
    // Ten tables were asked for and ten came, so the page is full and more may follow.
    socketAt(0).pushBytes(response(4, 0, Json{{"Tables", tables(10)}}));
    EXPECT_EQ(lobby->tableRows().size(), 10u);
    EXPECT_FALSE(lobby->isAllTablesLoaded());
    router().getTable(lobby->selectedFilter());
    const auto next = sent(0);
    ASSERT_EQ(next.size(), 1u);
    // The next page starts after the 10 records received and asks for 15. The 14 that come back
    // are one short, which ends the list at 24 rows.
    EXPECT_EQ(next[0].fields()["Index"], 10);
    EXPECT_EQ(next[0].fields()["Count"], 15);
    socketAt(0).pushBytes(response(4, 0, Json{{"Tables", tables(14, 11)}}));
    EXPECT_EQ(lobby->tableRows().size(), 24u);
    EXPECT_TRUE(lobby->isAllTablesLoaded());
}

TEST_F(LobbyTablesTest, CreateAndJoinRaiseTheExactGameLink) {
    connectAndInit();
    login(0);
    socketAt(0).pushBytes(response(2, 0, joinLobbyReply()));
    sent(0);
    router().createTable(1, 1, 5, 5, false, 2, false, 1, "ana_server", "D|B|J|", 1);
    const auto create = sent(0);
    ASSERT_EQ(create.size(), 1u);
    // The text comparison also fixes the number form: stake and limit are passed as 5 and must be
    // written as 5.0.
    EXPECT_EQ(create[0].fields().dump(),
              R"({"GameTypeId":1,"Stake":5.0,"Limit":5.0,"IsView":false,"TimeTypeId":2,"IsAllowChange":false,"TableTypeId":1,"UserName":"ana_server","Rules":"D|B|J|","Score":1})");
    router().createTable(1, 1, 25, 5, false, 2, false, 1, "ana_server", "D|B|J|", 1);  // above the balance
    EXPECT_TRUE(sent(0).empty());

    // A create reply does two things: it takes over the new balance, 20 to 15, and opens the game
    // at the table it names.
    socketAt(0).pushBytes(response(3, 0, Json{{"Balance", 15}, {"TableId", 4711}}));
    EXPECT_EQ(lobby->userBalance(), 15);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].first, QStringLiteral("openGame"));
    // The CID value is masked before comparing; everything else in the link must match to the
    // letter. Status tells how the table is entered: 0 after a create, 1 for a join and 3 for a
    // join while the rejoin flag is set.
    EXPECT_EQ(withoutCid(opened[0].second),
              QStringLiteral("Backgammon.html?SessionKey=0A1B2C3D-4E5F-6071-8293-A4B5C6D7E8F9&GameServerIP=10.0.0.5&"
                             "GameServerPort=4530&Status=0&UserName=ana_server&TableId=4711&Lang=en_US&CID=*"));

    clock.advance(bglobby::LobbySession::TABLE_REQUEST_TIMEOUT_MS);  // each open holds the next one off
    router().joinTable(QStringLiteral("88"));
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_TRUE(opened[1].second.contains("&Status=1&UserName=ana_server&TableId=88&"));
    lobby->rejoin(true);
    clock.advance(bglobby::LobbySession::TABLE_REQUEST_TIMEOUT_MS);
    router().joinTable(QStringLiteral("88"));
    EXPECT_TRUE(opened.at(2).second.contains("&Status=3&"));
    EXPECT_TRUE(sent(0).empty());  // joining asks the server nothing
}

TEST_F(LobbyTablesTest, ARefusedLinkOpensNothingAndShowsAnError) {
    connectAndInit();
    views->received.clear();
    // Put into the link as it stands, this id would add a second GameServerIP to the query. The
    // whole link is refused instead of being opened with a trimmed id.
    router().joinTable(QStringLiteral("5&GameServerIP=6.6.6.6"));
    EXPECT_TRUE(opened.empty());
    EXPECT_EQ(popupTexts(), QStringList{"words.unknownError"});
}

TEST_F(LobbyTablesTest, SingleServerLinksLeaveThePortOut) {
    setLaunchValues({{"MultiServerConnectionEnabled", "false"}});
    connectAndInit();
    // Joining works here before any login, because the link is built on this side without asking
    // the server.
    router().joinTable(QStringLiteral("9"));
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_FALSE(opened[0].second.contains("GameServerPort"));
}

TEST_F(LobbyTablesTest, TableEventsApplyOnlyWhileTheGamesTabIsShownInTwoServerMode) {
    connectAndInit();
    login(0);
    socketAt(0).pushBytes(response(2, 0, joinLobbyReply()));
    socketAt(0).pushBytes(event(1, Json{{"Table", {{"TableId", 500}, {"Player2", nullptr}}}}));
    ASSERT_EQ(lobby->tableRows().size(), 1u);
    // With an argument isGame sets which tab is shown; without one it reads it. While the
    // tournaments tab is up, table events leave the rows alone.
    lobby->isGame(false);
    socketAt(0).pushBytes(event(1, Json{{"Table", {{"TableId", 501}, {"Player2", nullptr}}}}));
    EXPECT_EQ(lobby->tableRows().size(), 1u);
    lobby->isGame(true);
    socketAt(0).pushBytes(event(0, Json{{"Balance", 30}, {"Rank", 4}}));
    EXPECT_EQ(lobby->userBalance(), 30);
    EXPECT_EQ(lobby->userRank(), 4);
}

// The grid shows eight rows: a page that leaves it shorter asks for the next at once, from the
// records already received, until the list is complete or the grid full.
TEST_F(LobbyTablesTest, AThinPageAsksForTheNextUntilTheGridIsFullOrTheListComplete) {
    // `taken` counts the records at the front of the page that never become rows, and `asksNext`
    // tells whether another request must follow the page.
    struct Page {
        int records;
        int taken;
        bool asksNext;
    };
    // `rows` is what the grid holds in the end, and `complete` whether the server's list counts as
    // fully read.
    struct Case {
        const char* name;
        std::vector<Page> pages;
        std::size_t rows;
        bool complete;
    };
    // In the first case 18 records with 15 taken give 3 rows, the next page adds none, and the
    // third adds 15, making 18. In the second, 2 rows are too few, then 4 records out of 15 end
    // the list at 5 rows, and nothing more is asked although the grid is not full.
    const Case cases[] = {
        {"fillsUpOverThreePages", {{18, 15, true}, {15, 15, true}, {15, 0, false}}, 18, false},
        {"endsWithAShortPage", {{18, 16, true}, {4, 1, false}}, 5, true},
        {"aFullFirstPageAsksNothingMore", {{18, 0, false}}, 18, false},
    };
    // The row count is shared by all tests. With 8 rows the first page asks for 8 + 10 = 18.
    bglobby::TableSide::setUnscrollableRows([] { return 8; });
    // Takes the row count back on every way out, also when an ASSERT leaves the test early;
    // otherwise later tests would ask for a first page of 18.
    struct Unset {
        ~Unset() { bglobby::TableSide::setUnscrollableRows({}); }
    } unset;
    for (const Case& c : cases) {
        connectAndInit();
        const std::size_t table = sockets.sockets().size() - 2;
        login(table);
        sent(table);
        socketAt(table).pushBytes(response(2, 0, joinLobbyReply()));
        auto asked = sent(table);
        // Counts records received, not rows kept. After a first page of 18 with 15 taken the grid
        // holds 3 rows, but the next request must start at 18 or it would fetch the same records
        // again.
        int index = 0;
        int id = 1;
        for (const Page& page : c.pages) {
            ASSERT_EQ(asked.size(), 1u) << c.name;
            EXPECT_EQ(asked[0].fields()["Index"], index) << c.name;
            EXPECT_EQ(asked[0].fields()["Count"], index == 0 ? 18 : 15) << c.name;
            socketAt(table).pushBytes(response(4, 0, Json{{"Tables", tables(page.records, id, page.taken)}}));
            index += page.records;
            id += page.records;
            // The follow-up request goes out while the page is being handled, so it can be read
            // without moving the clock.
            asked = sent(table);
            EXPECT_EQ(asked.size(), page.asksNext ? 1u : 0u) << c.name << " after " << index;
        }
        EXPECT_EQ(lobby->tableRows().size(), c.rows) << c.name;
        EXPECT_EQ(lobby->isAllTablesLoaded(), c.complete) << c.name;
    }
}

TEST_F(LobbyTablesTest, APageAskedUnderAnEarlierFilterIsDropped) {
    connectAndInit();
    login(0);
    // Discards the lobby request, so that the table request is the only one left after the reply.
    sent(0);
    socketAt(0).pushBytes(response(2, 0, joinLobbyReply()));
    ASSERT_EQ(sentCodes(0), std::vector<int>{4});
    // The player picks another stake before the first page came.
    bglobby::ControllerOfTables::instance().restartTableList();
    bglobby::Filter filter = lobby->selectedFilter();
    // Leaves the choice without bounds for the second limit, 50.01 to 100, while the request made
    // under the first choice is still unanswered.
    filter.isAvailble = false;
    filter.minLimit = 50.01;
    filter.maxLimit = 100;
    lobby->selectedFilter(filter);
    router().getTable(filter);
    const auto asked = sent(0);
    ASSERT_EQ(asked.size(), 1u);
    // The restart emptied the list, so the new filter begins at the first record again.
    EXPECT_EQ(asked[0].fields()["Index"], 0);
    // The old page is short: taken, it would also have marked the new list complete.
    socketAt(0).pushBytes(response(4, 0, Json{{"Tables", tables(3, 1)}}));
    // A page carries nothing that names its filter, so replies are matched to requests in the
    // order they were sent. This one belongs to the first request and is dropped.
    EXPECT_TRUE(lobby->tableRows().empty());
    EXPECT_FALSE(lobby->isAllTablesLoaded());
    socketAt(0).pushBytes(response(4, 0, Json{{"Tables", tables(10, 100)}}));
    ASSERT_EQ(lobby->tableRows().size(), 10u);
    // Id 100 proves that the rows came from the second reply, since the dropped one started at 1.
    EXPECT_EQ(lobby->tableRows().front()["TableId"], 100);
    // A refused page is its request's answer too: the next reply is the next page's.
    router().getTable(filter);
    // Two requests now wait, and the refusal and the page answer one each: 10 rows held plus 15
    // make 25.
    router().getTable(filter);
    socketAt(0).pushBytes(response(4, 2));
    socketAt(0).pushBytes(response(4, 0, Json{{"Tables", tables(15, 200)}}));
    EXPECT_EQ(lobby->tableRows().size(), 25u);
}

TEST_F(LobbyTablesTest, OneCreateOrOpenAtATimeUntilItsAnswerOrTheTimeOut) {
    connectAndInit();
    login(0);
    socketAt(0).pushBytes(response(2, 0, joinLobbyReply()));
    sent(0);
    views->received.clear();
    // The stake of 5 stays within the balance of 20, so a create that sends nothing can only have
    // been held back by an earlier one.
    auto create = [] { router().createTable(1, 1, 5, 5, false, 2, false, 1, "ana_server", "D|B|J|", 1); };

    create();
    create();  // a second tap
    EXPECT_EQ(sentCodes(0), std::vector<int>{3});
    router().joinTable(QStringLiteral("88"));  // and a Play tap meanwhile
    EXPECT_TRUE(opened.empty());
    socketAt(0).pushBytes(response(3, 2));  // refused: the next may go
    create();
    EXPECT_EQ(sentCodes(0), std::vector<int>{3});
    // Without the time-out a lost answer would block creating and joining for the rest of the
    // session.
    clock.advance(bglobby::LobbySession::TABLE_REQUEST_TIMEOUT_MS);  // never answered
    create();
    EXPECT_EQ(sentCodes(0), std::vector<int>{3});

    // The answer ends the create, but the game it opens starts a hold of its own, so a join right
    // afterwards is ignored.
    socketAt(0).pushBytes(response(3, 0, Json{{"TableId", 4711}}));
    ASSERT_EQ(opened.size(), 1u);
    router().joinTable(QStringLiteral("88"));
    EXPECT_EQ(opened.size(), 1u);
    clock.advance(bglobby::LobbySession::TABLE_REQUEST_TIMEOUT_MS);
    router().joinTable(QStringLiteral("88"));
    router().joinTable(QStringLiteral("89"));  // two quick taps on two rows
    ASSERT_EQ(opened.size(), 2u);
    // Of two quick taps the first wins; the second is dropped and does not wait for its turn.
    EXPECT_TRUE(opened[1].second.contains("&TableId=88&"));
    // A new connect starts free.
    connectAndInit();
    // The clock has not moved since table 88 was opened, so only the new connect can have ended
    // the hold.
    router().joinTable(QStringLiteral("90"));
    EXPECT_EQ(opened.size(), 3u);
}

TEST_F(LobbyTablesTest, CreatingAboveTheBalanceSendsNothingAndSaysSo) {
    connectAndInit();
    login(0);
    socketAt(0).pushBytes(response(2, 0, joinLobbyReply()));
    sent(0);
    views->received.clear();
    router().createTable(1, 1, 25, 5, false, 2, false, 1, "ana_server", "D|B|J|", 1);
    EXPECT_TRUE(sent(0).empty());
    // A refusal decided on this side keeps the same timing as one from the server: shown at 500
    // ms, closed at 3000 ms.
    clock.advance(500);
    EXPECT_EQ(popupTexts(), QStringList{"words.insuficientBalance"});
    clock.advance(2500);
    EXPECT_EQ(popupTexts(), (QStringList{"words.insuficientBalance", "close"}));
}

TEST_F(LobbyTablesTest, ALinkWithoutATableIsRefused) {
    // Each `act` reaches the link by another route: a create reply, a tournament event, or a
    // direct call with an empty or blank id. All must end in the same refusal.
    struct Case {
        const char* name;
        std::function<void()> act;
    };
    const Case cases[] = {
        {"aCreateReplyWithoutTableId", [this] { socketAt(0).pushBytes(response(3, 0, Json{{"Balance", 15}})); }},
        {"aTournamentGameEventWithoutTableId",
         [this] { socketAt(1).pushBytes(event(43, Json{{"TournamentId", 7}})); }},
        {"aRejoinWithoutATable", [] { router().openTournamentGame(QString()); }},
        {"aPlayWithoutATable", [] { router().joinTable(QStringLiteral(" ")); }},
    };
    // Both links are needed: one case arrives over the tournament socket, and the reports checked
    // below leave through the table socket.
    connectAndInit();
    login(0);
    login(1);
    socketAt(0).pushBytes(response(2, 0, joinLobbyReply()));
    sent(0);
    for (const Case& c : cases) {
        views->received.clear();
        // A capture per round makes each case produce its own trace line; one shared capture would
        // let the first case satisfy the rest.
        platform::TraceCapture trace;
        c.act();
        EXPECT_TRUE(opened.empty()) << c.name;
        EXPECT_EQ(popupTexts(), QStringList{"words.unknownError"}) << c.name;
        EXPECT_TRUE(trace.contains("no \"TableId\"")) << c.name;
        // Sent to the remote diagnostics over the table session.
        bool reported = false;
        // Reading the requests also removes this round's report, so it cannot count for the next
        // case. Requests with other codes are passed over.
        for (const auto& request : sent(0)) {
            if (request.code != 21) continue;
            reported = QString::fromStdString(request.record["parameters"].value("64", std::string()))
                           .contains("launch link was refused");
        }
        EXPECT_TRUE(reported) << c.name;
    }
}

TEST_F(LobbyLoginTest, TheJoinLobbyReplyGivesTheStakeBoundsAndTheCreationState) {
    // Listens for this one notification apart from the views, so popups and list updates do not
    // disturb the count.
    auto creation = testing_support::NotificationRecorder::listen(
        {bglobby::Notifications::UPDATE_TABLE_CREATION_STATE}, QStringLiteral("creation"));
    for (const bool enabled : {true, false}) {
        connectAndInit();
        const std::size_t table = sockets.sockets().size() - 2;
        login(table);
        Json reply = joinLobbyReply();
        reply["CreateTableEnabled"] = enabled;
        // Drops whatever connecting announced; the single notification must come from the reply.
        creation->received.clear();
        socketAt(table).pushBytes(response(2, 0, reply));
        ASSERT_EQ(creation->names().size(), 1) << enabled;
        EXPECT_EQ(creation->body<bool>(0), !enabled) << "true while creating is disabled";
        const auto& radios = lobby->filterLimits();
        // The choice without bounds is at index 0, so the limits start at 1. The second round must
        // find three again, which shows that a reply replaces the choices and does not add to
        // them.
        ASSERT_EQ(radios.size(), 3u);
        EXPECT_DOUBLE_EQ(radios[1].minLimit, 5.01);
        EXPECT_DOUBLE_EQ(radios[1].maxLimit, 50);
        EXPECT_DOUBLE_EQ(radios[2].minLimit, 50.01);
        EXPECT_DOUBLE_EQ(radios[2].maxLimit, 100);
    }
}

// A field missing from the event keeps its value and is not read as zero. Balance and rank go from
// 20 and 3 to 30 and 3, then to 30 and 5.
TEST_F(LobbyTablesTest, ABalanceEventKeepsWhatItDoesNotCarry) {
    connectAndInit();
    login(0);
    socketAt(0).pushBytes(response(2, 0, joinLobbyReply()));
    ASSERT_EQ(lobby->userRank(), 3);
    socketAt(0).pushBytes(event(0, Json{{"Balance", 30}}));
    EXPECT_EQ(lobby->userBalance(), 30);
    EXPECT_EQ(lobby->userRank(), 3);
    socketAt(0).pushBytes(event(0, Json{{"Rank", 5}}));
    EXPECT_EQ(lobby->userBalance(), 30);
    EXPECT_EQ(lobby->userRank(), 5);
}

}  // namespace
