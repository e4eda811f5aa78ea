// The backgammon tournament server through its protocol: the list by type, registration with
// its buy-in and the events every lobby hears, the refusals, and a whole knock-out in which a
// person plays their tournament games on the tournament server against sandbox players.
#include <gtest/gtest.h>

#include <QTemporaryFile>

#include "ScriptedPlayer.h"
#include "TableClient.h"
#include "backgammon/TournamentService.h"
#include "link/codec/JsonFields.h"
#include "support/SandboxGameServer.h"
#include "support/WaitFor.h"

namespace sandbox_test {
namespace {

using link::Json;
using link::JsonFields;
using testing_support::SandboxGameServer;

// Request codes. The server answers under the code that was asked, so ask() can send a code and
// wait for the same one.
constexpr int kJoinLobby = 2, kJoinTournamentGame = 22, kRegister = 23, kList = 24, kDetails = 25, kInfo = 28,
              kPlayers = 31;
// Event codes, which the server sends unasked. They are awaited with waitForEvent(), apart from
// the responses.
constexpr int kNewBalance = 0, kInvalidateTournament = 35, kAddGame = 38, kAddPlayer = 39, kUpdatePlayer = 41,
              kStartGame = 43, kRegistrationButton = 50;

// The start pause decides what a test can look at. With 600'000 ms (ten minutes) a tournament
// stays open for registration throughout the test, while 10 ms lets it begin almost at once.
// Opponents move without a pause to keep whole games short.
SandboxGameServer::Options options(int startPauseMs) {
    SandboxGameServer::Options o;
    o.tournamentStartPauseMs = startPauseMs;
    o.opponentPauseMs = 0;
    return o;
}

class TournamentServerTest : public ::testing::Test {
protected:
    std::unique_ptr<SandboxGameServer> server;
    // Declared after server, so it is destroyed first and the client goes away while its server
    // still exists.
    TableClient lobby;

    // Must run first in each test, since server is null until then. It returns void because the
    // ASSERT macros need that.
    void start(int startPauseMs, const QString& usersFile = {}) {
        auto o = options(startPauseMs);
        o.usersFile = usersFile;
        server = std::make_unique<SandboxGameServer>(o);
        ASSERT_TRUE(server->started()) << server->error().toStdString();
        joinLobby(lobby);
    }
    void joinLobby(TableClient& who) {
        ASSERT_TRUE(who.connect(server->backgammonTournamentPort()));
        ASSERT_EQ(who.login(SandboxGameServer::userName(), SandboxGameServer::sessionKey()), 0);
        // Counting the responses before sending makes the wait skip earlier answers with the same
        // code.
        const size_t from = who.responses().size();
        who.send(kJoinLobby, Json{{"OperatorId", 1}});
        ASSERT_TRUE(who.waitForResponse(kJoinLobby, from));
    }
    // Sends a request from the lobby and returns the first answer to that code which arrives after
    // the call, or nothing when none comes in time.
    std::optional<TableResponse> ask(int code, const Json& fields) {
        const size_t from = lobby.responses().size();
        lobby.send(code, fields);
        return lobby.waitForResponse(code, from);
    }
    // Returns the server's return code, or -1 when no answer came, which no test expects. A null
    // flag leaves IsRegistration out of the request altogether, which is how the missing field is
    // tested.
    int registration(int tournament, const Json& flag) {
        Json fields{{"TournamentId", tournament}};
        if (!flag.is_null()) fields["IsRegistration"] = flag;
        const auto answer = ask(kRegister, fields);
        return answer ? answer->returnCode : -1;
    }
    // Looks straight into the state of the server in this process, without the protocol. The id
    // must exist, because the result of the lookup is dereferenced unchecked.
    const sandbox::backgammon::Tournament& tournament(int id) {
        return *server->server().backgammonTournaments().tournament(id);
    }
};

TEST_F(TournamentServerTest, TheListHoldsTheTournamentsOfTheTypeAskedFor) {
    start(600'000);
    struct Case {
        int type;
        std::vector<int> ids;
    };
    // Types -1 and 0 both give the whole list. The ids are compared as vectors, so their order
    // counts too.
    const Case cases[] = {{-1, {501, 502, 503, 504}}, {0, {501, 502, 503, 504}}, {1, {501, 504}}, {2, {503}}, {3, {502}}};
    for (const Case& c : cases) {
        const auto answer = ask(kList, Json{{"TournamentType", c.type}});
        ASSERT_TRUE(answer);
        std::vector<int> ids;
        for (const Json& row : JsonFields::member(answer->answer, "Tournaments"))
            ids.push_back(JsonFields::integer(JsonFields::member(row, "TournamentId")));
        EXPECT_EQ(ids, c.ids) << "type " << c.type;
    }
    // Type 3 matches 502 alone, so row 0 is that tournament: the free one with four places which
    // the knock-out test plays.
    const auto list = ask(kList, Json{{"TournamentType", 3}});
    const Json& row = JsonFields::member(list->answer, "Tournaments")[0];
    EXPECT_EQ(JsonFields::text(row, "State"), QStringLiteral("RegistrationOpened"));
    EXPECT_EQ(JsonFields::text(row, "Type"), QStringLiteral("FreeRoll"));
    EXPECT_EQ(JsonFields::integer(JsonFields::member(row, "MaxPlayerCount")), 4);
}

// Two lobbies are needed here, because registering sends some events to the registrant alone and
// others to everyone watching. The test registers player1 in 501, checks both sides, then leaves
// again and checks that money and status are back.
TEST_F(TournamentServerTest, RegisteringTakesTheBuyInAndLeavingGivesItBack) {
    start(600'000);
    TableClient other;  // another lobby watching: player2
    ASSERT_TRUE(other.connect(server->backgammonTournamentPort()));
    ASSERT_EQ(other.login(QStringLiteral("player2"), QStringLiteral("3F2504E0-4F89-11D3-9A0C-0305E82C3301")), 0);
    other.send(kJoinLobby, Json{{"OperatorId", 1}});
    ASSERT_TRUE(other.waitForResponse(kJoinLobby));

    auto answer = ask(kRegister, Json{{"TournamentId", 501}, {"IsRegistration", true}});
    ASSERT_TRUE(answer);
    ASSERT_EQ(answer->returnCode, 0);
    // The buy-in of 10.00 comes off a balance of 1000, leaving 990. The same figure must arrive
    // twice, in the answer and in the balance event.
    EXPECT_EQ(JsonFields::number(JsonFields::member(answer->answer, "Balance")), 990);
    const auto balance = lobby.waitForEvent(kNewBalance);
    ASSERT_TRUE(balance);
    EXPECT_EQ(JsonFields::number(JsonFields::member(balance->event, "Balance")), 990);
    const auto button = lobby.waitForEvent(kRegistrationButton);
    ASSERT_TRUE(button);
    // Status 2 means registered. After leaving, the details request further down reports 1 while
    // registration is still open.
    EXPECT_EQ(JsonFields::integer(JsonFields::member(button->event, "RegistrationStatus")), 2);
    const auto added = other.waitForEvent(kAddPlayer);
    ASSERT_TRUE(added);
    EXPECT_EQ(JsonFields::text(JsonFields::member(JsonFields::member(added->event, "TournamentPlayerInfo"), "Player"),
                               "UserName"),
              QStringLiteral("player1"));
    const auto changed = other.waitForEvent(kInvalidateTournament);
    ASSERT_TRUE(changed);
    EXPECT_EQ(JsonFields::integer(JsonFields::member(JsonFields::member(changed->event, "Tournament"),
                                                     "CurrentPlayersCount")),
              1);
    // Looks through all events since the connection began, then waits 50 ms more. A passing check
    // always uses up that wait, so it is kept short.
    EXPECT_FALSE(other.waitForEvent(kRegistrationButton, 0, 50)) << "the button is the registrant's own";

    const auto info = ask(kInfo, Json{{"TournamentId", 501}});
    const Json& fields = JsonFields::member(info->answer, "TournamentInfo");
    EXPECT_EQ(JsonFields::integer(JsonFields::member(fields, "RegistrationStatus")), 2);
    EXPECT_EQ(JsonFields::text(fields, "BuyIn"), QStringLiteral("10.00 GEL"));
    // Asks for up to 15 players from the first one on, and gets only the single registrant.
    const auto players = ask(kPlayers, Json{{"TournamentId", 501}, {"Index", 0}, {"Count", 15}});
    EXPECT_EQ(JsonFields::member(players->answer, "TournamentPlayersInfo").size(), 1u);

    answer = ask(kRegister, Json{{"TournamentId", 501}, {"IsRegistration", false}});
    ASSERT_EQ(answer->returnCode, 0);
    EXPECT_EQ(JsonFields::number(JsonFields::member(answer->answer, "Balance")), 1000);
    const auto left = other.waitForEvent(kUpdatePlayer);
    ASSERT_TRUE(left);
    // Leaving reaches the other lobby as an update of the player, with State 4, and not as a
    // removal.
    EXPECT_EQ(JsonFields::integer(JsonFields::member(
                  JsonFields::member(JsonFields::member(left->event, "TournamentPlayerInfo"), "Player"), "State")),
              4);
    const auto details = ask(kDetails, Json{{"TournamentId", 501}});
    EXPECT_EQ(JsonFields::integer(JsonFields::member(details->answer, "RegistrationStatus")), 1);
    EXPECT_FALSE(JsonFields::member(details->answer, "LevelsInfo").empty());
    EXPECT_EQ(tournament(501).state, QStringLiteral("RegistrationOpened")) << "nobody left: no start";
}

TEST_F(TournamentServerTest, RegistrationsThatCannotBeAreRefused) {
    QTemporaryFile users;
    ASSERT_TRUE(users.open());
    // Gives the account that joinLobby() logs in with a balance of 4, below the buy-in of 10.00
    // for tournament 501.
    users.write(R"({"users": [{"name": "player1", "sessionKey": "6F9619FF-8B86-D011-B42D-00C04FC964FF",
                               "balance": 4, "rank": 1500, "avatarId": 1}]})");
    // The server opens the file by name, so buffered text has to be on disk before start(). The
    // file is deleted when users goes out of scope.
    users.flush();
    start(600'000, users.fileName());
    struct Case {
        const char* what;
        int tournament;
        Json flag;
        int returnCode;
    };
    // Code 3 stands for too little money, 12 for a tournament or player in the wrong state, and 5
    // for a request that names no known tournament or lacks the flag.
    const Case cases[] = {
        {"the buy-in above the balance", 501, true, 3},
        {"an announced tournament", 503, true, 12},
        {"a finished tournament", 504, true, 12},
        {"leaving without being in", 502, false, 12},
        {"no registration flag", 502, Json(), 5},
        {"an unknown tournament", 999, true, 5},
    };
    // None of these cases leaves a registration behind. The order matters: leaving 502 is refused
    // only because player1 registers there afterwards.
    for (const Case& c : cases) EXPECT_EQ(registration(c.tournament, c.flag), c.returnCode) << c.what;
    EXPECT_EQ(registration(502, true), 0) << "a freeroll needs no money";
    EXPECT_EQ(registration(502, true), 12) << "in twice";
}

// Each round of the loop waits for a start event in a lobby, plays that game over a second
// connection, then returns to a new lobby. The person may lose the semi-final, so the tournament
// can also finish without them.
TEST_F(TournamentServerTest, APersonPlaysTheKnockOutOnTheTournamentServerToItsEnd) {
    start(10);
    ASSERT_EQ(registration(502, true), 0);
    int games = 0;
    auto finished = [&] { return tournament(502).state == QStringLiteral("Finished"); };
    // Points at the lobby client in use. The vector holds the clients by pointer, so adding one
    // never moves those before it.
    TableClient* watching = &lobby;
    std::vector<std::unique_ptr<TableClient>> lobbies;
    while (!finished()) {
        // The lobby hears the person's game (again at each join while it waits) and opens the table.
        const auto started = watching->waitForAnyEvent({kStartGame}, 0, 10'000);
        // No game within ten seconds ends the loop. That is fine if the others finished the
        // tournament meanwhile; otherwise the check after the loop fails and prints the server
        // log.
        if (!started) break;
        const QString tableId = JsonFields::text(watching->events()[*started].event, "TableId");
        TableClient table;
        ASSERT_TRUE(table.connect(server->backgammonTournamentPort()));
        ASSERT_EQ(table.login(SandboxGameServer::userName(), SandboxGameServer::sessionKey()), 0);
        table.send(kJoinTournamentGame, Json{{"TableId", tableId.toStdString()}});
        const auto came = table.waitForResponse(kJoinTournamentGame);
        ASSERT_TRUE(came);
        ASSERT_EQ(came->returnCode, 0);
        ScriptedPlayer player(table);
        // Each poll lets the scripted player take one step, so the wait itself drives the game,
        // for at most 60 seconds.
        ASSERT_TRUE(testing_support::waitFor(
            [&] {
                player.step();
                return player.finished();
            },
            60'000));
        EXPECT_TRUE(player.problems().isEmpty()) << player.problems().join(QLatin1Char('\n')).toStdString();
        ++games;
        // Back to the lobby: the table's login took the lobby's place on this server.
        table.drop();
        // A new client starts with an empty event list. The search from index 0 at the top of the
        // loop would find the last game's start event again in a reused one.
        lobbies.push_back(std::make_unique<TableClient>());
        watching = lobbies.back().get();
        joinLobby(*watching);
        // The result is ignored on purpose: this only gives the server time to finish or send
        // something, and the loop decides what follows.
        testing_support::waitFor([&] { return finished() || !watching->events().empty(); }, 5'000);
    }
    ASSERT_TRUE(finished()) << server->log().join(QLatin1Char('\n')).toStdString();
    EXPECT_GE(games, 1);
    // One game if the person loses the semi-final, two if they win it and play the final.
    EXPECT_LE(games, 2);
    const auto& t = tournament(502);
    ASSERT_EQ(t.players.size(), 4u);
    std::vector<int> places;
    for (const auto& p : t.players) places.push_back(p.place);
    // Players are not stored in order of place. Once sorted, the places must be exactly 1 to 4,
    // with none shared or missing.
    std::sort(places.begin(), places.end());
    EXPECT_EQ(places, (std::vector<int>{1, 2, 3, 4}));
    // Four players need 2 + 1 = 3 games, including those the person took no part in.
    EXPECT_EQ(t.games.size(), 3u) << "two semi-finals and the final";
    EXPECT_EQ(server->logLines(QStringLiteral("tournament id=502 finished")).size(), 1);
}

// The stranger has a valid login and a real table id, taken from player1's start event, so only
// the seat's owner can be the reason for code 26.
TEST_F(TournamentServerTest, AJoinToAnotherPlayersTableIsRefused) {
    start(10);
    ASSERT_EQ(registration(502, true), 0);
    const auto started = lobby.waitForEvent(kStartGame);
    ASSERT_TRUE(started);
    TableClient stranger;
    ASSERT_TRUE(stranger.connect(server->backgammonTournamentPort()));
    ASSERT_EQ(stranger.login(QStringLiteral("player2"), QStringLiteral("3F2504E0-4F89-11D3-9A0C-0305E82C3301")), 0);
    stranger.send(kJoinTournamentGame, Json{{"TableId", JsonFields::text(started->event, "TableId").toStdString()}});
    const auto answer = stranger.waitForResponse(kJoinTournamentGame);
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->returnCode, 26);
    EXPECT_TRUE(lobby.waitForEvent(kAddGame));
}

}  // namespace
}  // namespace sandbox_test
