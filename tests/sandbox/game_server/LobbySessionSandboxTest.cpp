// The lobby module's own sessions against the sandbox's lobby and tournament servers, in both
// connection modes: the logins, the join, the table list's page sizes and stake filter, the
// launch links of a created and a joined table and of a tournament game, the tournament
// details, info and registration, and the live table and tournament events.
#include <gtest/gtest.h>

#include <QRegularExpression>

#include "TableClient.h"
#include "backgammon/TournamentService.h"
#include "games/backgammon_lobby/connection/ModuleEvents.h"
#include "games/backgammon_lobby/connection/ServerCommunication.h"
#include "games/backgammon_lobby/connection/TableSide.h"
#include "games/backgammon_lobby/controller/ControllerOfTables.h"
#include "games/backgammon_lobby/controller/RowBodies.h"
#include "games/backgammon_lobby/enums/Notifications.h"
#include "games/backgammon_lobby/model/Config.h"
#include "games/backgammon_lobby/model/Filter.h"
#include "games/backgammon_lobby/model/ModelOfLobby.h"
#include "launcher/windows/EventRecord.h"
#include "launcher/windows/ExternalEvent.h"
#include "link/codec/JsonFields.h"
#include "platform/EventDispatcher.h"
#include "platform/bus/Facade.h"
#include "support/ManualClock.h"
#include "support/NotificationRecorder.h"
#include "support/SandboxGameServer.h"
#include "support/WaitFor.h"

namespace sandbox_test {
namespace {

using link::Json;
using link::JsonFields;
using testing_support::SandboxGameServer;
using N = bglobby::Notifications;

// The second account, which the live events test logs in with as another player while the lobby
// under test stays logged in as player1.
const QString player2 = QStringLiteral("player2");
const QString player2Key = QStringLiteral("3F2504E0-4F89-11D3-9A0C-0305E82C3301");
// Handed to the module as the number of rows that fit without scrolling. The first page then asks
// for 8 + 10 = 18 rows, so the 18 in connect() and the 18, 33 and index values in the paging test
// all follow from this number.
constexpr int kVisibleRows = 8;

// One connection mode of the lobby. The name becomes the last part of the test's name, and
// twoServers decides the MultiServerConnectionEnabled launch value as well as what link() and the
// login count expect.
struct Mode {
    const char* name;
    bool twoServers;
};

// Drives the real lobby module against a sandbox server running in the same process. A test calls
// start() and then connect(), acts through router(), and waits with spin(). Results are read from
// the lobby model, the recorded notifications, the opened links or the server's log. The module's
// parts are process-wide singletons, so SetUp() and TearDown() put them into a known state around
// each test.
class LobbySessionSandboxTest : public ::testing::TestWithParam<Mode> {
protected:
    void SetUp() override {
        // The facade outlives a single test, so it is emptied before this test's own model is
        // registered; otherwise proxies of an earlier test could still be there.
        platform::Facade::getInstance().reset();
        lobby = std::make_shared<bglobby::ModelOfLobby>(1);
        platform::Facade::getInstance().registerProxy(lobby);
        // received(), last() and buttonStates() read what this recorder collects, so a
        // notification that a test asserts on has to be in this list.
        views = testing_support::NotificationRecorder::listen(
            {N::ACTION_OPEN_SIMPLE_POPUP, N::EVENT_NEW_ROW_RECEIVED, N::EVENT_REMOVE_ROW,
             N::ACTION_OPEN_TOURNAMENT_DETAILS_POPUP, N::ACTION_TOURNAMENT_DETAILS_CHANGE_BUTTONS_STATE,
             N::ACTION_TOURNAMENT_DETAILS_TOGGLE_REGISTER, N::EVENT_INVALIDATE_TOURNAMENT_ROW,
             N::ACTION_TOURNAMENT_DETAILS_ADD_USER});
        bglobby::ModuleEvents::sender().setStage(&stage);
        // Stands in for the launcher: only openGame events are kept, and their parameters are what
        // the tests read as launch links, in the order they were raised. The cast throws if an
        // external event carries something other than an EventRecord.
        stage.addEventListener(launcher::ExternalEvent::EXTERNAL_EVENT, this, [this](platform::Event& e) {
            const auto& record =
                std::any_cast<const launcher::EventRecord&>(static_cast<launcher::ExternalEvent&>(e).param);
            if (record.EventName == QStringLiteral("openGame")) opened << record.EventParams;
        });
        bglobby::TableSide::setUnscrollableRows([] { return kVisibleRows; });
    }

    void TearDown() override {
        // Disconnecting comes first, while the model, the stage and the row supplier are still in
        // place. The clock then moves 10 ms on, so a timer that falls due in that span still finds
        // them.
        router().disconnectAll();
        clock.advance(10);
        bglobby::TableSide::setUnscrollableRows({});
        // The sender is a singleton and the stage is a member of this fixture, so the pointer has
        // to be cleared before the fixture is destroyed or it would dangle.
        bglobby::ModuleEvents::sender().setStage(nullptr);
        platform::Facade::getInstance().reset();
    }

    bool twoServers() const { return GetParam().twoServers; }
    static bglobby::ServerCommunication& router() { return bglobby::ServerCommunication::instance(); }

    // The sandbox and the lobby's launch values as the sandbox content document gives them.
    void start(int tournamentStartPauseMs = 600'000) {
        SandboxGameServer::Options options;
        // The default of 600'000 ms is ten minutes, long enough for the registration tests to work
        // on a tournament that has not started. The tournament game test passes 10 instead, to get
        // its game within the wait.
        options.tournamentStartPauseMs = tournamentStartPauseMs;
        server = std::make_unique<SandboxGameServer>(options);
        ASSERT_TRUE(server->started()) << server->error().toStdString();
        // Filled in only after the server has started, because the ports come from the running
        // server, and before connect(), which connects by these values. Both ports are given in
        // both modes; only the MultiServerConnectionEnabled flag differs.
        bglobby::Config::instance().copyFlashvars(
            {{"UserName", SandboxGameServer::userName()},
             {"SessionKey", SandboxGameServer::sessionKey()},
             {"GameServerIP", "127.0.0.1"},
             {"GameServerPort", QString::number(server->backgammonPort())},
             {"TournamentServerIP", "127.0.0.1"},
             {"TournamentServerPort", QString::number(server->backgammonTournamentPort())},
             {"MultiServerConnectionEnabled", twoServers() ? "true" : "false"},
             {"GameHtml", "game.html"},
             {"language", "en_US"}});
        bglobby::Config::instance().windowVersion = QStringLiteral("Mobile:test");
    }

    // Connects and waits for the first lists.
    void connect() {
        router().connectToAll();
        // 18 table rows and 4 tournament rows together show that login, join and first lists are
        // done for tables as well as tournaments. Either list alone could be complete while the
        // other is still on its way. On a timeout the server's log is printed.
        ASSERT_TRUE(spin([&] { return lobby->tableRows().size() == 18 && lobby->tournamentRowsBig().size() == 4; }))
            << server->log().join(QLatin1Char('\n')).toStdString();
    }

    // Every poll moves the manual clock 20 ms on and then tests the condition, so time on that
    // clock passes while a test spins and stands still between spins. The condition runs many
    // times and should only read state.
    bool spin(const std::function<bool()>& done, int timeoutMs = 20'000) {
        return testing_support::waitFor(
            [&] {
                clock.advance(20);
                return done();
            },
            timeoutMs);
    }

    // The link with its CID (a fresh GUID each time) as "*".
    static QString withoutCid(const QString& link) {
        // The pattern is anchored at the end, so the CID must be the last parameter. Its 36
        // characters are the 32 hexadecimal digits and 4 hyphens of a GUID. A link without one
        // fails the expectation and comes back unchanged.
        static const QRegularExpression cid(QStringLiteral("&CID=[0-9A-Fa-f-]{36}$"));
        EXPECT_TRUE(cid.match(link).hasMatch()) << link.toStdString();
        return QString(link).replace(cid, QStringLiteral("&CID=*"));
    }
    // Builds the expected link in the form withoutCid() returns. The tests pass Status 0 for a
    // table the user created, 1 for a joined one and 5 for a tournament game. The port appears
    // only with two servers: port 4000 would give "&GameServerPort=4000" after the address, while
    // one server gives nothing there.
    QString link(int status, const QString& tableId, quint16 port) const {
        return QStringLiteral("game.html?SessionKey=%1&GameServerIP=127.0.0.1%2&Status=%3&UserName=player1&"
                              "TableId=%4&Lang=en_US&CID=*")
            .arg(SandboxGameServer::sessionKey(),
                 twoServers() ? QStringLiteral("&GameServerPort=%1").arg(port) : QString())
            .arg(status)
            .arg(tableId);
    }
    // Counts everything recorded since SetUp(), repeats included, so tests compare with running
    // totals: after registering and withdrawing, the toggle notification stands at 2.
    int received(const QString& name) const {
        return static_cast<int>(std::count_if(views->received.begin(), views->received.end(),
                                              [&](const auto& r) { return r.first == name; }));
    }
    // Searches from the newest entry back. A name that was never received gives a
    // default-constructed T, so callers wait for the notification first; a T that differs from the
    // stored body type makes the cast throw.
    template <class T>
    T last(const QString& name) const {
        for (auto it = views->received.rbegin(); it != views->received.rend(); ++it)
            if (it->first == name) return std::any_cast<T>(it->second);
        return T{};
    }
    // The (registration status, tournament id) pairs, oldest first. In the tests status 1 is seen
    // before registering and after withdrawing, and 2 while registered. Calling back() on the
    // result needs at least one entry, which the tests wait for.
    std::vector<std::pair<int, int>> buttonStates() const {
        std::vector<std::pair<int, int>> states;
        for (const auto& [name, body] : views->received)
            if (name == N::ACTION_TOURNAMENT_DETAILS_CHANGE_BUTTONS_STATE) {
                const auto& state = std::any_cast<const bglobby::RegistrationStatusBody&>(body);
                states.emplace_back(state.registrationStatus, state.tournamentId);
            }
        return states;
    }

    // Members are destroyed in reverse order, so the clock, declared first, outlives the server,
    // the model and the recorder.
    testing_support::ManualClock clock;
    std::unique_ptr<SandboxGameServer> server;
    std::shared_ptr<bglobby::ModelOfLobby> lobby;
    std::shared_ptr<testing_support::NotificationRecorder> views;
    platform::EventDispatcher stage;
    QStringList opened;
};

TEST_P(LobbySessionSandboxTest, LogsInJoinsAndPagesTheTableList) {
    start();
    connect();
    // With two servers the module logs in on each link separately, which leaves two lines in the
    // log; a single link leaves one.
    EXPECT_EQ(server->logLines(QStringLiteral("login user=player1 accepted")).size(), twoServers() ? 2 : 1);
    QStringList labels;
    for (const auto& radio : lobby->filterLimits()) labels << radio.label;
    EXPECT_EQ(labels, (QStringList{"words.available", "GEL 0.50 - 5.00", "GEL 5.01 - 50.00", "GEL 50.01+"}));
    EXPECT_EQ(lobby->userBalance(), 1000);
    // 18 rows came for the 18 asked, a full page, so the module cannot yet know whether more
    // follow.
    EXPECT_FALSE(lobby->isAllTablesLoaded());

    // The first page asked for the visible rows and ten more; each later page asks for 15, and
    // only a short page marks the list whole.
    router().getTable(lobby->selectedFilter());
    // 18 + 15 = 33: the second page was full as well, so the list still does not count as whole.
    ASSERT_TRUE(spin([&] { return lobby->tableRows().size() == 33; }));
    EXPECT_FALSE(lobby->isAllTablesLoaded());
    router().getTable(lobby->selectedFilter());
    // The third request starts behind row 33 and brings nothing. Since 0 is less than 15 the flag
    // goes up, and the row count stays at 33. The wait is on the flag because the number of rows
    // does not change.
    ASSERT_TRUE(spin([&] { return lobby->isAllTablesLoaded(); }));
    EXPECT_EQ(lobby->tableRows().size(), 33u);
    // Each index is the number of rows already held when the page was asked for: 0, then 18, then
    // 33.
    const QStringList pages = server->logLines(QStringLiteral("tables user=player1"));
    ASSERT_EQ(pages.size(), 3);
    EXPECT_TRUE(pages[0].contains(QStringLiteral("index=0 count=18"))) << pages[0].toStdString();
    EXPECT_TRUE(pages[1].contains(QStringLiteral("index=18 count=15"))) << pages[1].toStdString();
    EXPECT_TRUE(pages[2].contains(QStringLiteral("index=33 count=15"))) << pages[2].toStdString();
    EXPECT_EQ(received(N::ACTION_OPEN_SIMPLE_POPUP), 0) << "no error along the way";
}

TEST_P(LobbySessionSandboxTest, TheStakeFilterAsksForItsRangeAlone) {
    start();
    connect();
    // A local copy is edited and then stored through the setter, so the model and the request
    // below use the same filter. The limits 5.01 and 50 are those of the third choice, "GEL 5.01 -
    // 50.00".
    bglobby::Filter filter = lobby->selectedFilter();
    filter.isAvailble = false;
    filter.minLimit = 5.01;
    filter.maxLimit = 50;
    lobby->selectedFilter(filter);
    // Restarting comes between storing the filter and asking, so that the 18 unfiltered rows from
    // connect() do not stay in the list; exactly 9 are expected afterwards.
    bglobby::ControllerOfTables::instance().restartTableList();
    router().getTable(filter);
    // One request is enough: 9 rows are fewer than a page, which marks the list whole.
    ASSERT_TRUE(spin([&] { return lobby->isAllTablesLoaded(); }));
    ASSERT_EQ(lobby->tableRows().size(), 9u);
    for (const Json& row : lobby->tableRows()) {
        const QString stake = JsonFields::text(row, "Stake");
        // The stake is a text such as "10.00 (20.00) GEL"; the part before the first space,
        // "10.00", is the amount compared. Both limits belong to the range.
        const double amount = stake.section(QLatin1Char(' '), 0, 0).toDouble();
        EXPECT_TRUE(amount >= 5.01 && amount <= 50) << stake.toStdString();
    }
}

TEST_P(LobbySessionSandboxTest, CreateAndJoinOpenTheGameWithTheExactLink) {
    start();
    connect();
    router().createTable(1, 3, 5, 5, false, 1, false, 1, QStringLiteral("player1"), QStringLiteral("D|B|J|"), 1);
    ASSERT_TRUE(spin([&] { return !opened.isEmpty(); }));
    ASSERT_TRUE(server->waitForLog(QStringLiteral("create user=player1 table=1001 variant=long"), 0));
    // The creator's link carries Status 0 and the new table's id, the same 1001 that the server
    // logged.
    EXPECT_EQ(withoutCid(opened.at(0)), link(0, QStringLiteral("1001"), server->backgammonPort()));

    // The launcher takes the lobby off as the game opens; until then a second open waits.
    router().joinTable(QStringLiteral("111"));
    // Checked without a spin, since joinTable() raises its event within the call, as the immediate
    // count of 2 further down shows. The count of 1 therefore means the join was held back.
    EXPECT_EQ(opened.size(), 1);
    // Disconnecting ends the wait that the first launch began, so the same join now goes through.
    router().disconnectAll();
    router().joinTable(QStringLiteral("111"));
    ASSERT_EQ(opened.size(), 2);
    EXPECT_EQ(withoutCid(opened.at(1)), link(1, QStringLiteral("111"), server->backgammonPort()));
    // The CID closes the link, so the last 36 characters are exactly the GUID that withoutCid()
    // matched.
    EXPECT_NE(opened.at(0).right(36), opened.at(1).right(36)) << "every link has its own CID";
}

TEST_P(LobbySessionSandboxTest, TournamentDetailsInfoAndRegistration) {
    start();
    connect();
    lobby->isGame(false);  // the tournaments tab is shown
    router().getTournamentDetails(501);
    ASSERT_TRUE(spin([&] { return received(N::ACTION_OPEN_TOURNAMENT_DETAILS_POPUP) == 1; }));
    const Json details = last<Json>(N::ACTION_OPEN_TOURNAMENT_DETAILS_POPUP);
    EXPECT_EQ(JsonFields::integer(JsonFields::member(details, "TournamentId")), 501);
    EXPECT_EQ(JsonFields::text(details, "State"), QStringLiteral("RegistrationOpened"));
    EXPECT_EQ(JsonFields::integer(JsonFields::member(details, "RegistrationStatus")), 1);
    EXPECT_EQ(lobby->selectedDetailsTournamentId, 501);

    router().getTournamentInfo(501);
    ASSERT_TRUE(spin([&] { return buttonStates().size() == 1; }));
    // Status 1 for tournament 501 agrees with the RegistrationStatus in the details above.
    EXPECT_EQ(buttonStates().back(), std::make_pair(1, 501));

    router().registerOnTournament(501, true);
    // At least two states rather than exactly two, because a further info answer may add another
    // one before the condition is tested.
    ASSERT_TRUE(spin([&] { return received(N::ACTION_TOURNAMENT_DETAILS_TOGGLE_REGISTER) == 1 && buttonStates().size() >= 2; }));
    // Registering costs 10: 1000 - 10 = 990. Withdrawing below brings the balance back to 1000.
    EXPECT_EQ(lobby->userBalance(), 990);
    EXPECT_EQ(buttonStates().back(), std::make_pair(2, 501)) << "the server's registration button event";
    // The row changed: the open details tab asks for the info again.
    ASSERT_TRUE(spin([&] { return server->logLines(QStringLiteral("register user=player1 tournament=501 in")).size() == 1 &&
                                  received(N::EVENT_INVALIDATE_TOURNAMENT_ROW) >= 1; }));

    router().registerOnTournament(501, false);
    // The balance is part of the condition, so the test does not depend on whether the answer or
    // the new balance arrives first.
    ASSERT_TRUE(spin([&] { return received(N::ACTION_TOURNAMENT_DETAILS_TOGGLE_REGISTER) == 2 && lobby->userBalance() == 1000; }));
    // Waits for the newest state instead of a number of states, since the info requests make that
    // number vary. The list already holds entries here, so back() is valid.
    ASSERT_TRUE(spin([&] { return buttonStates().back() == std::make_pair(1, 501); }));
}

TEST_P(LobbySessionSandboxTest, ATournamentGameOpensWithTheTournamentLink) {
    start(10);
    connect();
    // Registering is all the test does; the launch link comes once tournament 502 starts and the
    // player has a game.
    router().registerOnTournament(502, true);
    ASSERT_TRUE(spin([&] { return !opened.isEmpty(); })) << server->log().join(QLatin1Char('\n')).toStdString();
    // The table's id comes into being with the tournament's game, so it is read from the server
    // object in this process and not written as a constant.
    const QString table = server->server().backgammonTournaments().tournament(502)->games.front().tableId;
    EXPECT_EQ(withoutCid(opened.at(0)), link(5, table, server->backgammonTournamentPort()));
}

// Runs each test of the suite once per mode and ends its name with TwoServers or OneServer.
INSTANTIATE_TEST_SUITE_P(Modes, LobbySessionSandboxTest,
                         ::testing::Values(Mode{"TwoServers", true}, Mode{"OneServer", false}),
                         [](const auto& info) { return std::string(info.param.name); });

using LobbyLiveEventsTest = LobbySessionSandboxTest;

TEST_P(LobbyLiveEventsTest, TablesAndTournamentsChangeWhileTheLobbyWatches) {
    start();
    connect();
    // Another player opens a table: it comes to the top of the list.
    TableClient owner;
    // A bare protocol client on the table server plays the other user, so the lobby learns of the
    // table only through the server's events.
    ASSERT_TRUE(owner.connect(server->backgammonPort()));
    ASSERT_EQ(owner.login(player2, player2Key), 0);
    owner.send(3, Json{{"GameTypeId", 2}, {"Stake", 2}, {"Limit", 4}, {"IsView", false}, {"TimeTypeId", 1},
                       {"IsAllowChange", false}, {"TableTypeId", 1}, {"UserName", "player2"}, {"Rules", "D|"},
                       {"Score", 1}});
    // The answer to request 3 carries the new table's id, which the row events below are compared
    // with.
    const auto created = owner.waitForResponse(3);
    ASSERT_TRUE(created && created->returnCode == 0);
    const QString tableId = JsonFields::text(created->answer, "TableId");
    // The owner follows up with request 5 for its own table, and then the lobby's new row is
    // awaited.
    owner.send(5, Json{{"TableId", tableId.toStdString()}});
    ASSERT_TRUE(spin([&] { return received(N::EVENT_NEW_ROW_RECEIVED) == 1; }));
    ASSERT_FALSE(lobby->tableRows().empty());
    EXPECT_EQ(JsonFields::text(lobby->tableRows().front(), "TableId"), tableId);
    // The model shows the Stake of 2 and the Limit of 4 sent above as one formatted text.
    EXPECT_EQ(JsonFields::text(lobby->tableRows().front(), "Stake"), QStringLiteral("2.00 (4.00) GEL"));

    // The sandbox opponent offers, the owner takes it: the row goes.
    ASSERT_TRUE(spin([&] { return owner.events().size() > 0 && owner.waitForEvent(13, 0, 0).has_value(); }));
    // Accepting the opponent's offer takes the table out of the open ones, and the removal
    // notification names it by its id.
    owner.send(7, Json{{"Accepted", true}, {"UserName", "sandbox"}});
    ASSERT_TRUE(spin([&] { return received(N::EVENT_REMOVE_ROW) == 1; }));
    EXPECT_EQ(last<QString>(N::EVENT_REMOVE_ROW), tableId);

    // On the tournaments tab, another player's registration changes the tournament's row.
    lobby->isGame(false);
    TableClient other;
    // This client goes to the tournament port whichever mode the lobby itself runs in.
    ASSERT_TRUE(other.connect(server->backgammonTournamentPort()));
    ASSERT_EQ(other.login(player2, player2Key), 0);
    other.send(23, Json{{"TournamentId", 502}, {"IsRegistration", true}});
    // Nobody registered earlier in this test, so the first invalidation counted is the one caused
    // by this registration.
    ASSERT_TRUE(spin([&] { return received(N::EVENT_INVALIDATE_TOURNAMENT_ROW) == 1; }));
    for (const Json& row : lobby->tournamentRowsBig()) {
        if (JsonFields::integer(JsonFields::member(row, "TournamentId")) == 502) {
            EXPECT_EQ(JsonFields::integer(JsonFields::member(row, "CurrentPlayersCount")), 1);
        }
    }
}

// The alias names the same fixture class, but GoogleTest keeps suites apart by the name written in
// TEST_P, so this suite needs its own instantiation to run.
INSTANTIATE_TEST_SUITE_P(Modes, LobbyLiveEventsTest,
                         ::testing::Values(Mode{"TwoServers", true}, Mode{"OneServer", false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace sandbox_test
