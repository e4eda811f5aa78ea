// The domino lobby's own sessions against the sandbox's domino lobby and tournament servers, in
// both connection modes: the login, the first lists, the table list within stake bounds, a table
// made in the lobby and opened on the table server, the exact launch links, tournament and
// sit-and-go lists and details, registering and unregistering, player pages, and a sit-and-go
// that sandbox players fill until its game opens.
#include <gtest/gtest.h>

#include <QRegularExpression>

#include "domino/DominoService.h"
#include "domino/DominoTable.h"
#include "games/domino_lobby/connection/ModuleEvents.h"
#include "games/domino_lobby/connection/ServerCommunication.h"
#include "games/domino_lobby/controller/CellRows.h"
#include "games/domino_lobby/enums/Notifications.h"
#include "games/domino_lobby/model/Config.h"
#include "games/domino_lobby/model/Filter.h"
#include "games/domino_lobby/model/LobbyModel.h"
#include "games/domino_lobby/model/ModelOfLobby.h"
#include "launcher/windows/EventRecord.h"
#include "launcher/windows/ExternalEvent.h"
#include "platform/EventDispatcher.h"
#include "platform/bus/Facade.h"
#include "support/ManualClock.h"
#include "support/NotificationRecorder.h"
#include "support/SandboxGameServer.h"
#include "support/WaitFor.h"

namespace sandbox_test {
namespace {

using link::Json;
using testing_support::SandboxGameServer;
using N = domlobby::Notifications;
using domlobby::CellRows;

struct Mode {
    const char* name;
    bool twoServers;
};

// Each test runs once per mode. The lobby side is made of process-wide singletons, so SetUp and
// TearDown both bring them back to a known state; otherwise one test's login or rows would show in
// the next.
class DominoLobbySessionSandboxTest : public ::testing::TestWithParam<Mode> {
protected:
    void SetUp() override {
        // The facade is emptied before the new model is registered, so the lobby's notifications
        // reach this test's model and not one left by an earlier test.
        platform::Facade::getInstance().reset();
        lobby = std::make_shared<domlobby::ModelOfLobby>();
        platform::Facade::getInstance().registerProxy(lobby);
        // Records these notifications with their bodies. The tests read the popups' contents from
        // here, as no real view is present.
        views = testing_support::NotificationRecorder::listen(
            {N::ACTION_OPEN_TOURNAMENT_DETAILS_POPUP, N::ACTION_TOURNAMENT_DETAILS_TOGGLE_REGISTER,
             N::ACTION_TOURNAMENT_PLAYERS_INFO_RECEIVED, N::ACTION_TOURNAMENT_DETAILS_ADD_USER,
             N::UPDATE_TOURNAMENT_INFO, N::ACTION_OPEN_INFO_POPUP});
        domlobby::ModuleEvents::sender().setStage(&stage);
        // The lobby asks for a game window by an external event on the stage. Keeping name and
        // parameters as one string lets a test compare the whole launch request with gameLink.
        stage.addEventListener(launcher::ExternalEvent::EXTERNAL_EVENT, this, [this](platform::Event& e) {
            const auto& record =
                std::any_cast<const launcher::EventRecord&>(static_cast<launcher::ExternalEvent&>(e).param);
            opened << record.EventName + QStringLiteral(" ") + record.EventParams;
        });
        domlobby::LobbyModel::instance().loggedIn = false;
        SandboxGameServer::Options options;
        options.dominoSitAndGoFillPauseMs = 10;
        // Distinct values for the move time, the time bank and the pause between hands, so the
        // table test can tell that a lobby table took these settings and did not mix them up.
        options.actionTime = 17;
        options.timeBank = 45;
        options.dominoNextHandPauseMs = 25;
        // The server must be up before the configuration is filled, because the ports passed below
        // are read from it.
        server = std::make_unique<SandboxGameServer>(options);
        ASSERT_TRUE(server->started()) << server->error().toStdString();
        domlobby::Config::instance().reset();
        // Both ports are given in either mode. The MultiServerConnectionEnabled flag alone differs
        // between the two runs.
        domlobby::Config::instance().copyFlashvars(
            {{"UserName", SandboxGameServer::userName()},
             {"SessionKey", SandboxGameServer::sessionKey()},
             {"GameServerIP", "127.0.0.1"},
             {"GameServerPort", QString::number(server->dominoLobbyPort())},
             {"TournamentServerIP", "127.0.0.1"},
             {"TournamentServerPort", QString::number(server->dominoTournamentPort())},
             {"MultiServerConnectionEnabled", twoServers() ? "true" : "false"},
             {"language", "en_US"}});
        domlobby::Config::instance().windowVersion = QStringLiteral("Mobile:test");
    }

    void TearDown() override {
        // Disconnect first, while the server and the clock still exist. The stage is taken from
        // the event sender afterwards, since it is a member of this fixture and the singleton
        // would otherwise keep a pointer to a destroyed object.
        router().disconnectFromAllServer();
        clock.advance(10);
        domlobby::ModuleEvents::sender().setStage(nullptr);
        domlobby::LobbyModel::instance().loggedIn = false;
        domlobby::Config::instance().reset();
        platform::Facade::getInstance().reset();
    }

    bool twoServers() const { return GetParam().twoServers; }
    static domlobby::ServerCommunication& router() { return domlobby::ServerCommunication::instance(); }

    // Each poll moves the test clock on by 20 ms before asking, so work that waits on that clock
    // can come due. The condition is evaluated repeatedly and must be cheap to repeat.
    bool spin(const std::function<bool()>& done, int timeoutMs = 20'000) {
        return testing_support::waitFor(
            [&] {
                clock.advance(20);
                return done();
            },
            timeoutMs);
    }

    // Connects and waits for the first lists: the sandbox opponent's table, two tournaments and
    // one sit-and-go.
    void connect() {
        router().connectToAllServer();
        // The three lists arrive separately, so the wait needs all of them at once. The tests then
        // start from a settled lobby, and a timeout prints the server's log.
        ASSERT_TRUE(spin([&] {
            return lobby->tableRows.size() == 1 && lobby->tournamentRowsBig.size() == 2 && lobby->sagRows.size() == 1;
        })) << server->log().join(QLatin1Char('\n')).toStdString();
    }

    // The CID cannot be predicted, so it is checked for its form, 36 hex digits and dashes, and
    // then replaced by a star that matches the one in gameLink.
    static QString withoutCid(const QString& link) {
        static const QRegularExpression cid(QStringLiteral("&CID=[0-9A-Fa-f-]{36}"));
        EXPECT_TRUE(cid.match(link).hasMatch()) << link.toStdString();
        return QString(link).replace(cid, QStringLiteral("&CID=*"));
    }
    // The launch request expected for a table. In these tests the status is 0 for a table the
    // player made, 1 for one the player joins and 3 for a tournament game. For table 201 and
    // status 1 it ends in TableId=201&Status=1&CID=*.
    QString gameLink(const QString& tableId, int status, quint16 port) const {
        QString link = QStringLiteral("openGame game.html?SessionKey=%1&Lang=en_US&UserName=player1&TableId=%2&"
                                      "Status=%3&CID=*")
                           .arg(SandboxGameServer::sessionKey(), tableId)
                           .arg(status);
        // The address and port are part of the link only with two servers. With one, the port
        // argument has no effect on the result.
        if (twoServers()) link += QStringLiteral("&GameServerIP=127.0.0.1&GameServerPort=%1").arg(port);
        return link;
    }
    static QStringList tableIds(const std::vector<Json>& rows) {
        QStringList ids;
        for (const Json& row : rows) ids << CellRows::text(CellRows::value(row, "TableId"));
        return ids;
    }
    // The newest body recorded under a name, found by searching from the back, or a null value if
    // there is none. The reference points into the recorder's list, so copy the body before
    // clearing that list. The cast throws if the body is not Json.
    const Json& lastBody(const QString& name) const {
        for (auto it = views->received.rbegin(); it != views->received.rend(); ++it) {
            if (it->first == name) return std::any_cast<const Json&>(it->second);
        }
        // Static because the function returns a reference, which must outlive the call.
        static const Json none;
        return none;
    }

    testing_support::ManualClock clock;
    std::unique_ptr<SandboxGameServer> server;
    std::shared_ptr<domlobby::ModelOfLobby> lobby;
    std::shared_ptr<testing_support::NotificationRecorder> views;
    platform::EventDispatcher stage;
    QStringList opened;
};

TEST_P(DominoLobbySessionSandboxTest, LogsInAndGetsTheFirstLists) {
    connect();
    EXPECT_TRUE(domlobby::LobbyModel::instance().loggedIn);
    EXPECT_EQ(tableIds(lobby->tableRows), QStringList{"201"});
    EXPECT_EQ(CellRows::text(CellRows::value(lobby->tableRows[0], "PlayerOne")), "sandbox");
    EXPECT_TRUE(server->waitForLog(QStringLiteral("login user=player1 accepted")));
    // One join line is expected in both modes: a second connection must not join the lobby twice.
    EXPECT_EQ(server->logLines(QStringLiteral("domino lobby join user=player1")).size(), 1);
}

TEST_P(DominoLobbySessionSandboxTest, TablesWithinTheStakeBoundsAndATableMadeInTheLobby) {
    connect();
    domlobby::Filter none;
    none.minLimit = 5;
    none.maxLimit = 10;
    router().getTable(none, false, 0);
    // The bounds 5 to 10 shut out the sandbox opponent's table. Seeing the list empty first proves
    // that the row found with the next filter is a fresh answer and not the old list.
    ASSERT_TRUE(spin([&] { return lobby->tableRows.empty(); }));
    domlobby::Filter cheap;
    cheap.minLimit = 0;
    cheap.maxLimit = 2.3;
    router().getTable(cheap, false, 0);
    ASSERT_TRUE(spin([&] { return lobby->tableRows.size() == 1; }));

    router().createTable(QStringLiteral("player1"), 1, 2.3, 1, 30, true, false, true);
    // Two things follow from creating a table, in no fixed order: the launch event for the owner
    // and the new row in the list. The wait covers both.
    ASSERT_TRUE(spin([&] { return opened.size() == 1 && lobby->tableRows.size() == 2; }));
    // The new table is the last listing on the server. Its id is taken from there, so the link and
    // the list are checked against the server and not against each other.
    const QString created = server->server().domino().listings().back().id;
    EXPECT_EQ(withoutCid(opened[0]), gameLink(created, 0, server->dominoLobbyPort()));
    const sandbox::domino::TableSettings terms = server->server().domino().listings().back().terms;
    EXPECT_DOUBLE_EQ(terms.stake, 2.3);
    // The server's clocks hold at the lobby's tables as at its own.
    EXPECT_EQ(terms.actionTime, 17);
    EXPECT_EQ(terms.timeBank, 45);
    EXPECT_EQ(terms.nextHandPauseMs, 25);
    EXPECT_TRUE(tableIds(lobby->tableRows).contains(created));

    router().joinTable(QStringLiteral("201"));
    // No wait here: joining must open the link within the call itself, from what the lobby already
    // knows.
    ASSERT_EQ(opened.size(), 2);
    EXPECT_EQ(withoutCid(opened[1]), gameLink(QStringLiteral("201"), 1, server->dominoLobbyPort()));
}

TEST_P(DominoLobbySessionSandboxTest, TournamentDetailsRegistrationAndPlayerPages) {
    connect();
    router().getTournamentDetails(301);
    // Wait for a body before indexing it, since looking up a key in a null constant Json throws.
    ASSERT_TRUE(spin([&] { return !lastBody(N::ACTION_OPEN_TOURNAMENT_DETAILS_POPUP).is_null(); }));
    // A copy, because the recorder is cleared further down and a reference would then dangle.
    const Json shown = lastBody(N::ACTION_OPEN_TOURNAMENT_DETAILS_POPUP)["tournamentDetails"];
    EXPECT_EQ(shown["State"], "RegistrationOpened");
    // What the details screen reads: the registration flags, the count it checks for a full
    // tournament and the prize table.
    EXPECT_EQ(shown["IsRegister"], false);
    EXPECT_EQ(shown["IsBlocked"], false);
    EXPECT_EQ(shown["TournamentView"]["UserCount"], "0/8");
    EXPECT_EQ(shown["PriceDetailViews"], Json::parse(R"([{"Place": 1, "WonAmount": 100.0}])"));
    EXPECT_EQ(lobby->selectedDetailsTournamentId, 301);

    // Clearing makes the waits below depend on this registration and not on notifications recorded
    // earlier.
    views->received.clear();
    router().registerOnTournament(301);
    ASSERT_TRUE(spin([&] { return views->names().contains(N::ACTION_TOURNAMENT_DETAILS_TOGGLE_REGISTER); }));
    ASSERT_TRUE(spin([&] { return views->names().contains(N::ACTION_TOURNAMENT_DETAILS_ADD_USER); }));
    router().getTournamentPlayersInfo(301, 0, 20);
    ASSERT_TRUE(spin([&] { return views->names().contains(N::ACTION_TOURNAMENT_PLAYERS_INFO_RECEIVED); }));
    // The page holds the person alone, so tournament 301 gets no sandbox players by this point.
    EXPECT_EQ(lastBody(N::ACTION_TOURNAMENT_PLAYERS_INFO_RECEIVED)["tournamentDetails"],
              Json::parse(R"([{"Player": "player1", "Round": 1}])"));

    // Unregistering sends the same request; the page is empty again.
    views->received.clear();
    // The same call works as a toggle: the first registered the player, this one takes the
    // registration back.
    router().registerOnTournament(301);
    ASSERT_TRUE(spin([&] { return views->names().contains(N::ACTION_TOURNAMENT_DETAILS_TOGGLE_REGISTER); }));
    router().getTournamentPlayersInfo(301, 0, 20);
    ASSERT_TRUE(spin([&] { return views->names().contains(N::ACTION_TOURNAMENT_PLAYERS_INFO_RECEIVED); }));
    EXPECT_EQ(lastBody(N::ACTION_TOURNAMENT_PLAYERS_INFO_RECEIVED)["tournamentDetails"], Json::array());

    // Each change of the tournament whose details are open asked for its info again.
    EXPECT_EQ(lastBody(N::UPDATE_TOURNAMENT_INFO)["tournamentInfo"]["TournamentId"], 301);
    router().getTournamentInfo(303);
    // An info for 301 is already recorded, so waiting for a body would end at once. The wait
    // therefore checks the id until 303 is the newest.
    ASSERT_TRUE(spin([&] { return lastBody(N::UPDATE_TOURNAMENT_INFO)["tournamentInfo"]["TournamentId"] == 303; }));
    const Json info = lastBody(N::UPDATE_TOURNAMENT_INFO)["tournamentInfo"];
    EXPECT_EQ(info["Status"], "Announced");
    // The values may change with the sandbox's data, so only the presence of each field is
    // required. The field's name is printed if it is missing.
    for (const char* fact : {"Name", "Type", "RegistrationStartDate", "RegistrationEndDate", "StartDate", "EndDate", "BuyInFee",
                             "Prize", "Point", "MinPlayers", "MaxPlayers", "RegisteredPlayers", "IsRegister", "IsBlocked"})
        EXPECT_TRUE(info.contains(fact)) << fact;
}

TEST_P(DominoLobbySessionSandboxTest, SandboxPlayersFillASitAndGoAndItsGameOpens) {
    connect();
    router().getTournamentDetails(302);
    ASSERT_TRUE(spin([&] { return !lastBody(N::ACTION_OPEN_TOURNAMENT_DETAILS_POPUP).is_null(); }));
    router().registerOnTournament(302);
    // Nothing but the registration is sent. The sandbox players take the other seats after the
    // short fill pause, and the lobby opens the game link by itself.
    ASSERT_TRUE(spin([&] { return opened.size() == 1; })) << server->log().join(QLatin1Char('\n')).toStdString();
    ASSERT_EQ(lobby->sagRows.size(), 1u);
    EXPECT_EQ(CellRows::text(CellRows::value(lobby->sagRows[0], "Status")), "Active");
    EXPECT_EQ(CellRows::text(CellRows::value(lobby->sagRows[0], "UserCount")), "4/4");
    sandbox::domino::DominoTable* game = server->server().domino().tableOf(SandboxGameServer::userName());
    ASSERT_NE(game, nullptr);
    // The game runs at a table, but the link of a tournament game carries the tournament server's
    // port, unlike the links of lobby tables.
    EXPECT_EQ(withoutCid(opened[0]), gameLink(game->id(), 3, server->dominoTournamentPort()));
}

// The mode's name becomes part of the test's name, so it must be unique and hold only letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Modes, DominoLobbySessionSandboxTest,
                         ::testing::Values(Mode{"OneServer", false}, Mode{"TwoServers", true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace sandbox_test
