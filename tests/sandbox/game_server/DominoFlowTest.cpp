// Players of the domino table server through the table protocol: logins, a seat at the
// sandbox opponent's open table with a hand dealt, and players' own tables.
#include <gtest/gtest.h>

#include <set>

#include "DominoClient.h"
#include "link/codec/JsonFields.h"
#include "support/SandboxGameServer.h"

namespace sandbox_test {
namespace {

using link::Json;
using link::JsonFields;
using testing_support::SandboxGameServer;

// Operations that the client sends. The events on the next line are numbered separately, so an
// operation and an event may share a number without being related.
constexpr int kJoinTable = 11, kConnectGame = 16;
constexpr int kNewGame = 2, kConnectToGame = 21;

const QString player2 = QStringLiteral("player2");
const QString player2Key = QStringLiteral("3F2504E0-4F89-11D3-9A0C-0305E82C3301");

// These tests run without a manual clock, so the opponent's pause is set to 0 and no time is spent
// waiting for it.
SandboxGameServer::Options fast() {
    SandboxGameServer::Options options;
    options.opponentPauseMs = 0;
    return options;
}

// Gives -1 for anything but an array, so a check for 0 passes only when the list is really there
// and empty, not when the field is missing.
int count(const Json& list) {
    return list.is_array() ? static_cast<int>(list.size()) : -1;
}

// SetUp only connects; logging in is left to the tests, because one of them needs a login that is
// refused. The client is declared after the server and so is destroyed before it.
class DominoFlowTest : public ::testing::Test {
protected:
    SandboxGameServer server{fast()};
    DominoClient client;

    void SetUp() override {
        ASSERT_TRUE(server.started()) << server.error().toStdString();
        ASSERT_NE(server.dominoPort(), 0);
        ASSERT_TRUE(client.connect(server.dominoPort()));
    }
    void login() {
        ASSERT_EQ(client.login(SandboxGameServer::userName(), SandboxGameServer::sessionKey()), 0);
    }

    // Joins the open table as the entry does (Status 1) and waits for the first hand.
    Json joinOpenTable(DominoClient& who) {
        who.send(kJoinTable, Json{{"44", "201"}, {"8", who.user().toStdString()}});
        const auto joined = who.waitForResponse(kJoinTable);
        EXPECT_TRUE(joined);
        // The fatal assertions of the test library need a function that returns void. This one
        // returns the hand, so it records the failure and leaves by itself with an empty record.
        if (!joined) return {};
        EXPECT_EQ(joined->returnCode, 0);
        EXPECT_GT(JsonFields::integer(JsonFields::member(joined->record, "38")), 0);
        // The server's event has to arrive before the client connects to the game; the join's
        // answer alone is not enough to go on.
        EXPECT_TRUE(who.waitForEvent(kConnectToGame));
        who.send(kConnectGame, Json{{"44", "201"}, {"37", false}, {"1", 1}, {"8", who.user().toStdString()}});
        const auto connected = who.waitForResponse(kConnectGame);
        EXPECT_TRUE(connected);
        if (!connected) return {};
        EXPECT_EQ(connected->returnCode, 0);
        const auto hand = who.waitForEvent(kNewGame);
        EXPECT_TRUE(hand);
        return hand ? hand->record : Json();
    }
};

TEST_F(DominoFlowTest, AcceptsALoginWithItsFieldsUnderTheirKeys) {
    login();
    EXPECT_TRUE(server.waitForLog(QStringLiteral("login user=player1 accepted")));
}

TEST_F(DominoFlowTest, RefusesALoginWhoseProofIsUnderAnotherKey) {
    // The session key in the login is the user's own and only the proof is made with another key,
    // so the refusal can come only from checking the proof.
    EXPECT_EQ(client.login(SandboxGameServer::userName(), SandboxGameServer::sessionKey(), player2Key), 1);
    const QString log = server.log().join(QLatin1Char('\n'));
    EXPECT_TRUE(log.contains(QStringLiteral("login user=player1 refused")));
    // The log names the user, but not even the first eight characters of the session key may
    // appear in it, in upper or lower case.
    EXPECT_FALSE(log.contains(SandboxGameServer::sessionKey().left(8), Qt::CaseInsensitive));
}

TEST_F(DominoFlowTest, AJoinOnTheOpenTableSeatsThePlayerAndDealsAHand) {
    login();
    const Json hand = joinOpenTable(client);
    EXPECT_EQ(JsonFields::text(hand, "66"), QStringLiteral("player1"));
    EXPECT_EQ(JsonFields::text(hand, "67"), QStringLiteral("sandbox"));
    EXPECT_EQ(count(JsonFields::member(hand, "68")), 7);
    EXPECT_EQ(JsonFields::integer(JsonFields::member(hand, "70")), 7);
    // A double-six set has 28 stones: 7 for the player and 7 for the opponent leave 14 in the
    // stock.
    EXPECT_EQ(JsonFields::integer(JsonFields::member(hand, "79")), 14);
    EXPECT_EQ(count(JsonFields::member(hand, "80")), 0);
    EXPECT_EQ(count(JsonFields::member(hand, "126")), 0);
    // Every stone of the hand is a distinct double-six stone.
    std::set<std::pair<int, int>> seen;
    for (const Json& stone : JsonFields::member(hand, "68")) {
        const int a = JsonFields::integer(JsonFields::member(stone, "SideA"));
        const int b = JsonFields::integer(JsonFields::member(stone, "SideB"));
        EXPECT_TRUE(a >= 0 && a <= 6 && b >= 0 && b <= 6);
        // The smaller side goes first in the pair, so 3-5 and 5-3 count as the same stone; the
        // insertion reports false for a repeat.
        EXPECT_TRUE(seen.insert({std::min(a, b), std::max(a, b)}).second);
    }
    EXPECT_TRUE(server.waitForLog(QStringLiteral("hand table=")));
}

TEST_F(DominoFlowTest, AJoinOnATableThatIsNotOpenIsRefused) {
    login();
    client.send(kJoinTable, Json{{"44", "999"}, {"8", "player1"}});
    const auto answer = client.waitForResponse(kJoinTable);
    ASSERT_TRUE(answer);
    // The refusal is an answer with its own return code, so the client is not left waiting for a
    // seat.
    EXPECT_EQ(answer->returnCode, 53);
}

TEST_F(DominoFlowTest, ASecondPlayerJoinsAPlayersOwnTableWhenTheOwnerAccepts) {
    login();
    // Created by connecting without a table (Status 0).
    client.send(kConnectGame, Json{{"44", "0"}, {"37", false}, {"1", 1}, {"8", "player1"}});
    const auto created = client.waitForResponse(kConnectGame);
    ASSERT_TRUE(created);
    ASSERT_EQ(created->returnCode, 0);
    // The server chooses the id of the new table; every later message of both players has to carry
    // this one.
    const QString tableId = JsonFields::text(created->record, "44");
    ASSERT_FALSE(tableId.isEmpty());
    // The sandbox opponent asks first; the owner sends it away and waits for a person.
    const auto sandboxAsks = client.waitForEvent(19);
    ASSERT_TRUE(sandboxAsks);
    EXPECT_EQ(JsonFields::text(sandboxAsks->record, "8"), QStringLiteral("sandbox"));
    // Operation 15 is the owner's answer to a request to join: false under 37 sends the asker
    // away, true lets them in.
    client.send(15, Json{{"8", "sandbox"}, {"37", false}, {"44", tableId.toStdString()}});
    // The second player asks only after the server has dealt with this refusal; otherwise the two
    // requests could overlap and the order of events would not be certain.
    ASSERT_TRUE(server.waitForLog(QStringLiteral("refused sandbox")));

    DominoClient second;
    ASSERT_TRUE(second.connect(server.dominoPort()));
    ASSERT_EQ(second.login(player2, player2Key), 0);
    // The owner has already received one event 19, for the sandbox opponent. Searching from this
    // position makes the later wait find the second player's request instead of that one.
    const size_t before = client.events().size();
    second.send(kJoinTable, Json{{"44", tableId.toStdString()}, {"8", "player2"}});
    const auto joined = second.waitForResponse(kJoinTable);
    ASSERT_TRUE(joined);
    ASSERT_EQ(joined->returnCode, 0);
    const auto asks = client.waitForEvent(19, before);
    ASSERT_TRUE(asks);
    EXPECT_EQ(JsonFields::text(asks->record, "8"), player2);
    client.send(15, Json{{"8", "player2"}, {"37", true}, {"44", tableId.toStdString()}});
    // The join's answer with code 0 came before the owner decided; this event follows the
    // acceptance, and only then does the second player connect.
    ASSERT_TRUE(second.waitForEvent(kConnectToGame));
    second.send(kConnectGame, Json{{"44", tableId.toStdString()}, {"37", false}, {"1", 1}, {"8", "player2"}});
    const auto ownerHand = client.waitForEvent(kNewGame);
    const auto joinerHand = second.waitForEvent(kNewGame);
    ASSERT_TRUE(ownerHand && joinerHand);
    // Key 67 holds the name of the other player, so each of the two hands must name the opposite
    // person.
    EXPECT_EQ(JsonFields::text(ownerHand->record, "67"), player2);
    EXPECT_EQ(JsonFields::text(joinerHand->record, "67"), QStringLiteral("player1"));
    // Exactly one of them moves first.
    EXPECT_NE(JsonFields::member(ownerHand->record, "84").get<bool>(),
              JsonFields::member(joinerHand->record, "84").get<bool>());
}

}  // namespace
}  // namespace sandbox_test

namespace sandbox_test {
namespace {

// The tests' link drops reach the domino table: a person's turn drops its link once.
TEST(DominoChaosTest, ThePersonsTurnDropsItsLinkWhereTheOptionAsks) {
    // The options must be complete before the server is built, and the fixture builds its own
    // without link drops, so this test sets up its server and client itself.
    SandboxGameServer::Options options = fast();
    options.chaos.moments = {QStringLiteral("turn")};
    options.chaos.maxDrops = 1;
    SandboxGameServer server(options);
    ASSERT_TRUE(server.started()) << server.error().toStdString();
    DominoClient client;
    ASSERT_TRUE(client.connect(server.dominoPort()));
    ASSERT_EQ(client.login(SandboxGameServer::userName(), SandboxGameServer::sessionKey()), 0);
    client.send(kJoinTable, Json{{"44", "201"}, {"8", client.user().toStdString()}});
    ASSERT_TRUE(client.waitForEvent(kConnectToGame));
    client.send(kConnectGame, Json{{"44", "201"}, {"37", false}, {"1", 1}, {"8", client.user().toStdString()}});
    ASSERT_TRUE(client.waitForEvent(kNewGame));
    // The client plays nothing after the deal. If the opponent leads, it moves without a pause and
    // the turn still comes to the person, so the drop does not depend on who starts.
    ASSERT_TRUE(client.waitForClosed(5'000)) << "no drop at the person's turn";
    EXPECT_TRUE(server.waitForLog(QStringLiteral("chaos drop 1 at turn domino table=")));
    EXPECT_TRUE(server.waitForLog(QStringLiteral("user=player1")));
    // The limit of one drop is reached, and the count shows that the closed link was the server's
    // doing.
    EXPECT_EQ(server.server().chaos().drops(), 1);
}

}  // namespace
}  // namespace sandbox_test
