// The sandbox's domino lobby and tournament servers through their protocol, with the table
// server behind them: a table made in the lobby is listed to every lobby and opened by its
// owner's table module, another player joins it and both are dealt; a sit-and-go that a person
// joins is filled by sandbox players and its game opens on the table server.
#include <gtest/gtest.h>

#include <memory>

#include "DominoClient.h"
#include "link/codec/JsonFields.h"
#include "support/SandboxGameServer.h"

namespace sandbox_test {
namespace {

using link::Json;
using link::JsonFields;
using testing_support::SandboxGameServer;

constexpr int kJoinLobby = 2, kCreateTable = 3, kGetTable = 4, kRegister = 107;
constexpr int kNewTableRow = 36, kChangedTableRow = 37, kTournamentChanged = 101, kStartTournamentGame = 200;
constexpr int kJoinTable = 11, kConfirmStart = 15, kConnectGame = 16, kStartTournamentTable = 50;
constexpr int kNewGame = 2, kJoinRequest = 19, kConnectToGame = 21;

const QString player2 = QStringLiteral("player2");
const QString player2Key = QStringLiteral("3F2504E0-4F89-11D3-9A0C-0305E82C3301");

class DominoLobbyServerTest : public ::testing::Test {
protected:
    // The sandbox opponent's pause: long enough that it never offers to join before a person.
    void start(int opponentPauseMs) {
        SandboxGameServer::Options options;
        options.opponentPauseMs = opponentPauseMs;
        options.dominoSitAndGoFillPauseMs = 0;
        serverHolder = std::make_unique<SandboxGameServer>(options);
        ASSERT_TRUE(serverHolder->started()) << serverHolder->error().toStdString();
    }
    std::unique_ptr<SandboxGameServer> serverHolder;

    // A client logged in on a port, joined to the lobby when asked.
    void enter(DominoClient& client, quint16 port, const QString& user, const QString& key, bool joinLobby) {
        ASSERT_TRUE(client.connect(port));
        ASSERT_EQ(client.login(user, key), 0);
        if (!joinLobby) return;
        client.send(kJoinLobby, Json{{"1", 1}, {"8", user.toStdString()}});
        const auto joined = client.waitForResponse(kJoinLobby);
        ASSERT_TRUE(joined);
        ASSERT_EQ(joined->returnCode, 0);
        EXPECT_EQ(JsonFields::integer(JsonFields::member(joined->record, "102")), 15);
    }
};

TEST_F(DominoLobbyServerTest, ATableMadeInTheLobbyIsListedOpenedJoinedAndDealt) {
    start(600'000);
    SandboxGameServer& server = *serverHolder;
    DominoClient ownerLobby, otherLobby;
    enter(ownerLobby, server.dominoLobbyPort(), SandboxGameServer::userName(), SandboxGameServer::sessionKey(), true);
    enter(otherLobby, server.dominoLobbyPort(), player2, player2Key, true);

    ownerLobby.send(kCreateTable, Json{{"1", 1}, {"8", "player1"}, {"16", 230}, {"95", 1}, {"94", 30},
                                       {"96", true}, {"97", false}, {"15", true}});
    const auto created = ownerLobby.waitForResponse(kCreateTable);
    ASSERT_TRUE(created);
    ASSERT_EQ(created->returnCode, 0);
    const QString tableId = JsonFields::text(JsonFields::member(created->record, "44"));
    ASSERT_FALSE(tableId.isEmpty());
    const auto listed = otherLobby.waitForEvent(kNewTableRow);
    ASSERT_TRUE(listed);
    const Json& row = JsonFields::member(listed->record, "124");
    EXPECT_EQ(JsonFields::text(JsonFields::member(row, "PlayerOne")), "player1");
    EXPECT_EQ(JsonFields::integer(JsonFields::member(row, "GameAmount")), 230);
    EXPECT_EQ(JsonFields::text(JsonFields::member(JsonFields::member(row, "RowInfo"), "TableId")), tableId);

    // A page within the bounds lists it beside the sandbox opponent's; one below does not.
    otherLobby.send(kGetTable, Json{{"1", 1}, {"15", -1}, {"13", 200}, {"14", 300}, {"10", {-1, -1, -1, -1}},
                                    {"164", 0}, {"165", 20}});
    const auto page = otherLobby.waitForResponse(kGetTable);
    ASSERT_TRUE(page);
    ASSERT_EQ(JsonFields::member(page->record, "2").size(), 1u);

    // The owner's table module opens the reserved table (Status 0), player2's joins it (Status 1).
    DominoClient ownerTable, otherTable;
    enter(ownerTable, server.dominoPort(), SandboxGameServer::userName(), SandboxGameServer::sessionKey(), false);
    ownerTable.send(kConnectGame, Json{{"44", tableId.toStdString()}, {"37", false}, {"1", 1}, {"8", "player1"}});
    const auto opened = ownerTable.waitForResponse(kConnectGame);
    ASSERT_TRUE(opened);
    ASSERT_EQ(opened->returnCode, 0);
    EXPECT_EQ(JsonFields::text(opened->record, "44"), tableId);

    enter(otherTable, server.dominoPort(), player2, player2Key, false);
    otherTable.send(kJoinTable, Json{{"44", tableId.toStdString()}, {"8", "player2"}});
    const auto joined = otherTable.waitForResponse(kJoinTable);
    ASSERT_TRUE(joined);
    ASSERT_EQ(joined->returnCode, 0);
    const auto asks = ownerTable.waitForEvent(kJoinRequest);
    ASSERT_TRUE(asks);
    EXPECT_EQ(JsonFields::text(asks->record, "8"), player2);
    ownerTable.send(kConfirmStart, Json{{"8", "player2"}, {"37", true}, {"44", tableId.toStdString()}});
    ASSERT_TRUE(otherTable.waitForEvent(kConnectToGame));
    otherTable.send(kConnectGame, Json{{"44", tableId.toStdString()}, {"37", false}, {"1", 1}, {"8", "player2"}});
    ASSERT_TRUE(ownerTable.waitForEvent(kNewGame));
    ASSERT_TRUE(otherTable.waitForEvent(kNewGame));

    // The lobbies hear that the table is taken, then that it left the list once in play.
    bool gone = false;
    ASSERT_TRUE(testing_support::waitFor([&] {
        for (const auto& event : otherLobby.events()) {
            if (event.code != kChangedTableRow) continue;
            const Json& info = JsonFields::member(JsonFields::member(event.record, "2"), "RowInfo");
            if (JsonFields::text(JsonFields::member(info, "TableId")) == tableId &&
                JsonFields::member(info, "Status") == Json(true))
                gone = true;
        }
        return gone;
    }));
}

TEST_F(DominoLobbyServerTest, ASitAndGoFilledBySandboxPlayersOpensItsGameOnTheTableServer) {
    start(0);
    SandboxGameServer& server = *serverHolder;
    DominoClient tournaments;
    enter(tournaments, server.dominoTournamentPort(), SandboxGameServer::userName(), SandboxGameServer::sessionKey(),
          false);
    tournaments.send(kRegister, Json{{"143", 302}, {"1", 1}});
    const auto registered = tournaments.waitForResponse(kRegister);
    ASSERT_TRUE(registered);
    ASSERT_EQ(registered->returnCode, 0);
    const auto start = tournaments.waitForEvent(kStartTournamentGame);
    ASSERT_TRUE(start) << server.log().join(QLatin1Char('\n')).toStdString();
    const QString tableId = JsonFields::text(JsonFields::member(start->record, "44"));
    bool active = false;
    for (const auto& event : tournaments.events()) {
        if (event.code == kTournamentChanged &&
            JsonFields::text(JsonFields::member(JsonFields::member(event.record, "145"), "Status")) == "Active")
            active = true;
    }
    EXPECT_TRUE(active);

    DominoClient table;
    enter(table, server.dominoPort(), SandboxGameServer::userName(), SandboxGameServer::sessionKey(), false);
    table.send(kStartTournamentTable, Json{{"44", tableId.toStdString()}});
    const auto waiting = table.waitForResponse(kStartTournamentTable);
    ASSERT_TRUE(waiting);
    ASSERT_EQ(waiting->returnCode, 0);
    const auto hand = table.waitForEvent(kNewGame);
    ASSERT_TRUE(hand);
    EXPECT_EQ(JsonFields::text(hand->record, "67"), QStringLiteral("sandbox"));

    // Registration is closed once it runs.
    const size_t before = tournaments.responses().size();
    tournaments.send(kRegister, Json{{"143", 302}, {"1", 1}});
    const auto late = tournaments.waitForResponse(kRegister, before);
    ASSERT_TRUE(late);
    EXPECT_EQ(late->returnCode, 14);
}

}  // namespace
}  // namespace sandbox_test
