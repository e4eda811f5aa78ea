// The backgammon lobby on the table server's port, through its protocol: the join's lobby
// data, the open-table list page by page and by stake, tables made from the lobby (listed once
// their owner opens them, invalidated once taken), and the list's changes reaching every lobby.
#include <gtest/gtest.h>

#include "TableClient.h"
#include "backgammon/BackgammonService.h"
#include "link/codec/JsonFields.h"
#include "support/SandboxGameServer.h"

namespace sandbox_test {
namespace {

using link::Json;
using link::JsonFields;
using testing_support::SandboxGameServer;

// Request codes; a response carries the code of the request it answers, so the same constants
// serve for sending and waiting.
constexpr int kJoinLobby = 2, kCreateTable = 3, kGetTable = 4, kJoinGame = 5, kJoinTable = 6, kConfirmJoin = 7;
// Event codes are numbered apart from requests: 2 is a lobby join as a request but an invalidated
// row as an event, so waitForResponse and waitForEvent must not be mixed up.
constexpr int kAddTable = 1, kInvalidateRow = 2, kUpdateUserInfo = 11, kConfirm = 13;
const QString player2 = QStringLiteral("player2");
const QString player2Key = QStringLiteral("3F2504E0-4F89-11D3-9A0C-0305E82C3301");

// The index counts rows, not pages: after 18 rows from index 0 the next page starts at index 18. A
// stake bound of -1 leaves that side open.
Json pageFields(int index, int count, double min = -1, double max = -1) {
    return Json{{"GameTypeId", -1}, {"IsFree", true},  {"MaxLimit", max},         {"MinLimit", min},
                {"TableTypeId", -1}, {"Index", index}, {"Count", count},          {"PropertyName", "StateId"},
                {"Ascending", false}};
}

// The stake also serves as the limit. The row texts checked later, such as "5.00 GEL", "Single"
// and "Long", result from this record.
Json createFields(double stake) {
    return Json{{"GameTypeId", 3},      {"Stake", stake},      {"Limit", stake}, {"IsView", false},
                {"TimeTypeId", 1},      {"IsAllowChange", false}, {"TableTypeId", 1}, {"UserName", "player1"},
                {"Rules", "D|B|J|"},   {"Score", 1}};
}

// Each test gets its own server and a lobby already joined as player1, so tables made in one test
// don't change the counts in another. The server is declared first and therefore outlives the
// lobby's link.
class LobbyServerTest : public ::testing::Test {
protected:
    SandboxGameServer server;
    TableClient lobby;

    void SetUp() override {
        ASSERT_TRUE(server.started()) << server.error().toStdString();
        join(lobby, SandboxGameServer::userName(), SandboxGameServer::sessionKey());
    }

    // Connects, logs in and joins, in that order. A failed assertion here ends only this helper;
    // in SetUp it also keeps the test body from running.
    void join(TableClient& who, const QString& user, const QString& key) {
        ASSERT_TRUE(who.connect(server.backgammonPort()));
        ASSERT_EQ(who.login(user, key), 0);
        who.send(kJoinLobby, Json{{"OperatorId", 1}});
        ASSERT_TRUE(who.waitForResponse(kJoinLobby));
    }

    // The ids of one page.
    QStringList page(TableClient& who, const Json& fields) {
        // Remembers how many responses came before the request, so that a second page on the same
        // link isn't answered with the first one's stored response.
        const size_t from = who.responses().size();
        who.send(kGetTable, fields);
        const auto answer = who.waitForResponse(kGetTable, from);
        QStringList ids;
        // Failures come back as a one-entry list of text, which equals no list of table ids and
        // shows the reason in the test output.
        if (!answer) return {QStringLiteral("no answer")};
        if (answer->returnCode != 0) return {QStringLiteral("refused %1").arg(answer->returnCode)};
        for (const Json& row : JsonFields::member(answer->answer, "Tables"))
            ids << JsonFields::text(row, "TableId");
        return ids;
    }
};

TEST_F(LobbyServerTest, TheJoinGivesThePlayersLobbyDataAndTheStakeRanges) {
    // SetUp has already waited for this response, so the call finds it among those received and
    // the result can be used without a check.
    const auto joined = lobby.waitForResponse(kJoinLobby);
    const Json& answer = joined->answer;
    EXPECT_EQ(JsonFields::text(answer, "UserName"), QStringLiteral("player1"));
    EXPECT_EQ(JsonFields::number(JsonFields::member(answer, "Balance")), 1000);
    EXPECT_EQ(JsonFields::integer(JsonFields::member(answer, "Rank")), 1500);
    EXPECT_TRUE(JsonFields::member(answer, "CreateTableEnabled").get<bool>());
    EXPECT_FALSE(JsonFields::member(answer, "HasActiveTable").get<bool>());
    const Json& ranges = JsonFields::member(answer, "FilterLimits");
    ASSERT_EQ(ranges.size(), 3u);
    EXPECT_EQ(JsonFields::text(ranges[0], "Currency"), QStringLiteral("GEL"));
    EXPECT_EQ(JsonFields::number(JsonFields::member(ranges[1], "Min")), 5.01);
    EXPECT_EQ(JsonFields::number(JsonFields::member(ranges[1], "Max")), 50);
    ASSERT_FALSE(JsonFields::member(answer, "Limits").empty());
    EXPECT_TRUE(JsonFields::member(answer, "Limits")[0].contains("SeriaMaxScore"));
    EXPECT_GT(JsonFields::integer(JsonFields::member(answer, "TablesCount")), 25);
}

TEST_F(LobbyServerTest, PagesFollowEachOtherWithoutGapsOrRepeats) {
    const QStringList first = page(lobby, pageFields(0, 18));
    const QStringList second = page(lobby, pageFields(18, 15));
    ASSERT_EQ(first.size(), 18);
    ASSERT_EQ(second.size(), 15);
    // 18 and 15 rows make up all 33 open tables; a row repeated across the two pages would leave
    // fewer than 33 after the duplicates go.
    QStringList all = first + second;
    all.removeDuplicates();
    EXPECT_EQ(all.size(), 33);
    EXPECT_EQ(first.front(), QStringLiteral("101"));
    // The last page is short: the lobby knows it has everything.
    EXPECT_LT(page(lobby, pageFields(33, 15)).size(), 15);
}

TEST_F(LobbyServerTest, TheStakeFilterKeepsTheTablesInItsRange) {
    struct Case {
        double min, max;
        int count;
    };
    // Stakes: 1 x3 (101-103), then per variant 1, 2, 5, 10, 20, 50, 100, 500 and two series at 5.
    const Case cases[] = {{-1, -1, 33}, {0.5, 5, 3 + 3 * 5}, {5.01, 50, 3 * 3}, {50.01, 1000, 3 * 2}, {600, -1, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(page(lobby, pageFields(0, 100, c.min, c.max)).size(), c.count) << c.min << ".." << c.max;
}

TEST_F(LobbyServerTest, ABadPageIsRefused) {
    // A negative index and a negative count are each refused with return code 5, which page()
    // turns into this text.
    EXPECT_EQ(page(lobby, pageFields(-1, 10)), QStringList{QStringLiteral("refused 5")});
    EXPECT_EQ(page(lobby, pageFields(0, -3)), QStringList{QStringLiteral("refused 5")});
    // A huge page is cut to the server's most, not refused.
    EXPECT_EQ(page(lobby, pageFields(0, 1'000'000)).size(), 33);
}

TEST_F(LobbyServerTest, ATableMadeInTheLobbyIsListedOnceItsOwnerOpensItAndGoesWhenTaken) {
    // The watcher is a different user, since a second login as player1 would take the place of the
    // first lobby's link.
    TableClient watcher;
    join(watcher, player2, player2Key);
    lobby.send(kCreateTable, createFields(5));
    const auto created = lobby.waitForResponse(kCreateTable);
    ASSERT_TRUE(created);
    ASSERT_EQ(created->returnCode, 0);
    const QString tableId = JsonFields::text(created->answer, "TableId");
    // The balance is still the full 1000: making a table at stake 5 takes nothing from it.
    EXPECT_EQ(JsonFields::number(JsonFields::member(created->answer, "Balance")), 1000);
    EXPECT_FALSE(page(watcher, pageFields(0, 100)).contains(tableId)) << "not opened by its owner yet";

    // The lobby's link goes (the launcher swaps the lobby for the table), the table stays.
    lobby.drop();
    // The same player on a new link can open the table, because it belongs to the user and not to
    // the link that created it.
    TableClient owner;
    ASSERT_TRUE(owner.connect(server.backgammonPort()));
    ASSERT_EQ(owner.login(SandboxGameServer::userName(), SandboxGameServer::sessionKey()), 0);
    // The owner's join is what opens the table: it is listed from here on and announced to the
    // lobbies.
    owner.send(kJoinGame, Json{{"TableId", tableId.toStdString()}});
    const auto opened = owner.waitForResponse(kJoinGame);
    ASSERT_TRUE(opened);
    ASSERT_EQ(opened->returnCode, 0);

    const auto added = watcher.waitForEvent(kAddTable);
    ASSERT_TRUE(added.has_value());
    EXPECT_EQ(JsonFields::text(JsonFields::member(added->event, "Table"), "TableId"), tableId);
    const Json& row = JsonFields::member(added->event, "Table");
    EXPECT_EQ(JsonFields::text(JsonFields::member(row, "Player1"), "UserName"), QStringLiteral("player1"));
    // The second seat is present in the row but has no name, which is how a free seat shows.
    EXPECT_FALSE(JsonFields::member(row, "Player2").contains("UserName"));
    EXPECT_EQ(JsonFields::text(row, "Stake"), QStringLiteral("5.00 GEL"));
    EXPECT_EQ(JsonFields::text(row, "Type"), QStringLiteral("Single"));
    EXPECT_EQ(JsonFields::text(row, "Variation"), QStringLiteral("Long"));
    EXPECT_TRUE(watcher.waitForEvent(kUpdateUserInfo));
    // A page of one row makes the order visible: without the player's table it would hold 101.
    EXPECT_EQ(page(watcher, pageFields(0, 1)), QStringList{tableId}) << "a player's table comes first";

    // player2 offers from the table module, the owner accepts: the row goes from every lobby.
    TableClient joiner;
    ASSERT_TRUE(joiner.connect(server.backgammonPort()));
    ASSERT_EQ(joiner.login(player2, player2Key), 0);
    joiner.send(kJoinTable, Json{{"TableId", tableId.toStdString()}, {"IsReCreateTable", false}});
    // The join is only an offer. The owner has to see it before accepting, and the acceptance
    // names the player whose offer it takes.
    ASSERT_TRUE(owner.waitForEventWith(kConfirm, "OfferorName", player2));
    owner.send(kConfirmJoin, Json{{"Accepted", true}, {"UserName", "player2"}});
    // The joiner's table link replaced player2's lobby link; a third lobby hears the change.
    TableClient third;
    join(third, QStringLiteral("player3"), QStringLiteral("A1B2C3D4-E5F6-4789-ABCD-EF0123456789"));
    // The log line shows that the server has handled the acceptance; a page asked for earlier
    // could still list the table.
    EXPECT_TRUE(server.waitForLog(QStringLiteral("lobby table=") + tableId + QStringLiteral(" unlisted")));
    EXPECT_FALSE(page(third, pageFields(0, 100)).contains(tableId));
}

// The roles are turned round: player2 owns the table and the fixture's lobby never asks for a
// page, so it can learn of both changes only from pushed events.
TEST_F(LobbyServerTest, ALobbyHearsTablesOpenedAndTakenWhileItWatches) {
    TableClient owner;
    ASSERT_TRUE(owner.connect(server.backgammonPort()));
    ASSERT_EQ(owner.login(player2, player2Key), 0);
    owner.send(kCreateTable, createFields(2));
    const auto created = owner.waitForResponse(kCreateTable);
    ASSERT_TRUE(created && created->returnCode == 0);
    const QString tableId = JsonFields::text(created->answer, "TableId");
    // Until the owner joins, the table is unlisted and the lobby would wait in vain for the added
    // row.
    owner.send(kJoinGame, Json{{"TableId", tableId.toStdString()}});
    const auto added = lobby.waitForEvent(kAddTable);
    ASSERT_TRUE(added);
    EXPECT_EQ(JsonFields::text(JsonFields::member(added->event, "Table"), "TableId"), tableId);
    // The sandbox opponent offers after its pause; the owner takes it.
    ASSERT_TRUE(owner.waitForEventWith(kConfirm, "OfferorName", QStringLiteral("sandbox")));
    owner.send(kConfirmJoin, Json{{"Accepted", true}, {"UserName", "sandbox"}});
    // The event carries the table's id, which tells a lobby which row to drop.
    const auto gone = lobby.waitForEvent(kInvalidateRow);
    ASSERT_TRUE(gone);
    EXPECT_EQ(JsonFields::text(JsonFields::member(gone->event, "Table"), "TableId"), tableId);
}

}  // namespace
}  // namespace sandbox_test
