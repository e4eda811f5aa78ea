/*
 * Checks how the controller keeps the lobby's table rows in order and tells the views about
 * changes. A full list replaces the rows, a new table joins them at one end, and a changed table
 * is moved or removed; the tests compare the model's rows with the notifications a recorder hears.
 * The bus and the controller are single instances, so every test starts by resetting the bus,
 * registering a fresh model and clearing the promotion callbacks.
 */
#include <gtest/gtest.h>

#include <memory>

#include "games/domino_lobby/controller/CellRows.h"
#include "games/domino_lobby/controller/ControllerOfTables.h"
#include "games/domino_lobby/controller/RowBodies.h"
#include "games/domino_lobby/enums/Notifications.h"
#include "games/domino_lobby/model/ModelOfLobby.h"
#include "platform/Trace.h"
#include "platform/bus/Facade.h"
#include "support/NotificationRecorder.h"

namespace {

using namespace domlobby;
using testing_support::NotificationRecorder;

// A table row as the server sends it; closed marks a table whose row must go.
link::Json table(int id, const std::string& second = "", bool closed = false,
                 const std::string& first = "owner") {
    // An empty second player means a free seat. RowId is ten times the table id, so the two can't
    // be mistaken for each other in a check.
    return {{"PlayerOne", first},
            {"PlayerTwo", second},
            {"Point", 3},
            {"RowInfo", {{"TableId", id}, {"RowId", id * 10}, {"Status", closed}}}};
}

// Reduces the rows to their ids, so that a test can compare the order at a glance.
std::vector<int> ids(const std::vector<link::Json>& rows) {
    std::vector<int> out;
    for (const link::Json& row : rows) out.push_back(CellRows::integer(CellRows::member(row, "id")));
    return out;
}

class DomLobbyControllerOfTablesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The reset comes first, since it would otherwise undo the registrations that follow.
        bus().reset();
        model = std::make_shared<ModelOfLobby>();
        bus().registerProxy(model);
        recorder = NotificationRecorder::listen({Notifications::EVENT_NEW_TABLES_RECIEVED,
                                                 Notifications::EVENT_NEW_ROW_RECEIVED,
                                                 Notifications::EVENT_INVALIDATE_ROW_AT_END});
        controller().promotion(nullptr, nullptr);
    }
    void TearDown() override {
        // The callbacks set by watchPromotions hold a pointer to this fixture, and the controller
        // outlives it, so they have to go before the fixture does.
        controller().promotion(nullptr, nullptr);
        bus().reset();
    }
    static platform::Facade& bus() { return platform::Facade::getInstance(); }
    static ControllerOfTables& controller() { return ControllerOfTables::instance(); }

    // Promotion requests made, as "url|notification".
    void watchPromotions(ControllerOfTables::PromotionContext context) {
        // The context is captured by copy because the controller calls back after this method has
        // returned.
        controller().promotion(
            [context] { return context; },
            [this](const QString& url, const QString& note) { promotions << url + "|" + note; });
    }

    std::shared_ptr<ModelOfLobby> model;
    std::shared_ptr<NotificationRecorder> recorder;
    QStringList promotions;
};

TEST_F(DomLobbyControllerOfTablesTest, ListPutsOccupiedTablesFirstInReverse) {
    // A ("x"), B (""), C ("y"), D ("") in server order.
    controller().parseTable(link::Json::array({table(1, "x"), table(2), table(3, "y"), table(4)}));
    // Taken in server order, an occupied table goes to the front and a free one to the back: 1,
    // then 1 2, then 3 1 2, then 3 1 2 4. Occupied tables therefore end up in reverse order and
    // free ones in the order they came.
    EXPECT_EQ(ids(model->tableRows), (std::vector<int>{3, 1, 2, 4}));
    ASSERT_EQ(recorder->names(), QStringList{Notifications::EVENT_NEW_TABLES_RECIEVED});
    EXPECT_EQ(ids(recorder->body<std::vector<link::Json>>(0)), (std::vector<int>{3, 1, 2, 4}));
    EXPECT_EQ(model->tableRows[0]["PlayerTwo"]["value"], "y");
}

TEST_F(DomLobbyControllerOfTablesTest, AbsentOrBadListEmptiesTheRows) {
    const struct {
        link::Json list;
        // A missing or empty list is normal and stays silent; text in place of a list, or entries
        // that aren't records, leave a trace. The rows are emptied in all four cases.
        bool traced;
    } cases[] = {{link::Json(), false},
                 {link::Json::array(), false},
                 {link::Json("tables"), true},
                 {link::Json::array({1, "x"}), true}};
    for (const auto& c : cases) {
        // Puts in an old row first, so that an empty result proves the list was cleared.
        model->tableRows = {link::Json{{"id", 1}}};
        platform::TraceCapture trace;
        controller().parseTable(c.list);
        EXPECT_TRUE(model->tableRows.empty()) << c.list.dump();
        EXPECT_EQ(!trace.lines().isEmpty(), c.traced) << c.list.dump();
    }
}

TEST_F(DomLobbyControllerOfTablesTest, NewTableGoesLastWhenFreeFirstWhenOccupied) {
    controller().parseTable(link::Json::array({table(1), table(2)}));
    // One call adds one table: 3 is taken from the front of the list and 9 is ignored, which is
    // why the body below holds a single row.
    controller().addRows(link::Json::array({table(3), table(9)}));
    controller().addRows(link::Json::array({table(4, "x")}));
    EXPECT_EQ(ids(model->tableRows), (std::vector<int>{4, 1, 2, 3}));
    // One notification for the full list and one for each of the two added tables.
    ASSERT_EQ(recorder->received.size(), 3u);
    const auto& body = recorder->body<NewRowsBody>(1);
    ASSERT_EQ(body.rows.size(), 1u);
    EXPECT_EQ(body.rows[0]["id"], 3);
    EXPECT_TRUE(body.isGame);
}

TEST_F(DomLobbyControllerOfTablesTest, EmptyNewTableListIsTraced) {
    platform::TraceCapture trace;
    controller().addRows(link::Json::array());
    EXPECT_TRUE(recorder->received.empty());
    EXPECT_TRUE(trace.contains("a new table"));
}

// Three changes that match no held row: an unknown table, a null record and a record without
// RowInfo. Neither the rows nor the views may notice them.
TEST_F(DomLobbyControllerOfTablesTest, ChangedRowNotHeldPostsNothing) {
    controller().parseTable(link::Json::array({table(1), table(2)}));
    recorder->received.clear();
    controller().invalidateRow(table(7, "x"));
    controller().invalidateRow(link::Json());
    controller().invalidateRow({{"PlayerOne", "no row info"}});
    EXPECT_TRUE(recorder->received.empty());
    EXPECT_EQ(ids(model->tableRows), (std::vector<int>{1, 2}));
}

TEST_F(DomLobbyControllerOfTablesTest, OpenChangedRowPostsTwiceAndEndsLast) {
    controller().parseTable(link::Json::array({table(1), table(2), table(3)}));
    recorder->received.clear();
    controller().invalidateRow(table(1, "bob"));
    // A table that is still open is announced twice with the same notification, and the first one
    // already carries the new second player. The row then moves to the end, so 1 2 3 becomes 2 3
    // 1.
    EXPECT_EQ(recorder->names(), QStringList(2, Notifications::EVENT_INVALIDATE_ROW_AT_END));
    EXPECT_EQ(recorder->body<link::Json>(0)["PlayerTwo"]["value"], "bob");
    EXPECT_EQ(ids(model->tableRows), (std::vector<int>{2, 3, 1}));
    EXPECT_EQ(model->tableRows.back()["PlayerTwo"]["value"], "bob");
}

// A closed table is announced once and its row is removed, while the others keep their order.
TEST_F(DomLobbyControllerOfTablesTest, ClosedChangedRowPostsOnceAndLeaves) {
    controller().parseTable(link::Json::array({table(1), table(2), table(3)}));
    recorder->received.clear();
    controller().invalidateRow(table(2, "", true));
    EXPECT_EQ(recorder->names(), QStringList{Notifications::EVENT_INVALIDATE_ROW_AT_END});
    EXPECT_EQ(ids(model->tableRows), (std::vector<int>{1, 3}));
}

TEST_F(DomLobbyControllerOfTablesTest, ListenerEmptyingTheListDuringAChangeIsSafe) {
    controller().parseTable(link::Json::array({table(1), table(2)}));
    // Listeners run while the controller is still handling the change, so it can't rely on
    // positions in the row list across a post. The hook is set after the list is filled, or the
    // rows would be gone before the change begins.
    recorder->onHear = [this] { model->tableRows.clear(); };
    controller().invalidateRow(table(2, "bob"));
    // The full list and both posts of the open row still arrive, and the changed row isn't put
    // back into the emptied list.
    EXPECT_EQ(recorder->received.size(), 3u);
    EXPECT_EQ(ids(model->tableRows), std::vector<int>{});
}

TEST_F(DomLobbyControllerOfTablesTest, OwnClosedTableRequestsPromotions) {
    // Visibility, user name, the address for current promotions, and the start of the points
    // address, to which the user name is added percent-encoded: Ann Lee becomes Ann%20Lee.
    const ControllerOfTables::PromotionContext context{true, QStringLiteral("Ann Lee"),
                                                       QStringLiteral("https://promo/current"),
                                                       QStringLiteral("https://promo/points?u=")};
    const QStringList expected{"https://promo/current|DOM LobbyUpdatePromotions",
                               "https://promo/points?u=Ann%20Lee|DOM LobbyUpdatePromotionsPoints"};
    const struct {
        const char* first;
        const char* second;
        bool own;
    } cases[] = {{"ann lee", "", true}, {"bob", "ANN LEE", true}, {"bob", "carl", false}, {"", "", false}};
    // The table counts as the player's own if either seat holds the user name, whatever its case.
    // With both seats empty it belongs to nobody.
    for (const auto& c : cases) {
        promotions.clear();
        watchPromotions(context);
        // The list is filled again for each case, because a closed table loses its row and a row
        // that isn't held is ignored.
        controller().parseTable(link::Json::array({table(1, "", false, c.first)}));
        controller().invalidateRow(table(1, c.second, true, c.first));
        EXPECT_EQ(promotions, c.own ? expected : QStringList{}) << c.first << "/" << c.second;
    }
}

TEST_F(DomLobbyControllerOfTablesTest, NoPromotionWhenHiddenOpenOrWithoutUserName) {
    const struct {
        bool visible;
        const char* user;
        bool closed;
    } cases[] = {{false, "owner", true}, {true, "owner", false}, {true, "", true}};
    for (const auto& c : cases) {
        promotions.clear();
        watchPromotions({c.visible, QString::fromLatin1(c.user), "a", "b"});
        controller().parseTable(link::Json::array({table(1)}));
        controller().invalidateRow(table(1, "", c.closed));
        EXPECT_TRUE(promotions.isEmpty()) << c.visible << c.user << c.closed;
    }
}

TEST_F(DomLobbyControllerOfTablesTest, WithoutModelChangesAreTraced) {
    // With the model gone from the bus there are no rows to work on, so both calls must stop
    // without posting and leave a trace.
    bus().removeProxy(ModelOfLobby::NAME);
    platform::TraceCapture trace;
    controller().parseTable(link::Json::array({table(1)}));
    controller().invalidateRow(table(1));
    EXPECT_TRUE(recorder->received.empty());
    EXPECT_TRUE(trace.contains("no lobby model"));
}

}  // namespace
