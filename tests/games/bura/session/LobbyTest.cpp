/*
 * Drives the lobby through a test harness that stands in for the server links and the views. A
 * test goes in by one of three ways: a server reply or event on a link, a notification sent
 * through the facade, or a direct call to a manager. It then checks the requests that went out,
 * the lobby proxy's and session's state, and what the views recorded. Reading a link's requests
 * uses them up, so the order of reads matters: a leftover request would show up in the next check.
 * Tables and play run over the game link, tournaments over the tournament link.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "games/bura/game/GameManager/LobbyManager.h"
#include "games/bura/game/GameManager/WindowManager.h"
#include "games/bura/game/model/LobbyProxy.h"
#include "games/bura/game/notify.h"
#include "games/bura/support/BuraHarness.h"
#include "platform/Trace.h"

namespace bura::testing {
namespace {

// In the lobby window the tournament link opens first (socket 0), the game link second.
constexpr int kTournamentLink = 0;
constexpr int kGameLink = 1;

// An empty second name means the seat is free. The grid tests rely on this: a row with a second
// player, or with closed set, must not stay listed.
Json tableRow(int id, const char* second = "", bool closed = false) {
    return Json{{"RowInfo", {{"TableId", id}, {"Status", closed}}},
                {"Player1", {{"UserName", "owner"}}},
                {"Player2", {{"UserName", second}}},
                {"Score", {{"Text", "5"}}},
                {"Bet", {{"Text", "2.5"}}}};
}

// The state decides whether the row is listed: the grid test keeps states 2, 4 and 5 and drops 6
// and 7.
Json tournamentRow(int id, int state, const char* name = "cup") {
    return Json{{"TournamentId", id}, {"Name", name}, {"State", state}};
}

// The lobby window logged in on both links, the join-lobby requests read.
class LobbyTest : public ::testing::Test {
protected:
    // The window type is set before connecting because the order of the links depends on it. Both
    // logins are then answered, and the requests they cause are read away along with the view log,
    // so a test sees only what it triggers itself.
    LobbyTest() {
        h.session()->windowType = Config::LOBBY;
        h.connectAll();
        h.reply(1, 0, Json::object(), kTournamentLink);
        h.reply(1, 0, Json::object(), kGameLink);
        h.sent(kTournamentLink);
        h.sent(kGameLink);
        h.views.log->clear();
    }
    static std::shared_ptr<LobbyProxy> lobby() { return Access::lobbyProxy(); }
    // The balance has a third decimal on purpose: 12.349 cut to hundredths is 12.34, while
    // rounding would give 12.35.
    static Json joinLobbyReply() {
        return Json{{"9", 12.349},  // balance
                    {"7", ""},      // userName
                    {"83", 1},      // currentCurrency
                    {"82", Json::parse(R"([{"CurrencyId": 1, "MinBet": 0.5, "MaxBet": 40}])")},
                    {"128", Json::array({4, 9})}};
    }
    // The one request of the code on a link since the last read.
    Sent only(int code, int index) {
        // Reads the whole link, so requests with other codes are lost to later checks. If several
        // match, the last one is returned; tests that care about the count compare sentCodes
        // instead.
        std::optional<Sent> found;
        for (const Sent& s : h.sent(index))
            if (s.code == code) found = s;
        // An ASSERT cannot be used in a function that returns a value, so a miss is recorded here
        // and an empty Sent is returned instead of reading an empty optional.
        EXPECT_TRUE(found) << "no request " << code << " on link " << index;
        return found.value_or(Sent{});
    }
    // The body travels as std::any, which keeps the exact type given. That is why the tests pass
    // Json or a QString and not a bare string literal, which would arrive as a const char pointer.
    void send(const QString& name, std::any body) {
        platform::Facade::getInstance().sendNotification(name, std::move(body));
    }

    BuraHarness h;
};

TEST_F(LobbyTest, JoinLobbyStoresTheFactsSendsBothFiltersAndShowsTheLobby) {
    h.reply(15, 0, joinLobbyReply(), kGameLink);
    EXPECT_DOUBLE_EQ(h.game()->ballance, 12.34);
    EXPECT_EQ(h.session()->userName, "ann");  // an empty name keeps the stored one
    EXPECT_EQ(h.game()->currency, 1);
    EXPECT_EQ(lobby()->regTournaments, (QList<int>{4, 9}));
    EXPECT_EQ(h.views.lobby->limits, (StakeLimits{0.5, 40}));

    const Sent filter = only(22, kGameLink);
    EXPECT_EQ(filter.fields["26"], 1);
    EXPECT_EQ(filter.fields["49"], Json::array({-1, -1, -1, -1, -1}));
    EXPECT_EQ(filter.fields["86"], 10);
    EXPECT_EQ(filter.fields["87"], 0);
    EXPECT_EQ(filter.fields["48"], -1);
    const Sent tournaments = only(48, kTournamentLink);
    EXPECT_EQ(tournaments.fields["127"], 1);  // "all2"
    EXPECT_EQ(h.views.lobby->tournamentTab, 0);
    EXPECT_EQ(h.views.log->last("lobby."), "lobby.shown");
    EXPECT_EQ(h.views.lobby->balanceTab, "12.34");
}

TEST_F(LobbyTest, ABalanceBelowTheSmallestStakeShowsTheStake) {
    Json reply = joinLobbyReply();
    reply["9"] = 0;
    h.reply(15, 0, reply, kGameLink);
    // The balance of 0 lies under the currency's MinBet of 0.5, so the tab shows that stake with
    // two decimals.
    EXPECT_EQ(h.views.lobby->balanceTab, "0.50");
    EXPECT_EQ(h.sentCodes(kGameLink), std::vector<int>{22});  // still asks for the tables
}

// The page around the app is asked for a deposit at no money; the lobby opens either way.
TEST_F(LobbyTest, ABalanceOfNothingRaisesTheDepositRequestOnTheStage) {
    QStringList raised;
    WindowManager::stageEvent() = [&](const QString& type) { raised << type; };
    // The limit lies at one hundredth: 0.001 cut to hundredths is nothing and asks for a deposit,
    // while 0.01 is the smallest balance here that does not.
    const std::pair<double, bool> balances[] = {
        {0, true}, {-3, true}, {0.001, true}, {0.01, false}, {12.34, false}};
    for (const auto& [balance, asks] : balances) {
        SCOPED_TRACE(balance);
        raised.clear();
        Json reply = joinLobbyReply();
        reply["9"] = balance;
        h.reply(15, 0, reply, kGameLink);
        EXPECT_EQ(raised, asks ? QStringList{"REQUEST_BALLANCE"} : QStringList{});
        // The exact lists also show that each pass sends one request per link, since the previous
        // pass's requests have been read.
        EXPECT_EQ(h.sentCodes(kGameLink), std::vector<int>{22});
        EXPECT_EQ(h.sentCodes(kTournamentLink), std::vector<int>{48});
    }
    // The handler is shared by the whole program and holds a reference to the local list, so it
    // must be removed before that list goes out of scope.
    WindowManager::stageEvent() = {};
}

TEST_F(LobbyTest, EveryTableRequestAsksForTheChosenModeTabsGame) {
    EXPECT_EQ(lobby()->gameType, 1);
    send(notify::FILTER_UPDATE, Json{{"index", -1}});
    EXPECT_EQ(only(22, kGameLink).fields["26"], 1);
    // Tab index 1 stands for game type 2; the requests carry the type, not the index.
    LobbyManager::chooseMode(1);
    send(notify::FILTER_UPDATE, Json{{"index", -1}});
    EXPECT_EQ(only(22, kGameLink).fields["26"], 2);
    // A return to the lobby: the default filter keeps the five-card tab's game.
    h.reply(15, 0, joinLobbyReply(), kGameLink);
    EXPECT_EQ(only(22, kGameLink).fields["26"], 2);
    LobbyManager::chooseMode(7);  // no such tab
    EXPECT_EQ(lobby()->gameType, 2);
}

TEST_F(LobbyTest, TournamentTabsSendTheirFiltersByTheirLabels) {
    // Each tab sets one member and leaves the other four at -1. Tab 3 is the one whose value is 2,
    // so the value cannot be assumed to be 1.
    const struct {
        int tab;
        const char* key;  // the member set for the filter
        int value;
    } cases[] = {{0, "127", 1}, {1, "117", 1}, {2, "118", 1}, {3, "119", 2}, {4, "123", 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tab);
        LobbyManager::selectTournamentFilter(c.tab);
        const Sent s = only(48, kTournamentLink);
        EXPECT_EQ(s.fields[c.key], c.value);
        for (const char* other : {"117", "118", "119", "123", "127"}) {
            // One side must be a std::string, or the comparison would be between pointers and not
            // between texts.
            if (std::string(other) != c.key) {
                EXPECT_EQ(s.fields[other], -1) << other;
            }
        }
    }
    LobbyManager::selectTournamentFilter(5);
    EXPECT_TRUE(h.sent(kTournamentLink).empty());
}

TEST_F(LobbyTest, AmountsGoOutInWholeHundredths) {
    // In binary floating point 0.29 * 100 is just under 29 and 1.15 * 100 just under 115, so plain
    // truncation would send 28 and 114. The amount -1 passes through unscaled, not as -100, and a
    // NaN becomes -1 too.
    const struct {
        double amount;
        std::int64_t hundredths;
    } cases[] = {{2.5, 250},
                 {0.29, 29},
                 {1.15, 115},
                 {0.07, 7},
                 {-1, -1},
                 {0, 0},
                 {std::numeric_limits<double>::quiet_NaN(), -1}};
    for (const auto& c : cases) EXPECT_EQ(LobbyManager::hundredths(c.amount), c.hundredths) << c.amount;

    send(notify::FILTER_UPDATE,
         Json{{"free", 0.29}, {"maxBet", 1.15}, {"minBet", -1}, {"index", 20}, {"itemCount", 20}});
    const Sent filter = only(22, kGameLink);
    EXPECT_EQ(filter.fields["48"], 29);
    EXPECT_EQ(filter.fields["14"], 115);
    EXPECT_EQ(filter.fields["15"], -1);
    EXPECT_EQ(filter.fields["86"], 20);
    EXPECT_EQ(filter.fields["87"], 20);

    send(notify::NEW_TABLE, Json{{"gameType", 2},
                                 {"royalBura", true},
                                 {"scores", 7},
                                 {"threeOfAKind", false},
                                 {"minBet", 0.29},
                                 {"time", 30}});
    const Sent create = only(16, kGameLink);
    // The whole object is compared, so an extra or missing member fails as well. Flags go out as 1
    // or 0, and the stake of 0.29 as 29.
    EXPECT_EQ(create.fields,
              (Json{{"26", 2}, {"44", 1}, {"27", 1}, {"49", 7}, {"47", 0}, {"15", 29}, {"13", 30}}));

    // A stake that is no amount sends no table.
    platform::TraceCapture trace;
    send(notify::NEW_TABLE, Json{{"gameType", 1}, {"minBet", "lots"}});
    EXPECT_TRUE(h.sent(kGameLink).empty());
    EXPECT_TRUE(trace.contains("stake"));
}

TEST_F(LobbyTest, TheTablesGridHoldsEachOpenTableOnce) {
    h.reply(22, 0, Json{{"30", Json::array({tableRow(1), tableRow(2, "bob"), tableRow(3)})}}, kGameLink);
    EXPECT_EQ(h.views.lobby->tables, "1,3");  // a taken seat is never listed

    // A listed table again replaces its row; a closed one leaves; a new one joins the end.
    Json changed = tableRow(3);
    changed["Bet"]["Text"] = "9";
    h.event(17, Json{{"29", changed}}, kGameLink);
    EXPECT_EQ(h.views.lobby->tables, "1,3");
    // The changed row keeps its place at index 1, so an update does not reorder the grid.
    EXPECT_EQ(lobby()->tables.rows()[1]["Bet"]["Text"], "9");
    h.event(17, Json{{"29", tableRow(4)}}, kGameLink);
    h.event(17, Json{{"29", tableRow(1, "", true)}}, kGameLink);
    // Starting from 1,3 the new table 4 goes to the end, giving 1,3,4, and closing table 1 leaves
    // 3,4.
    EXPECT_EQ(h.views.lobby->tables, "3,4");
    const int draws = h.views.lobby->tableDraws;
    h.event(17, Json::object(), kGameLink);  // no row: nothing changes
    EXPECT_EQ(h.views.lobby->tableDraws, draws);

    // Updates in list order: taken, changed, unknown (not added).
    h.event(32, Json{{"29", Json::array({tableRow(3, "bob"), tableRow(4), tableRow(8)})}}, kGameLink);
    EXPECT_EQ(h.views.lobby->tables, "4");

    // A later page extends the grid; a first page replaces it; a missing list clears a first page.
    send(notify::FILTER_UPDATE, Json{{"index", 1}});
    // The index of the last filter request decides how the reply is used. After index 1 the rows
    // are added to the grid, and table 4, already listed, is not added twice.
    h.reply(22, 0, Json{{"30", Json::array({tableRow(5), tableRow(4)})}}, kGameLink);
    EXPECT_EQ(h.views.lobby->tables, "4,5");
    send(notify::FILTER_UPDATE, Json{{"index", -1}});
    h.reply(22, 0, Json::object(), kGameLink);
    EXPECT_EQ(h.views.lobby->tables, "");
}

TEST_F(LobbyTest, TheTournamentsGridHoldsEachTournamentOnceAndDropsCancelledOnes) {
    h.reply(48, 0, Json{{"95", Json::array({tournamentRow(1, 2), tournamentRow(2, 6), tournamentRow(3, 4)})}},
            kTournamentLink);
    EXPECT_EQ(h.views.lobby->tournaments, "1,3");
    h.event(38, Json{{"95", tournamentRow(3, 5, "renamed")}}, kTournamentLink);
    EXPECT_EQ(h.views.lobby->tournaments, "1,3");
    EXPECT_EQ(lobby()->tournaments.rows()[1]["Name"], "renamed");
    h.event(39, Json{{"95", tournamentRow(1, 7)}}, kTournamentLink);
    EXPECT_EQ(h.views.lobby->tournaments, "3");
    h.event(39, Json::object(), kTournamentLink);  // no record: the grid stays
    EXPECT_EQ(h.views.lobby->tournaments, "3");
    // A list of the wrong type counts as an empty one and clears the grid, unlike the single event
    // above, which changes nothing without a record.
    h.reply(48, 0, Json{{"95", "oops"}}, kTournamentLink);
    EXPECT_EQ(h.views.lobby->tournaments, "");
}

TEST_F(LobbyTest, JoiningATableWaitsForTheOwner) {
    send(notify::JOIN_TO_TABLE, QStringLiteral("17"));
    EXPECT_EQ(only(2, kGameLink).fields, (Json{{"31", 17}}));
    EXPECT_EQ(h.session()->tableID, "17");

    h.reply(2, 0, Json{{"15", 2.5}}, kGameLink);
    EXPECT_EQ(h.views.log->last("loading."), "loading.shown");
    EXPECT_TRUE(h.views.loading->portrait);
    EXPECT_EQ(h.views.log->last("box."), "box.joinPending");

    h.event(18, Json::object(), kGameLink);  // the owner refused
    EXPECT_EQ(h.views.log->last("lobby."), "lobby.shown");
    EXPECT_EQ(h.views.log->last("box."), "box.hide");

    h.event(19, Json::object(), kGameLink);  // the owner agreed: the table window for table 17
    EXPECT_EQ(h.session()->windowType, Config::GAME);
    // This event names no table, so the id stored when asking is used; the refusal before it left
    // that id in place.
    EXPECT_EQ(h.session()->tableID, "17");
}

// Quick taps on two rows: one ask until its reply, and the owner's yes opens the table it names.
TEST_F(LobbyTest, OneJoinAskAtATimeAndTheOwnersYesOpensItsOwnTable) {
    send(notify::JOIN_TO_TABLE, QStringLiteral("17"));
    send(notify::JOIN_TO_TABLE, QStringLiteral("18"));
    EXPECT_EQ(h.sentCodes(kGameLink), std::vector<int>{2});
    // The second tap is dropped before it touches the session, so the stored id still belongs to
    // the ask under way.
    EXPECT_EQ(h.session()->tableID, "17");
    // Here 54 is the result of the reply, not the request code 54 that takes an ask back. Any
    // later ask depends on this reply having ended the wait.
    h.reply(2, 54, Json::object(), kGameLink);  // refused: another ask may go
    send(notify::JOIN_TO_TABLE, QStringLiteral("18"));
    EXPECT_EQ(only(2, kGameLink).fields, (Json{{"31", 18}}));
    h.reply(2, 0, Json::object(), kGameLink);

    // The session's id is made to differ from the event's, so the final 17 can only come from the
    // event.
    h.session()->tableID = QStringLiteral("18");
    h.event(19, Json{{"31", 17}}, kGameLink);
    EXPECT_EQ(h.session()->windowType, Config::GAME);
    EXPECT_EQ(h.session()->tableID, "17");
}

// A lost link answers nothing: the next tap asks again.
TEST_F(LobbyTest, ALostLinkEndsTheWaitForAJoinReply) {
    send(notify::JOIN_TO_TABLE, QStringLiteral("17"));
    // The first ask is read away here, so the count at the end covers only the tap after the
    // reconnect.
    h.sent(kGameLink);
    h.link(kGameLink).peerClose();
    h.clock.advance(1000);
    h.bringUp();
    // The reconnect opens a new socket at the end of the list, so its index is known only after
    // the link is up again. It needs its own login reply before the tap.
    const int fresh = static_cast<int>(h.sockets.sockets().size()) - 1;
    h.reply(1, 0, Json::object(), fresh);
    h.sent(fresh);
    send(notify::JOIN_TO_TABLE, QStringLiteral("17"));
    std::vector<int> codes = h.sentCodes(fresh);
    // The old links are searched too, so an ask sent twice or on the wrong socket would change the
    // count.
    for (const int link : {kTournamentLink, kGameLink})
        for (const int code : h.sentCodes(link)) codes.push_back(code);
    EXPECT_EQ(std::count(codes.begin(), codes.end(), 2), 1);
}

TEST_F(LobbyTest, LeavingTheJoinPendingFormTakesTheAskBack) {
    send(notify::JOIN_TO_TABLE, QStringLiteral("17"));
    h.reply(2, 0, Json{{"15", 2.5}}, kGameLink);
    ASSERT_EQ(h.views.log->last("box."), "box.joinPending");
    h.sent(kGameLink);
    // Going back to the lobby while the owner's answer is pending sends a cancel for the table
    // asked for.
    WindowManager::gotoLobby();
    const Sent cancel = only(54, kGameLink);
    EXPECT_EQ(cancel.fields, (Json{{"31", 17}}));
}

TEST_F(LobbyTest, ATableIdThatIsNoNumberJoinsNothing) {
    // The first id begins with digits, so it shows that the whole text must be a number; reading
    // just the leading 17 would join a table.
    for (const char* id : {"17&x=1", "", "abc"}) {
        send(notify::JOIN_TO_TABLE, QString::fromLatin1(id));
        EXPECT_TRUE(h.sent(kGameLink).empty()) << id;
    }
    // This is the id the session held before the test, so a rejected id does not overwrite it.
    EXPECT_EQ(h.session()->tableID, "63");
}

TEST_F(LobbyTest, ACreatedTableOpensInTheTableWindow) {
    platform::TraceCapture trace;
    h.reply(16, 0, Json::object(), kGameLink);  // no table id: the lobby stays
    EXPECT_EQ(h.session()->windowType, Config::LOBBY);
    EXPECT_TRUE(trace.contains("without a table id"));

    h.reply(16, 0, Json{{"31", 88}}, kGameLink);
    // Creating a table leaves the loading view out of portrait, whereas a pending join sets it.
    EXPECT_FALSE(h.views.loading->portrait);
    EXPECT_EQ(h.session()->windowType, Config::GAME);
    EXPECT_EQ(h.session()->tableID, "88");
}

TEST_F(LobbyTest, RegistrationsAndAccountEvents) {
    const auto reg = [&](bool on, int id) { h.event(49, Json{{"28", on}, {"88", id}}, kTournamentLink); };
    lobby()->regTournaments.clear();
    reg(true, 5);
    reg(true, 5);
    reg(true, 6);
    // A repeated registration is stored again, not merged. One removal then takes out both entries
    // of 5, leaving only 6.
    EXPECT_EQ(lobby()->regTournaments, (QList<int>{5, 5, 6}));
    reg(false, 5);
    EXPECT_EQ(lobby()->regTournaments, (QList<int>{6}));

    h.event(33, Json{{"9", 7.019}}, kGameLink);
    // An account event cuts the balance just as the join reply does: 7.019 becomes 7.01, not 7.02.
    EXPECT_DOUBLE_EQ(h.game()->ballance, 7.01);
}

}  // namespace
}  // namespace bura::testing
