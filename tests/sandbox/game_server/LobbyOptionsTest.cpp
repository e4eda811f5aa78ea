// The backgammon lobby's test options through its protocol: tables in play listed for a page
// that does not ask for free tables only, the table-creation state, the ping, the active-table
// notice, tournaments added and removed, and the tournament game's rejoin notice.
#include <gtest/gtest.h>

#include "ScriptedPlayer.h"
#include "TableClient.h"
#include "backgammon/BackgammonService.h"
#include "backgammon/BackgammonTable.h"
#include "backgammon/TournamentService.h"
#include "link/codec/JsonFields.h"
#include "support/SandboxGameServer.h"
#include "support/WaitFor.h"

namespace sandbox_test {
namespace {

using link::Json;
using link::JsonFields;
using testing_support::SandboxGameServer;

constexpr int kJoinLobby = 2, kGetTable = 4, kJoinGame = 5, kJoinTable = 6, kJoinTournamentGame = 22,
              kRegister = 23, kDetails = 25;
constexpr int kDisableCreateTable = 8, kNewGame = 9, kStartGameConfirmation = 14, kUpdatePing = 33,
              kNewTournamentRow = 34, kRemoveTournament = 42, kStartTournamentGame = 43, kRejoinTournamentGame = 48,
              kHasActiveTable = 54;
const QString player2 = QStringLiteral("player2");
const QString player2Key = QStringLiteral("3F2504E0-4F89-11D3-9A0C-0305E82C3301");

Json pageFields(bool freeOnly) {
    return Json{{"GameTypeId", -1}, {"IsFree", freeOnly}, {"MaxLimit", -1},      {"MinLimit", -1},
                {"TableTypeId", -1}, {"Index", 0},        {"Count", 100},        {"PropertyName", "StateId"},
                {"Ascending", false}};
}

class LobbyOptionsTest : public ::testing::Test {
protected:
    void start(const sandbox::backgammon::LobbyOptions& lobbyOptions) {
        SandboxGameServer::Options options;
        options.opponentPauseMs = 0;
        options.tournamentStartPauseMs = 10;
        options.backgammonLobbyOptions = lobbyOptions;
        server = std::make_unique<SandboxGameServer>(options);
        ASSERT_TRUE(server->started()) << server->error().toStdString();
    }

    void login(TableClient& who, const QString& user, const QString& key, quint16 port = 0) {
        ASSERT_TRUE(who.connect(port ? port : server->backgammonPort()));
        ASSERT_EQ(who.login(user, key), 0);
    }
    void joinLobby(TableClient& who, const QString& user, const QString& key, quint16 port = 0) {
        login(who, user, key, port);
        const size_t from = who.responses().size();
        who.send(kJoinLobby, Json{{"OperatorId", 1}});
        ASSERT_TRUE(who.waitForResponse(kJoinLobby, from));
    }
    // The player sits down at the sandbox opponent's table 101 and the match starts.
    void playAt101(TableClient& who, const QString& user, const QString& key) {
        login(who, user, key);
        who.send(kJoinTable, Json{{"TableId", "101"}, {"IsReCreateTable", false}});
        ASSERT_TRUE(who.waitForEvent(kStartGameConfirmation));
        who.send(kJoinGame, Json{{"TableId", "101"}});
        ASSERT_TRUE(who.waitForEvent(kNewGame));
    }

    std::unique_ptr<SandboxGameServer> server;
};

// A table in play (player2 against the sandbox opponent) is listed, its second seat named, only
// when the option is on and the page does not ask for free tables only.
struct TakenCase {
    const char* name;
    bool option;
    bool freeOnly;
    bool listed;
};

void PrintTo(const TakenCase& c, std::ostream* os) {
    *os << c.name;
}

class TakenTablesTest : public LobbyOptionsTest, public ::testing::WithParamInterface<TakenCase> {};

TEST_P(TakenTablesTest, ATableInPlayIsListedOnlyOnAPageNotAskedForFreeTables) {
    sandbox::backgammon::LobbyOptions options;
    options.listTakenTables = GetParam().option;
    start(options);
    TableClient player;
    playAt101(player, player2, player2Key);
    TableClient lobby;
    joinLobby(lobby, SandboxGameServer::userName(), SandboxGameServer::sessionKey());
    lobby.send(kGetTable, pageFields(GetParam().freeOnly));
    const auto page = lobby.waitForResponse(kGetTable);
    ASSERT_TRUE(page);
    ASSERT_EQ(page->returnCode, 0);
    QStringList taken;
    int free = 0;
    for (const Json& row : JsonFields::member(page->answer, "Tables")) {
        const QString second = JsonFields::text(JsonFields::member(row, "Player2"), "UserName");
        if (second.isEmpty()) {
            ++free;
        } else {
            taken << JsonFields::text(row, "TableId") + QLatin1Char('/') + second;
        }
    }
    EXPECT_GT(free, 0) << "the free tables are listed as ever";
    const QString expected = server->server().backgammon().tableOf(player2)->id() + QStringLiteral("/player2");
    EXPECT_EQ(taken, GetParam().listed ? QStringList{expected} : QStringList{});
    EXPECT_EQ(server->logLines(QStringLiteral("tables user=player1 ")).filter(QStringLiteral(" taken=1")).size(),
              GetParam().listed ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, TakenTablesTest,
                         ::testing::Values(TakenCase{"AllTables", true, false, true},
                                           TakenCase{"FreeOnly", true, true, false},
                                           TakenCase{"OptionOff", false, false, false}),
                         [](const ::testing::TestParamInfo<TakenCase>& info) { return std::string(info.param.name); });

// DISABLE_CREATE_TABLE tells a lobby at its join whether its player may create a table: not
// while seated at one (a login of the same player takes the older link's place, so the table's
// seat is held when the lobby joins).
TEST_F(LobbyOptionsTest, TheCreationStateTellsWhetherThePlayerIsSeated) {
    sandbox::backgammon::LobbyOptions options;
    options.createTableState = true;
    start(options);
    auto stateAtJoin = [this](TableClient& lobby, const QString& user, const QString& key) {
        joinLobby(lobby, user, key);
        const auto joined = lobby.waitForResponse(kJoinLobby);
        const auto state = lobby.waitForEvent(kDisableCreateTable);
        EXPECT_TRUE(joined && state);
        if (!joined || !state) return QString();
        return QStringLiteral("%1/%2").arg(JsonFields::member(joined->answer, "CreateTableEnabled").get<bool>())
            .arg(JsonFields::member(state->event, "Enable").get<bool>());
    };
    TableClient free;
    EXPECT_EQ(stateAtJoin(free, player2, player2Key), QStringLiteral("1/1"));
    TableClient table;
    playAt101(table, SandboxGameServer::userName(), SandboxGameServer::sessionKey());
    TableClient seated;
    EXPECT_EQ(stateAtJoin(seated, SandboxGameServer::userName(), SandboxGameServer::sessionKey()),
              QStringLiteral("0/0"));
}

// UPDATE_PING reaches every lobby at the option's period; HAS_ACTIVE_TABLE follows the join of a
// player whose match is in play.
TEST_F(LobbyOptionsTest, ThePingAndTheActiveTableNoticeReachTheLobby) {
    sandbox::backgammon::LobbyOptions options;
    options.pingEveryMs = 20;
    options.activeTableNotice = true;
    start(options);
    TableClient table;
    playAt101(table, SandboxGameServer::userName(), SandboxGameServer::sessionKey());
    TableClient lobby;
    joinLobby(lobby, SandboxGameServer::userName(), SandboxGameServer::sessionKey());
    EXPECT_TRUE(lobby.waitForEvent(kHasActiveTable));
    const auto ping = lobby.waitForEvent(kUpdatePing);
    ASSERT_TRUE(ping);
    EXPECT_EQ(JsonFields::integer(JsonFields::member(ping->event, "PingResult")), 20);
    TableClient idle;
    joinLobby(idle, player2, player2Key);
    ASSERT_TRUE(idle.waitForEvent(kUpdatePing));
    for (const auto& event : idle.events()) EXPECT_NE(event.code, kHasActiveTable) << "player2 has no table";
}

// A tournament added reaches every lobby as NEW_TOURNAMENT_ROW; one removed as REMOVE_TOURNAMENT.
TEST_F(LobbyOptionsTest, ATournamentAddedAndRemovedReachesTheLobbies) {
    start({});
    TableClient lobby;
    joinLobby(lobby, SandboxGameServer::userName(), SandboxGameServer::sessionKey(), server->backgammonTournamentPort());
    auto& tournaments = server->server().backgammonTournaments();
    sandbox::backgammon::Tournament added = *tournaments.tournament(502);
    added.id = 511;
    added.name = QStringLiteral("Added");
    tournaments.addTournament(added);
    const auto row = lobby.waitForEvent(kNewTournamentRow);
    ASSERT_TRUE(row);
    EXPECT_EQ(JsonFields::integer(JsonFields::member(JsonFields::member(row->event, "Tournament"), "TournamentId")),
              511);
    EXPECT_TRUE(tournaments.removeTournament(501));
    EXPECT_FALSE(tournaments.removeTournament(599));
    const auto removed = lobby.waitForEvent(kRemoveTournament);
    ASSERT_TRUE(removed);
    EXPECT_EQ(JsonFields::integer(JsonFields::member(removed->event, "TournamentId")), 501);
    EXPECT_EQ(tournaments.tournament(501), nullptr);
}

// A person whose tournament game waits for the rejoin (the table's link dropped) hears
// REJOIN_TOURNAMENT_GAME with that table after asking for the tournament's details.
TEST_F(LobbyOptionsTest, TheDetailsOfATournamentWhoseGameIsHeldTellThePlayerToRejoin) {
    sandbox::backgammon::LobbyOptions options;
    options.tournamentRejoinNotice = true;
    start(options);
    const quint16 port = server->backgammonTournamentPort();
    TableClient lobby;
    joinLobby(lobby, SandboxGameServer::userName(), SandboxGameServer::sessionKey(), port);
    lobby.send(kRegister, Json{{"TournamentId", 502}, {"IsRegistration", true}});
    const auto started = lobby.waitForEvent(kStartTournamentGame);
    ASSERT_TRUE(started);
    const QString tableId = JsonFields::text(started->event, "TableId");
    TableClient table;
    login(table, SandboxGameServer::userName(), SandboxGameServer::sessionKey(), port);
    table.send(kJoinTournamentGame, Json{{"TableId", tableId.toStdString()}});
    ASSERT_TRUE(table.waitForEvent(kNewGame));
    table.drop();
    ASSERT_TRUE(server->waitForLog(QStringLiteral("dropped, seat held")));

    TableClient back;
    joinLobby(back, SandboxGameServer::userName(), SandboxGameServer::sessionKey(), port);
    back.send(kDetails, Json{{"TournamentId", 502}});
    const auto rejoin = back.waitForEvent(kRejoinTournamentGame);
    ASSERT_TRUE(rejoin);
    EXPECT_EQ(JsonFields::text(rejoin->event, "TableId"), tableId);
    EXPECT_EQ(JsonFields::integer(JsonFields::member(rejoin->event, "TournamentId")), 502);
}

}  // namespace
}  // namespace sandbox_test
