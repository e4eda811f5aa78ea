/*
 * Checks the list of open tables inside the lobby screen: which rows show, how an update changes a
 * single row, how far dragging scrolls and when more rows are asked for. Rows go in through the
 * lobby's methods, and requests and joins come out in the fixture's lists. Coming near the end of
 * the rows spends a request that can be made once; a full page of 20 makes it available again, a
 * short one does not. After a drag the clock has to run on, so that the scroll ends before
 * positions are read.
 */
#include <gtest/gtest.h>

#include "games/domino_lobby/view/Lobby.h"
#include "games/domino_lobby/view/LobbyViewFixture.h"
#include "games/domino_lobby/view/TablesGrid.h"
#include "games/domino_lobby/view/TablesGridItem.h"
#include "kit/lobbyview/BaseGridHeader.h"
#include "kit/lobbyview/Tabs.h"
#include "link/codec/JsonFields.h"
#include "platform/display/TextField.h"

namespace {

using domlobby::TablesGrid;
using domlobby::TablesGridItem;
using domlobby_view_test::tableRow;

// Makes consecutive ids with a free seat each: page(19, 20) holds tables 19 to 38.
std::vector<link::Json> page(int from, int count) {
    std::vector<link::Json> rows;
    for (int id = from; id < from + count; ++id) rows.push_back(tableRow(id, "host"));
    return rows;
}

class TablesGridTest : public domlobby_view_test::LobbyViewFixture {
protected:
    TablesGridTest() {
        stage->addChild(lobby);
        lobby->resize(100, 1080, 1700);
    }
    TablesGrid& grid() const { return *lobby->tablesGrid(); }
    // Fits only small whole ids, as toInt() gives 0 for text that is no int. Tests with other ids
    // compare tableID() as text.
    std::vector<int> shownIds() const {
        std::vector<int> ids;
        for (const auto& item : grid().gridItems())
            ids.push_back(static_cast<TablesGridItem&>(*item).tableID().toInt());
        return ids;
    }
    // The middle of the list's visible area.
    QPointF inRows() const {
        // The rows start below the header, so half of the remaining height is added to its bottom
        // edge: with a header ending at 100 in a list 900 high the point lies at 500. It is turned
        // into stage coordinates because drag() works in those.
        const double top = grid().headerBottom();
        return grid().localToGlobal({grid().storedWidth() / 2, top + (grid().storedHeight() - top) / 2});
    }
    // For lists too short to reach the middle, where inRows() would miss the rows.
    QPointF onFirstRow() const { return grid().gridItems().front()->getBounds(stage.get()).center(); }
    // Only moves over the rows scroll them, so long lists take several strokes.
    void dragToEnd() {
        // Each stroke starts 300 below the middle and ends 300 above it. The 1000 ms let the
        // list's scroll finish before the next stroke.
        for (int i = 0; i < 6; ++i) {
            drag(inRows() + QPointF(0, 300), -600);
            clock.advance(1000);
        }
    }

    std::shared_ptr<domlobby::Lobby> lobby = std::make_shared<domlobby::Lobby>(context);
};

TEST_F(TablesGridTest, OnlyTablesWithAFreeSeatAreShownAndARowShowsItsColumns) {
    lobby->updateTablesGrid({tableRow(1, "anna"), tableRow(2, "bob", "carl"), tableRow(3, "dora", "", false, 12)});
    // Table 2 has a second player, so it is left out.
    EXPECT_EQ(shownIds(), (std::vector<int>{1, 3}));
    const auto& row = static_cast<TablesGridItem&>(*grid().gridItems()[0]);
    EXPECT_EQ(row.user()->text(), QStringLiteral("anna"));
    // The names cross over here: score() shows the Point value, 175, and hand() the Score value,
    // 3.
    EXPECT_EQ(row.score()->text(), QStringLiteral("175"));
    EXPECT_EQ(row.amount()->text(), QStringLiteral("2.30"));
    EXPECT_EQ(row.hand()->text(), QStringLiteral("3"));
    // Each field stands on its column's centre.
    const std::vector<double> centres = grid().header()->itemPositions();
    // Stops here on a wrong count, as the lines below read positions 1 and 4.
    ASSERT_EQ(centres.size(), 5u);
    EXPECT_NEAR(row.score()->getBounds(&row).center().x(), centres[1], 1);
    EXPECT_NEAR(row.playBtn()->getBounds(&row).center().x(), centres[4], 1);

    tap(*row.playBtn());
    EXPECT_EQ(joins, (std::vector<QString>{QStringLiteral("1")}));
    // The row's art is drawn where the row stands.
    const QRectF bounds = row.view()->getBounds(stage.get());
    EXPECT_EQ(pixel({bounds.left() + 5, bounds.top() + 4}), QColor(0x262626));
}

// Rows are known by the text of their id: ids that are no small whole numbers are redrawn,
// joined and removed each on their own row.
TEST_F(TablesGridTest, TableIdsThatAreNoSmallNumbersKeepTheirOwnRows) {
    struct Case {
        const char* name;
        link::Json first, second;
    };
    // As numbers both guids would read as 0 and be mixed up. The other ids lie above 2 to the
    // power 53, where a double turns 9007199254740993 into 9007199254740992 and the match with the
    // row is lost.
    const Case cases[] = {
        {"guids", "6f1c2a9e-0b3d-4c57-9a1e-2d4b8c7e5f10", "0d9e8f7a-6b5c-4d3e-2f1a-0b9c8d7e6f5a"},
        {"sixtyFourBitIds", std::int64_t{9007199254740993}, std::int64_t{9007199254740995}},
    };
    auto table = [](const link::Json& id, const char* two = "", double amount = 2.3) {
        // Only the outer id is replaced; the cells keep TableId 1, the same as in the row named
        // top. Matching rows by a cell's TableId would therefore hit the wrong one.
        link::Json row = tableRow(1, "host", two, false, amount);
        row["id"] = id;
        return row;
    };
    auto item = [this](size_t i) -> TablesGridItem& { return static_cast<TablesGridItem&>(*grid().gridItems()[i]); };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString first = link::JsonFields::text(c.first);
        const QString second = link::JsonFields::text(c.second);
        joins.clear();
        // No page request is pending, so this replaces the rows left over from the case before.
        lobby->updateTablesGrid({tableRow(1, "top"), table(c.first), table(c.second)});
        ASSERT_EQ(grid().gridItems().size(), 3u);
        lobby->updateTable(table(c.second, "", 7));
        EXPECT_EQ(item(0).amount()->text(), QStringLiteral("2.30"));
        EXPECT_EQ(item(1).amount()->text(), QStringLiteral("2.30"));
        EXPECT_EQ(item(2).amount()->text(), QStringLiteral("7.00"));
        tap(*item(2).playBtn());
        EXPECT_EQ(joins, (std::vector<QString>{second}));
        // A second player fills the table, so its row goes and the last row moves up to index 1.
        lobby->updateTable(table(c.first, "eve"));
        ASSERT_EQ(grid().gridItems().size(), 2u);
        EXPECT_EQ(item(0).tableID(), QStringLiteral("1"));
        EXPECT_EQ(item(1).tableID(), second);
    }
}

TEST_F(TablesGridTest, UpdatesRedrawOpenTablesAndRemoveTakenOrClosedOnes) {
    lobby->updateTablesGrid({tableRow(1, "anna"), tableRow(2, "bob"), tableRow(3, "carl")});
    lobby->updateTable(tableRow(1, "anna", "", false, 7));
    EXPECT_EQ(static_cast<TablesGridItem&>(*grid().gridItems()[0]).amount()->text(), QStringLiteral("7.00"));
    lobby->updateTable(tableRow(2, "bob", "dora"));
    lobby->updateTable(tableRow(3, "carl", "", true));
    // An update for a table that is not in the list adds nothing; new rows come in through
    // addRowToGrid.
    lobby->updateTable(tableRow(9, "nobody"));
    EXPECT_EQ(shownIds(), (std::vector<int>{1}));
    lobby->addRowToGrid(tableRow(4, "eve"));
    // Both seats are taken, so this row is not added. The load index then counts the two rows
    // shown.
    lobby->addRowToGrid(tableRow(5, "fay", "gus"));
    EXPECT_EQ(shownIds(), (std::vector<int>{1, 4}));
    EXPECT_EQ(grid().loadIndex(), 2);
}

TEST_F(TablesGridTest, TheNearEndOfAFullPageAsksOnceForTheNextPageWhichIsAppended) {
    lobby->updateTablesGrid(page(1, 20));
    // Drag the rows up to their end: one request from the rows shown.
    dragToEnd();
    ASSERT_EQ(tableRequests.size(), 1u);
    EXPECT_EQ(tableRequests[0].start, 20);
    EXPECT_FALSE(tableRequests[0].firstLoad);
    EXPECT_EQ(lobby->pageMark(), 20);
    // The first request is still unanswered, so scrolling away and back to the end must not send
    // another.
    drag(inRows(), -200);
    clock.advance(1000);
    dragToEnd();
    EXPECT_EQ(tableRequests.size(), 1u);
    // The next page repeats two tables; it is appended without them and, being full, lets the
    // list ask again.
    lobby->updateTablesGrid(page(19, 20));
    // Tables 19 and 20 were already there, so 20 + 18 gives 38, which is also where the next
    // request starts. The page counts as full by the 20 rows received, not by the 18 added.
    EXPECT_EQ(grid().loadIndex(), 38);
    dragToEnd();
    ASSERT_EQ(tableRequests.size(), 2u);
    EXPECT_EQ(tableRequests[1].start, 38);
    // A short page ends the paging until the list is replaced.
    lobby->updateTablesGrid(page(100, 3));
    dragToEnd();
    EXPECT_EQ(tableRequests.size(), 2u);
}

TEST_F(TablesGridTest, DraggingStopsAtTheHeaderAndAtTheMasksBottom) {
    lobby->updateTablesGrid(page(1, 30));
    const double headerBottom = grid().headerBottom();
    // Pulls the rows down by more than they can move; they must stop right under the header, at a
    // whole unit, so its bottom edge is cut to an integer.
    drag(inRows(), 800);
    clock.advance(1000);
    EXPECT_DOUBLE_EQ(grid().itemsContainer()->y(), std::trunc(headerBottom));
    dragToEnd();
    const double rowsBottom = grid().itemsContainer()->y() + grid().rowsHeight();
    // At the other end the last row sits on the list's lower edge, with no gap beneath it.
    EXPECT_NEAR(rowsBottom, grid().storedHeight(), 1);
}

TEST_F(TablesGridTest, AnEmptyListLeavesTheSpentCallbackSpentAndAShortListAsksAtTheFirstDrag) {
    lobby->updateTablesGrid(page(1, 2));
    // Two rows end well inside the visible area, so even a drag of 20 units counts as near the end
    // and asks for more.
    drag(onFirstRow(), -20);
    clock.advance(1000);
    EXPECT_EQ(tableRequests.size(), 1u);
    lobby->limitTabs()->selectButton(0);
    tap(*lobby->limitTabs()->getTab(0));
    ASSERT_EQ(tableRequests.size(), 2u);
    // A newly chosen limit starts from the top again, with the upper bound 10 of the first tab in
    // the filter.
    EXPECT_EQ(tableRequests[1].start, 0);
    EXPECT_DOUBLE_EQ(model.selectedFilter.maxLimit, 10);
    EXPECT_EQ(lobby->pageMark(), 0);
    lobby->updateTablesGrid({});
    EXPECT_TRUE(grid().gridItems().empty());
    // The empty reply clears the rows but does not make the request available again.
    EXPECT_TRUE(grid().loadRequested());
    // clearGrid puts the rows at 80 whatever the header's height.
    EXPECT_DOUBLE_EQ(grid().itemsContainer()->y(), 80);
}

TEST_F(TablesGridTest, ChoosingTheChosenLimitTabAgainReplacesTheList) {
    lobby->updateTablesGrid(page(1, 20));
    // Leaves a request for the next page unanswered, the first of the two counted below.
    dragToEnd();
    // Index 3 is the tab without bounds, chosen from the start. Tapping it drops the pending page:
    // the next reply replaces tables 1 to 20 and is not added to them.
    tap(*lobby->limitTabs()->getTab(3));
    ASSERT_EQ(tableRequests.size(), 2u);
    EXPECT_EQ(tableRequests[1].start, 0);
    EXPECT_DOUBLE_EQ(tableRequests[1].minLimit, -1);
    lobby->updateTablesGrid(page(50, 5));
    EXPECT_EQ(shownIds(), (std::vector<int>{50, 51, 52, 53, 54}));
}

}  // namespace

namespace {

TEST_F(TablesGridTest, ThePlayButtonAndItsArrowStayInTheirRowOnEveryWidth) {
    lobby->updateTablesGrid({tableRow(1, "anna")});
    for (const double width : {1080.0, 720.0, 390.0}) {
        // The list is not filled again, so the resize alone has to lay out the existing row for
        // the new width.
        lobby->resize(100, width, 1700);
        const auto& row = static_cast<TablesGridItem&>(*grid().gridItems()[0]);
        const QRectF art = row.view()->getBounds(stage.get());
        const QRectF button = row.playBtn()->getBounds(stage.get());
        const QRectF arrow = row.playBtn()->getChildByName(QStringLiteral("arrow"))->getBounds(stage.get());
        // One unit on each side allows for rounding. The arrow is checked apart from its button,
        // so that it cannot stick out of the row unnoticed.
        EXPECT_TRUE(art.adjusted(-1, -1, 1, 1).contains(button)) << width;
        EXPECT_TRUE(art.adjusted(-1, -1, 1, 1).contains(arrow)) << width;
    }
}

}  // namespace
