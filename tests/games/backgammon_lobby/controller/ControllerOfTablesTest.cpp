/*
 * Tests how server table records become grid rows: pages are filtered and appended, single events
 * add or remove a row, and each change is announced on the bus. The controller is a shared
 * instance that finds the lobby model through the bus, so each test registers a fresh model and
 * listens with a recorder. Several tests look at the model from inside a notification, because the
 * order of changing and announcing matters to the grid.
 */
#include <gtest/gtest.h>

#include <memory>

#include "games/backgammon_lobby/controller/ControllerOfTables.h"
#include "games/backgammon_lobby/controller/RowBodies.h"
#include "games/backgammon_lobby/enums/Notifications.h"
#include "games/backgammon_lobby/model/ModelOfLobby.h"
#include "platform/Trace.h"
#include "platform/bus/Facade.h"
#include "support/NotificationRecorder.h"

namespace {

using bglobby::ControllerOfTables;
using bglobby::ModelOfLobby;
using bglobby::Notifications;
using bglobby::TableRowsBody;
using testing_support::NotificationRecorder;

// A table record as the server lists it; an empty second name leaves the seat free.
link::Json table(const std::string& id, const std::string& second = "", bool allowChange = false) {
    link::Json record = {{"TableId", id},
                         {"Player1", {{"UserName", "owner-" + id}, {"Color", 1}}},
                         {"IsAllowChange", allowChange},
                         {"Stake", "5 GEL"}};
    // Without a second name the key is left out altogether, which is one of the ways a free seat
    // can arrive.
    if (!second.empty()) record["Player2"] = {{"UserName", second}};
    return record;
}

link::Json tables(std::initializer_list<link::Json> records) {
    return link::Json(records);
}

QStringList ids(const std::vector<link::Json>& rows) {
    QStringList out;
    // Reads the "id" that the controller adds, not the server's "TableId". A row that was never
    // marked shows up as "?".
    for (const link::Json& row : rows) out << QString::fromStdString(row.value("id", std::string("?")));
    return out;
}

class ControllerOfTablesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The bus outlives a test, so it is emptied before and after each one. The model has to be
        // registered before a test calls the controller, which looks it up there.
        bus().reset();
        model = std::make_shared<ModelOfLobby>();
        bus().registerProxy(model);
        recorder = NotificationRecorder::listen({Notifications::EVENT_NEW_TABLES_RECIEVED,
                                                 Notifications::EVENT_NEW_ROW_RECEIVED,
                                                 Notifications::EVENT_REMOVE_ROW});
    }
    void TearDown() override { bus().reset(); }
    static platform::Facade& bus() { return platform::Facade::getInstance(); }
    static ControllerOfTables& tablesController() { return ControllerOfTables::instance(); }

    std::shared_ptr<ModelOfLobby> model;
    std::shared_ptr<NotificationRecorder> recorder;
};

TEST_F(ControllerOfTablesTest, KeepsTablesWithAFreeSecondSeatAndMarksThem) {
    link::Json list = tables({table("a"), table("b", "taken"), table("c", "", true)});
    // The flag stays on "c" while its second player becomes a record with an empty name, so the
    // case covers both the free seat and the marking of that record.
    list[2]["Player2"] = {{"UserName", ""}};  // an empty name is a free seat
    const std::vector<link::Json> kept = tablesController().parseTableRows(list);
    ASSERT_EQ(ids(kept), QStringList({"a", "c"}));
    EXPECT_EQ(kept[1]["Player1"]["IsAllowChange"], true);
    EXPECT_EQ(kept[1]["Player2"]["IsAllowChange"], true);
    // The mark goes only into player records that exist; none is made up for the free seat of "a".
    EXPECT_FALSE(kept[0].contains("Player2"));
    EXPECT_TRUE(tablesController().parseTableRows(link::Json::array()).empty());
}

TEST_F(ControllerOfTablesTest, PagesAppendTheKeptRowsAndAnnounceThem) {
    // The shown tab travels in the notification body, so it is set to the value that differs from
    // the model's usual one.
    model->isGame(false);
    tablesController().parseTable(tables({table("a"), table("b")}));
    tablesController().parseTable(tables({table("c", "x"), table("d")}));
    EXPECT_EQ(ids(model->tableRows()), QStringList({"a", "b", "d"}));
    ASSERT_EQ(recorder->received.size(), 2u);
    // The body holds only the rows this page added, not the whole list, so the grid can append
    // them as they are.
    const auto& second = recorder->body<TableRowsBody>(1);
    EXPECT_EQ(ids(second.rows), QStringList({"d"}));
    EXPECT_FALSE(second.isGame);
}

TEST_F(ControllerOfTablesTest, PagingMarksTheListLoadedOnlyOnAShortPage) {
    struct Case {
        const char* name;
        int asked;
        int received;
        int taken;
        bool loaded;
    };
    // The records received are compared with those asked for, before taken tables are dropped. In
    // the first case 15 of 15 come and only 12 become rows, yet the list is not finished; in the
    // second, 17 of 18 finish it.
    const Case cases[] = {
        {"later page, full, some seats taken", 15, 15, 3, false},
        {"first page one short", 18, 17, 0, true},
        {"empty page", 15, 0, 0, true},
    };
    for (const Case& c : cases) {
        // The model is kept between the rounds, so the rows and the flag must be reset by hand.
        model->tableRows({});
        model->isAllTablesLoaded(false);
        // Stands in for a request: the controller judges the page against this number.
        model->avaitingFilterTablesCount = c.asked;
        link::Json page = link::Json::array();
        for (int i = 0; i < c.received; ++i) page.push_back(table(std::to_string(i), i < c.taken ? "x" : ""));
        tablesController().receiveTablePage(page);
        EXPECT_EQ(model->isAllTablesLoaded(), c.loaded) << c.name;
        EXPECT_EQ(static_cast<int>(model->tableRows().size()), c.received - c.taken) << c.name;
    }
    // The first page fills the grid's unscrolled rows plus 10; every later page is 15.
    EXPECT_EQ(ControllerOfTables::pageSize(0, 8), 18);
    // With 12 rows held this is a later page, so the grid's 8 rows no longer count.
    EXPECT_EQ(ControllerOfTables::pageSize(12, 8), 15);
}

TEST_F(ControllerOfTablesTest, ARestartEmptiesTheListBeforeTellingTheGrid) {
    tablesController().parseTable(tables({table("a")}));
    model->isAllTablesLoaded(true);
    std::vector<std::size_t> heldWhenTold;
    // Starts as true, so the later check for false can pass only if the probe was really called.
    bool loadedWhenTold = true;
    auto probe = NotificationRecorder::listen({Notifications::EVENT_REMOVE_ALL_ROW}, "probe");
    // Runs during the notification: a grid that asks for a page at this moment must already see an
    // empty, unfinished list.
    probe->onHear = [&] {
        heldWhenTold.push_back(model->tableRows().size());
        loadedWhenTold = model->isAllTablesLoaded();
    };
    tablesController().restartTableList();
    EXPECT_EQ(heldWhenTold, std::vector<std::size_t>{0});
    EXPECT_FALSE(loadedWhenTold);
    // The emptied list counts as a first page again: 4 rows plus 10 make 14.
    EXPECT_EQ(ControllerOfTables::pageSize(model->tableRows().size(), 4), 14);
}

TEST_F(ControllerOfTablesTest, AnAddedTableGoesOnTopEvenWithItsSecondSeatTaken) {
    tablesController().parseTable(tables({table("a")}));
    // An event adds one table, so only the first record is used. Unlike a page, it is not dropped
    // for having its second seat taken.
    tablesController().addRows(tables({table("n", "taken"), table("ignored")}));
    EXPECT_EQ(ids(model->tableRows()), QStringList({"n", "a"}));
    ASSERT_EQ(recorder->names().last(), Notifications::EVENT_NEW_ROW_RECEIVED);
    // Index 1, because the page loaded first was announced at index 0.
    EXPECT_EQ(ids(recorder->body<TableRowsBody>(1).rows), QStringList({"n"}));
}

TEST_F(ControllerOfTablesTest, AChangedTableIsRemovedAndAnnouncedBeforeItGoes) {
    tablesController().parseTable(tables({table("a"), table("b")}));
    std::vector<link::Json> rows = model->tableRows();
    rows.insert(rows.begin(), rows.front());  // held twice, as the list may be set from elsewhere
    model->tableRows(std::move(rows));
    recorder->received.clear();
    std::vector<std::size_t> heldWhenAnnounced;
    // Notes how many rows the model holds at the moment of each announcement.
    recorder->onHear = [&] { heldWhenAnnounced.push_back(model->tableRows().size()); };

    tablesController().invalidateRow(table("a", "someone"));
    EXPECT_EQ(ids(model->tableRows()), QStringList({"b"}));
    EXPECT_EQ(recorder->names(),
              QStringList({Notifications::EVENT_REMOVE_ROW, Notifications::EVENT_REMOVE_ROW}));
    EXPECT_EQ(recorder->body<QString>(0), "a");
    // Every copy is announced while it is still listed, so a listener can look it up: 3 rows at
    // the first announcement, 2 at the second, 1 in the end.
    EXPECT_EQ(heldWhenAnnounced, (std::vector<std::size_t>{3, 2}));
}

TEST_F(ControllerOfTablesTest, AChangedTableThatIsNotListedChangesNothing) {
    tablesController().parseTable(tables({table("a")}));
    recorder->received.clear();
    tablesController().invalidateRow(table("zzz"));
    // A record without an id must match nothing; treating it as a match could remove an unrelated
    // row.
    tablesController().invalidateRow(link::Json::object());  // no TableId
    EXPECT_EQ(ids(model->tableRows()), QStringList({"a"}));
    EXPECT_TRUE(recorder->received.empty());
}

TEST_F(ControllerOfTablesTest, NumericAndTextIdsOfOneTableMatch) {
    link::Json listed = table("x");
    // The page gives the id as a number and the event as text. They are compared as text, so both
    // mean the same row.
    listed["TableId"] = 42;
    tablesController().parseTable(tables({listed}));
    tablesController().invalidateRow(table("42"));
    EXPECT_TRUE(model->tableRows().empty());
}

TEST_F(ControllerOfTablesTest, BadServerInputIsTracedAndLeavesTheListSane) {
    platform::TraceCapture trace;
    tablesController().parseTable(link::Json("oops"));
    // The number and the null are skipped, but the record after them is still read. A second
    // player that is not a record counts as a free seat, so "a" is kept.
    tablesController().parseTable(link::Json::parse(R"([1, null, {"TableId": "a", "Player2": "str"}])"));
    tablesController().addRows(link::Json::array());
    tablesController().invalidateRow(link::Json(3));
    EXPECT_EQ(ids(model->tableRows()), QStringList({"a"}));
    EXPECT_TRUE(trace.contains("not a list"));
    EXPECT_TRUE(trace.contains("non-record"));
}

TEST_F(ControllerOfTablesTest, WithoutAModelNothingChanges) {
    // The fixture still holds the model, but the controller can no longer find it on the bus. The
    // page is dropped with a trace and nothing is announced.
    bus().removeProxy(ModelOfLobby::NAME);
    platform::TraceCapture trace;
    tablesController().parseTable(tables({table("a")}));
    EXPECT_TRUE(recorder->received.empty());
    EXPECT_TRUE(trace.contains("no lobby model"));
}

TEST_F(ControllerOfTablesTest, HistoryRowsAreMarked) {
    // The three rows cover a win given as text, a win of zero and a missing one; only the first
    // counts as won.
    const link::Json history = link::Json::parse(R"([
        {"TableId": 17, "Win": "2.5", "RowInfo": [{"Game": 1}, {"Game": 2}]},
        {"TableId": "t2", "Win": 0},
        {"TableId": "t3"}
    ])");
    const std::vector<link::Json> rows = tablesController().parseHistoryRows(history);
    ASSERT_EQ(rows.size(), 3u);
    // The row's own id turns into text, while the nested games receive it as the server sent it:
    // "17" above, 17 below.
    EXPECT_EQ(rows[0]["TableId"], "17");
    EXPECT_EQ(rows[0]["id"], "17");
    EXPECT_EQ(rows[0]["State"]["Bool"], true);
    EXPECT_EQ(rows[0]["RowInfo"][1]["TableId"], 17);
    EXPECT_EQ(rows[1]["State"]["Bool"], false);
    EXPECT_EQ(rows[2]["State"]["Bool"], false);
    // History rows are only returned; the lobby's table list is left untouched.
    EXPECT_TRUE(model->tableRows().empty());
}

}  // namespace

namespace {

TEST_F(ControllerOfTablesTest, OverlappingPagesAndEventsKeepOneRowPerTable) {
    tablesController().parseTable(tables({table("a"), table("b"), table("c")}));
    recorder->received.clear();
    // The next page repeats "c" (taken tables dropped out between the requests) and holds "d" twice.
    tablesController().parseTable(tables({table("c"), table("d"), table("d")}));
    // The old "c" is removed and the new one appended, so it is still third, and "d" is kept once
    // although the page holds it twice.
    EXPECT_EQ(ids(model->tableRows()), (QStringList{"a", "b", "c", "d"}));
    ASSERT_FALSE(recorder->received.empty());
    EXPECT_EQ(recorder->names().first(), Notifications::EVENT_REMOVE_ROW);  // the grid drops the old "c"
    tablesController().addRows(tables({table("b")}));
    // A table added again moves to the top: "b" leaves second place and goes in front of "a".
    EXPECT_EQ(ids(model->tableRows()), (QStringList{"b", "a", "c", "d"}));
}

}  // namespace
