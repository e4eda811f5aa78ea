#include <gtest/gtest.h>

#include "games/bura/game/model/WireValues.h"
#include "games/bura/lobbyview/LobbyScreenFixture.h"
#include "games/bura/lobbyview/TablesGrid.h"
#include "games/bura/lobbyview/TablesGridItem.h"
#include "kit/lobbyview/BaseGridHeader.h"
#include "kit/lobbyview/Tabs.h"
#include "platform/display/TextField.h"

// The open-tables list on the lobby screen: rows drawn from the server's records, the play
// button, and paging by dragging to the list's end.
namespace bura::testing {
namespace {

class TablesGridTest : public LobbyScreenFixture {
protected:
    TablesGridTest() { joinLobby(20, 0.5, 100); }

    TablesGrid& grid() const { return *body().tablesGrid(); }
    TablesGridItem& row(size_t i) const { return *grid().row(i); }
    std::vector<int> shownIds() const {
        std::vector<int> ids;
        for (size_t i = 0; i < grid().gridItems().size(); ++i) ids.push_back(row(i).tableID().toInt());
        return ids;
    }
    // The middle of the list's visible area on the stage.
    QPointF inRows() const {
        const double top = grid().headerBottom();
        return grid().localToGlobal({grid().storedWidth() / 2, top + (grid().storedHeight() - top) / 2});
    }
    // The lobby is turned: the list's "up" is the stage's left.
    void dragToEnd() {
        for (int i = 0; i < 8; ++i) {
            drag(inRows() + QPointF(200, 0), QPointF(-400, 0));
            h.clock.advance(1000);
        }
    }
    std::vector<Json> filters() {
        std::vector<Json> out;
        for (const Sent& s : sentOf(22, kGameLink)) out.push_back(s.fields);
        return out;
    }
};

TEST_F(TablesGridTest, ARowShowsItsTableOnTheHeadersColumnsAndItsPlayButtonJoins) {
    h.reply(
        22, 0,
        Json{{"30", Json::array({tableRow(7, "anna", "", "2.5", "True", "true"), tableRow(8, "bob", "carl"),
                                 tableRow(9, "dora", "", "12", "TRUE", "1")})}},
        kGameLink);
    ASSERT_EQ(shownIds(), (std::vector<int>{7, 9}));
    TablesGridItem& anna = row(0);
    EXPECT_EQ(anna.user()->text(), "anna");
    EXPECT_EQ(anna.score()->text(), "5");
    EXPECT_EQ(anna.amount()->text(), "2.50");
    EXPECT_EQ(anna.maliutka()->text(), "Does not count");
    EXPECT_EQ(anna.crown()->colorTransform(), platform::ColorTransform::tint(TablesGridItem::kCrownOn));
    // Only "True" and "true" count as true.
    EXPECT_EQ(row(1).amount()->text(), "12.00");
    EXPECT_EQ(row(1).maliutka()->text(), "Counts");
    EXPECT_EQ(row(1).crown()->colorTransform(), platform::ColorTransform::tint(TablesGridItem::kCrownOff));

    // Each part on its column's centre (the row's x runs along the list's width).
    const std::vector<double> centres = grid().header()->itemPositions();
    ASSERT_EQ(centres.size(), 5u);
    EXPECT_NEAR(anna.user()->getBounds(&anna).center().x(), centres[0], 1);
    EXPECT_NEAR(anna.amount()->getBounds(&anna).center().x(), centres[2], 1);
    EXPECT_NEAR(anna.crown()->getBounds(&anna).center().x(), centres[3], 1);
    EXPECT_NEAR(anna.playBtn()->getBounds(&anna).center().x(), centres[4], 1);
    EXPECT_LT(anna.maliutka()->getBounds(&anna).center().y(), anna.crown()->getBounds(&anna).top());
    EXPECT_LE(anna.rowHeight(), TablesGridItem::kMaxHeight + 0.5);

    // The play button's orange face is drawn where the row stands.
    const QRectF play = anna.playBtn()->getBounds(stage.get());
    const QColor face = pixel({play.center().x() - play.width() / 4, play.center().y()});
    EXPECT_GT(face.red(), 200);
    EXPECT_LT(face.blue(), 80);
    if (qEnvironmentVariableIsSet("BURA_LOBBY_PNG"))
        stage->renderToImage().save(qEnvironmentVariable("BURA_LOBBY_PNG"));

    tap(*anna.playBtn());
    const std::vector<Sent> joins = sentOf(2, kGameLink);
    ASSERT_EQ(joins.size(), 1u);
    EXPECT_EQ(joins[0].fields["31"], 7);
    // A tap on the row beside the button joins nothing.
    tap(*anna.user());
    EXPECT_TRUE(sentOf(2, kGameLink).empty());
}

TEST_F(TablesGridTest, AnOwnersNameStaysInsideItsColumnCutShortWhenTooLong) {
    const QString longName = QStringLiteral("sandboxPlayerWithAVeryLongName");
    h.reply(22, 0,
            Json{{"30", Json::array({tableRow(7, "anna"), tableRow(8, longName.toUtf8().constData()),
                                     tableRow(9, "bob")})}},
            kGameLink);
    ASSERT_EQ(shownIds(), (std::vector<int>{7, 8, 9}));
    const std::vector<double> centres = grid().header()->itemPositions();
    ASSERT_GE(centres.size(), 2u);
    const double columnEnd = (centres[0] + centres[1]) / 2;
    const auto inColumn = [&](TablesGridItem& item) {
        const QRectF name = item.user()->getBounds(&item);
        EXPECT_GE(name.left(), -0.5) << item.user()->text().toStdString();
        EXPECT_LE(name.right(), columnEnd + 0.5) << item.user()->text().toStdString();
        EXPECT_LE(item.user()->textWidth() * item.user()->scaleX(), item.userRoom() + 0.5);
    };
    // A short name as it comes; a long one its start and the ellipsis.
    EXPECT_EQ(row(0).user()->text(), "anna");
    const QString cut = row(1).user()->text();
    EXPECT_TRUE(cut.endsWith(TablesGridItem::ELLIPSIS)) << cut.toStdString();
    EXPECT_TRUE(longName.startsWith(cut.chopped(1))) << cut.toStdString();
    EXPECT_GT(cut.size(), 2);
    for (size_t i = 0; i < 3; ++i) inColumn(row(i));

    // A redrawn row fits its new name to the same column; a short name comes back whole.
    row(0).updateObject(tableRow(7, longName.toUtf8().constData()));
    EXPECT_EQ(row(0).user()->text(), cut);
    inColumn(row(0));
    row(1).updateObject(tableRow(8, "carl"));
    EXPECT_EQ(row(1).user()->text(), "carl");
    inColumn(row(1));
}

TEST_F(TablesGridTest, TheListsEndAsksOnceForTheNextPageUntilAShortPageArrives) {
    h.reply(22, 0, tablesPage(1, 20), kGameLink);
    TablesGridItem* first = grid().row(0);
    dragToEnd();
    std::vector<Json> asked = filters();
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0]["87"], 20);
    EXPECT_EQ(asked[0]["86"], 20);
    dragToEnd();
    EXPECT_TRUE(filters().empty()) << "one request per page";

    // A full page that repeats two listed tables: appended without them, and the list may ask again.
    h.reply(22, 0, tablesPage(19, 20), kGameLink);
    EXPECT_EQ(grid().loadIndex(), 38);
    EXPECT_EQ(grid().row(0), first) << "a page keeps the rows shown";
    dragToEnd();
    asked = filters();
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0]["87"], 38);
    // A short page ends the paging.
    h.reply(22, 0, tablesPage(100, 19), kGameLink);
    EXPECT_EQ(grid().loadIndex(), 57);
    dragToEnd();
    EXPECT_TRUE(filters().empty());

    // Another limit asks for a first page; its reply replaces the list and shows its top.
    tap(*body().limitTabs()->getTab(2));
    asked = filters();
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0]["87"], -1);
    h.reply(22, 0, tablesPage(200, 20), kGameLink);
    EXPECT_EQ(shownIds().front(), 200);
    EXPECT_EQ(grid().loadIndex(), 20);
    EXPECT_DOUBLE_EQ(grid().itemsContainer()->y(), grid().headerBottom());
    dragToEnd();
    EXPECT_EQ(filters().size(), 1u) << "a first page lets the list ask again";
}

TEST_F(TablesGridTest, AFirstPageWithoutOpenTablesStillLetsAShortListAskOnItsFirstDrag) {
    h.reply(22, 0, Json{{"30", Json::array({tableRow(1, "a", "b"), tableRow(2, "c", "d")})}}, kGameLink);
    EXPECT_TRUE(grid().gridItems().empty());
    h.reply(22, 0, tablesPage(5, 2), kGameLink);
    // A short list does not move, but its first drag ends near its end.
    const double top = grid().itemsContainer()->y();
    drag(inRows() + QPointF(-200, 0), QPointF(-100, 0));
    drag(grid().row(0)->getBounds(stage.get()).center(), QPointF(-100, 0));
    h.clock.advance(1000);
    EXPECT_NEAR(grid().itemsContainer()->y(), top, 1);
    EXPECT_EQ(filters().size(), 1u);
}

TEST_F(TablesGridTest, TableEventsChangeOnlyTheRowsTheyConcern) {
    h.reply(22, 0, tablesPage(1, 3), kGameLink);
    TablesGridItem* second = grid().row(1);
    // A changed stake redraws its row in place; a seated second player takes it out.
    h.event(32, Json{{"29", Json::array({tableRow(2, "owner", "", "7"), tableRow(3, "owner", "eve")})}},
            kGameLink);
    ASSERT_EQ(shownIds(), (std::vector<int>{1, 2}));
    EXPECT_EQ(grid().row(1), second);
    EXPECT_EQ(second->amount()->text(), "7.00");
    h.event(17, Json{{"29", tableRow(4, "fay")}}, kGameLink);
    EXPECT_EQ(shownIds(), (std::vector<int>{1, 2, 4}));
    EXPECT_EQ(row(2).user()->text(), "fay");
    // A change alone redraws its row and lays it out on its columns again.
    h.event(32, Json{{"29", Json::array({tableRow(1, "owner", "", "1234.5")})}}, kGameLink);
    EXPECT_EQ(row(0).amount()->text(), "1234.50");
    EXPECT_NEAR(row(0).amount()->getBounds(&row(0)).center().x(), grid().header()->itemPositions()[2], 1);
    EXPECT_EQ(shownIds(), (std::vector<int>{1, 2, 4}));
}

// Rows are known by the text of their table id: ids that are no small whole numbers are listed,
// redrawn and removed each on their own row.
TEST_F(TablesGridTest, TableIdsThatAreNoSmallNumbersKeepTheirOwnRows) {
    struct Case {
        const char* name;
        Json first, second;
    };
    const Case cases[] = {
        {"guids", "6f1c2a9e-0b3d-4c57-9a1e-2d4b8c7e5f10", "0d9e8f7a-6b5c-4d3e-2f1a-0b9c8d7e6f5a"},
        {"sixtyFourBitIds", std::int64_t{9007199254740993}, std::int64_t{9007199254740995}},
    };
    auto table = [](const Json& id, const char* second = "", const char* bet = "2.5") {
        Json row = tableRow(1, "owner", second, bet);
        row["RowInfo"]["TableId"] = id;
        return row;
    };
    auto keys = [this] {
        QStringList shown;
        for (size_t i = 0; i < grid().gridItems().size(); ++i) shown << row(i).tableID();
        return shown.join(u',');
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString first = WireValues::toText(c.first);
        const QString second = WireValues::toText(c.second);
        h.reply(22, 0, Json{{"30", Json::array({tableRow(1), table(c.first), table(c.second)})}}, kGameLink);
        ASSERT_EQ(keys(), "1," + first + "," + second);
        h.event(32, Json{{"29", Json::array({table(c.second, "", "7")})}}, kGameLink);
        EXPECT_EQ(row(1).amount()->text(), "2.50");
        EXPECT_EQ(row(2).amount()->text(), "7.00");
        // A seated second player takes its own row out, not the top one.
        h.event(32, Json{{"29", Json::array({table(c.first, "eve")})}}, kGameLink);
        EXPECT_EQ(keys(), "1," + second);
    }
}

}  // namespace
}  // namespace bura::testing
