/*
 * Switches between window types and checks that the old link is dropped, that the right servers
 * are contacted and that the new login leads to the requests of the new type. Each switch goes
 * through WindowManager, which updates the session and raises isViewChange; the reply to the new
 * login lowers it again. Sockets stay in the harness list after they close, so the list size taken
 * before a switch is the index of the first new one. The launch link tests replace the external
 * event handler and inspect the links it receives.
 */
#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "games/bura/game/GameManager/WindowManager.h"
#include "games/bura/support/BuraHarness.h"

namespace bura::testing {
namespace {

// The two servers have different hosts so that a socket's connect request shows which one it was
// meant for. Both must match the addresses the harness gives the session.
constexpr const char* kGameHost = "127.0.0.1";
constexpr const char* kTournamentHost = "127.0.0.2";

// A table window logged in on the game link; each case switches and follows the new window
// type's links through login to their first requests.
class WindowSwitchTest : public ::testing::Test {
protected:
    void startAtTable() {
        h.connectAll();
        h.sent();
        h.reply(1, 0);
        h.sent();
        // Lowering the flag and clearing the log means that what a test sees afterwards comes from
        // its own switch.
        h.game()->isViewChange = false;
        h.views.log->clear();
    }
    // The sockets opened since `from`, by host.
    std::set<QString> freshHosts(std::size_t from) {
        std::set<QString> hosts;
        const auto& all = h.sockets.sockets();
        // back() needs at least one connect request, so a socket must have started connecting
        // before it is looked at. The set merges sockets that go to the same host.
        for (std::size_t i = from; i < all.size(); ++i) hosts.insert(all[i]->connectRequests().back().host);
        return hosts;
    }

    BuraHarness h;
};

TEST_F(WindowSwitchTest, EachSwitchDropsTheLinksAndLogsInWithItsWindowType) {
    // This record is declared before the table because a lambda there captures it by reference and
    // passes its address; it must outlive the loop.
    const Json tournamentStart = Json{{"tableID", "12"}};
    const struct Case {
        const char* name;
        std::function<void()> doSwitch;
        int windowType;
        // A switch that names no table keeps the session's "63". A table given as a number ends up
        // as text: 88 becomes "88".
        const char* tableId;
        std::set<QString> hosts;
        std::vector<int> requests;  // after login, on the first fresh link
    } cases[] = {
        {"gotoLobby", [] { WindowManager::gotoLobby(); }, Config::LOBBY, "63", {kGameHost, kTournamentHost}, {15}},
        {"closeWindow", [] { WindowManager::closeWindow(); }, Config::LOBBY, "63", {kGameHost, kTournamentHost}, {15}},
        {"joinTable", [] { WindowManager::joinTable(); }, Config::GAME, "63", {kGameHost}, {23}},
        {"createTableInstance", [] { WindowManager::createTableInstance(Json{{"tableID", 88}}); }, Config::GAME, "88",
         {kGameHost}, {23}},
        {"showTournamentInfo", [] { WindowManager::showTournamentInfo(QStringLiteral("7")); },
         Config::TOURNAMENT_WINDOW, "7", {kTournamentHost}, {41, 57, 58}},
        {"joinTournament with a record", [&] { WindowManager::joinTournament(&tournamentStart); }, Config::TOURNAMENT,
         "12", {kTournamentHost}, {52}},
        {"joinTournament without one", [] { WindowManager::joinTournament(); }, Config::TOURNAMENT, "63",
         {kTournamentHost}, {52}},
        {"reJoinTable3", [] { WindowManager::reJoinTable3(); }, Config::TOURNAMENT_REJOIN, "63", {kTournamentHost},
         {27}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BuraHarness local;
        local.connectAll();
        local.sent();
        local.reply(1, 0);
        local.sent();
        local.game()->isViewChange = false;
        local.views.log->clear();
        // The reference is taken before the switch, because afterwards the harness also holds the
        // new sockets and the test still has to see this one closed.
        testing_support::FakeSocket& old = local.link();
        const std::size_t before = local.sockets.sockets().size();

        c.doSwitch();
        EXPECT_TRUE(local.game()->isViewChange);
        EXPECT_FALSE(old.isConnected());
        EXPECT_EQ(local.session()->windowType, c.windowType);
        EXPECT_EQ(local.session()->tableID, c.tableId);
        EXPECT_TRUE(local.views.log->calls.contains("table.resetView"));
        EXPECT_TRUE(local.views.log->calls.contains("box.hide"));

        std::set<QString> hosts;
        const auto& all = local.sockets.sockets();
        // The hosts are collected here again because freshHosts reads the fixture's harness, while
        // each case has its own.
        for (std::size_t i = before; i < all.size(); ++i) hosts.insert(all[i]->connectRequests().back().host);
        EXPECT_EQ(hosts, c.hosts);

        local.bringUp();
        const int first = static_cast<int>(before);
        EXPECT_EQ(local.sentCodes(first), std::vector<int>{1});
        // For the lobby, the first fresh link is the tournament one. Its login alone lowers the
        // flag, with the game link's login still unanswered.
        local.reply(1, 0, Json::object(), first);
        EXPECT_FALSE(local.game()->isViewChange);  // the new window type's login ends the switch
        EXPECT_EQ(local.sentCodes(first), c.requests);
    }
}

TEST_F(WindowSwitchTest, TheLobbySwitchShowsTheLobbyPageAndTheLoadingScreenBeforeTheLinksDrop) {
    startAtTable();
    testing_support::FakeSocket& old = h.link();
    h.views.log->clear();
    WindowManager::gotoLobby();
    const QStringList& calls = h.views.log->calls;
    const auto page = calls.indexOf("lobby.page");
    const auto loading = calls.indexOf("loading.shown");
    // indexOf gives -1 for an entry that is absent, so this proves the page call exists, and the
    // next comparison then proves that the loading screen came after it.
    EXPECT_GE(page, 0);
    EXPECT_GT(loading, page);
    EXPECT_TRUE(h.views.loading->portrait);
    EXPECT_FALSE(old.isConnected());
}

TEST_F(WindowSwitchTest, ASecondSwitchBeforeTheFirstEndsConnectsWithTheNewerWindowType) {
    startAtTable();
    WindowManager::joinTable();
    // Taken after the first switch, so the socket opened for joinTable is not counted and only the
    // tournament host may remain.
    const std::size_t before = h.sockets.sockets().size();
    WindowManager::showTournamentInfo(QStringLiteral("5"));
    EXPECT_EQ(h.session()->windowType, Config::TOURNAMENT_WINDOW);
    EXPECT_EQ(freshHosts(before), std::set<QString>{kTournamentHost});
    h.clock.advance(60'000);  // nothing waits on a timer
    EXPECT_EQ(h.session()->windowType, Config::TOURNAMENT_WINDOW);
}

// The launch links go to the launcher as module events; a value that could add or end a pair
// refuses the link.
class LaunchLinkTest : public WindowSwitchTest {
protected:
    LaunchLinkTest() {
        Config::ROOT = QStringLiteral("https://cards.example/");
        Config::LANGUAGE = QStringLiteral("ka_GE");
        // The handler is global to WindowManager and captures this fixture, so it must not outlive
        // it.
        WindowManager::externalEvent() = [this](const QString& name, const QString& link) {
            raised << name + u' ' + link;
        };
    }
    // Clearing the handler here keeps a later test from calling into a destroyed fixture.
    ~LaunchLinkTest() override { WindowManager::externalEvent() = {}; }
    QStringList raised;
};

TEST_F(LaunchLinkTest, EachLinkNamesItsWindowTypeAndTable) {
    const struct {
        std::function<void()> open;
        const char* event;
        const char* windowType;
        const char* tableId;
        bool hidesBox;
    } cases[] = {
        {[] { WindowManager::openTournamentInfo(QStringLiteral("41")); }, "tournamentInfo", "5", "41", true},
        {[] { WindowManager::reJoinTable2(QStringLiteral("63")); }, "rejoinTable", "2", "63", true},
        {[] { WindowManager::createHistoryInstance(); }, "openHistory", "3", "0", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.event);
        raised.clear();
        h.views.log->clear();
        c.open();
        ASSERT_EQ(raised.size(), 1);
        // Passing the four values in one arg call fills them in together, so a percent sign inside
        // a value is not taken for a placeholder. The prefix stops at CID= because what follows is
        // new for each link.
        const QString prefix = QStringLiteral("%1 https://cards.example/game.html?SessionKey=%2&UserName=ann&windowType=%3"
                                              "&language=ka_GE&TableId=%4&CID=")
                                   .arg(QLatin1String(c.event), kDashedKey, QLatin1String(c.windowType),
                                        QLatin1String(c.tableId));
        EXPECT_TRUE(raised[0].startsWith(prefix)) << raised[0].toStdString();
        EXPECT_GT(raised[0].size(), prefix.size());  // a fresh CID
        // Opening the history leaves the message box alone, while the other two links close it.
        EXPECT_EQ(h.views.log->calls.contains("box.hide"), c.hidesBox);
    }
}

TEST_F(LaunchLinkTest, AValueThatCouldBreakTheQueryRefusesTheLink) {
    // Each value would change how the query is read: the first would add a second windowType, and
    // "#" would start a fragment. The link is refused outright rather than escaped, so no event is
    // raised.
    for (const char* table : {"41&windowType=0", "41=1", "41?x", "41#x", "41\n", "41\x01"}) {
        raised.clear();
        WindowManager::openTournamentInfo(QString::fromLatin1(table));
        EXPECT_TRUE(raised.isEmpty()) << table;
    }
    // The user name falls under the same rule as the table. It is changed last, so the refusals in
    // the loop above can only come from the table value.
    h.session()->userName = QStringLiteral("ann&GameServerIP=evil");
    WindowManager::createHistoryInstance();
    EXPECT_TRUE(raised.isEmpty());
}

}  // namespace
}  // namespace bura::testing
