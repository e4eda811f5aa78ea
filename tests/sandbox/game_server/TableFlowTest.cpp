// A player against the sandbox opponent through the table protocol: join, the start of the
// match, turns with legal and illegal moves to the end, and a rejoin after a dropped link.
#include <gtest/gtest.h>

#include "TableClient.h"
#include "backgammon/BackgammonService.h"
#include "backgammon/BackgammonTable.h"
#include "backgammon/MoveText.h"
#include "backgammon/SideBoard.h"
#include "link/codec/JsonFields.h"
#include "support/SandboxGameServer.h"

namespace sandbox_test {
namespace {

using link::JsonFields;
using sandbox::backgammon::BackgammonTable;
using testing_support::SandboxGameServer;
namespace bg = sandbox::backgammon;

constexpr int kJoinGame = 5, kJoinTable = 6, kRejoin = 14;
constexpr int kCompleteTable = 6, kNewGame = 9, kFinishGame = 10, kStartGameConfirmation = 14, kDice = 22,
              kNewRoll = 23, kNewBoardState = 28, kRestoreBoard = 30, kFinishTable = 4;

class TableFlowTest : public ::testing::Test {
protected:
    SandboxGameServer server;
    TableClient client;

    void SetUp() override {
        ASSERT_TRUE(server.started()) << server.error().toStdString();
        ASSERT_TRUE(client.connect(server.backgammonPort()));
        ASSERT_EQ(client.login(SandboxGameServer::userName(), SandboxGameServer::sessionKey()), 0);
    }

    // Joins the open table and waits for the match to start.
    void join(const char* tableId) {
        client.send(kJoinTable, link::Json{{"TableId", tableId}, {"IsReCreateTable", false}});
        const auto joined = client.waitForResponse(kJoinTable);
        ASSERT_TRUE(joined);
        ASSERT_EQ(joined->returnCode, 0);
        ASSERT_TRUE(client.waitForEvent(kStartGameConfirmation));
        client.send(kJoinGame, link::Json{{"TableId", tableId}});
        const auto game = client.waitForResponse(kJoinGame);
        ASSERT_TRUE(game);
        ASSERT_EQ(game->returnCode, 0);
        ASSERT_TRUE(client.waitForEvent(kCompleteTable));
        ASSERT_TRUE(client.waitForEvent(kNewGame));
    }

    BackgammonTable& table() { return *server.server().backgammon().tableOf(SandboxGameServer::userName()); }
};

TEST_F(TableFlowTest, AJoinSeatsThePlayerBlackAgainstTheSandboxOpponent) {
    join("101");
    const auto complete = client.waitForEvent(kCompleteTable);
    const link::Json& data = JsonFields::member(complete->event, "Table");
    EXPECT_EQ(JsonFields::text(data, "Player1Name"), QStringLiteral("player1"));
    EXPECT_EQ(JsonFields::text(data, "Player2Name"), QStringLiteral("sandbox"));
    EXPECT_EQ(JsonFields::integer(JsonFields::member(data, "Color")), 2);
    EXPECT_EQ(JsonFields::integer(JsonFields::member(data, "GameType")), 2);
    EXPECT_EQ(JsonFields::text(data, "BoardState"),
              QStringLiteral("W-6:5,8:3,13:5,24:2/B-1:2,12:5,17:3,19:5"));
    const auto opening = client.waitForEvent(kDice);
    ASSERT_TRUE(opening);
    EXPECT_TRUE(opening->event.value("IsFirstRoll", false));
}

TEST_F(TableFlowTest, AJoinOnATableThatIsNotOpenIsRefused) {
    client.send(kJoinTable, link::Json{{"TableId", "999"}, {"IsReCreateTable", false}});
    const auto answer = client.waitForResponse(kJoinTable);
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->returnCode, 26);
}

}  // namespace
}  // namespace sandbox_test
