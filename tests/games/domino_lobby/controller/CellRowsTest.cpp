/*
 * Checks how raw server records become grid rows. CellRows wraps each field in a cell that holds
 * the value plus data about its row, and RowParser then shapes the wrapped row for the grid, so
 * wrapping has to come first. The cases also fix what happens with missing ids, odd number formats
 * and input that isn't a record.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "games/domino_lobby/controller/CellRows.h"
#include "games/domino_lobby/controller/RowParser.h"

namespace {

using domlobby::CellRows;
using domlobby::RowParser;

// The outer TableId, 999, differs on purpose from the 31 in RowInfo, so a test can tell which of
// the two was used.
link::Json rawTable() {
    return {
        {"PlayerOne", "ann"},
        {"PlayerTwo", ""},
        {"GameAmount", 1.5},
        {"TableId", 999},
        {"RowInfo", {{"OrderPriority", 2}, {"RowId", 7}, {"TableId", 31}, {"Name", "t"}, {"Status", false}}}};
}

TEST(DomLobbyCellRowsTest, TableRowCarriesRowInfoInEveryField) {
    const link::Json row = CellRows::wrapTableRow(rawTable());
    EXPECT_EQ(row["id"], 31);
    EXPECT_EQ(row["PlayerOne"]["value"], "ann");
    EXPECT_EQ(row["PlayerOne"]["RowId"], 7);
    EXPECT_EQ(row["GameAmount"]["TableId"], 31);
    EXPECT_EQ(row["GameAmount"]["Status"], false);
    EXPECT_EQ(row["RowInfo"]["value"]["Status"], false);
    // The raw TableId field is replaced by the table's id and row id alone.
    EXPECT_EQ(row["TableId"], (link::Json{{"value", 31}, {"RowId", 7}}));
}

// The raw TableId of 5 is no substitute for the missing RowInfo: the id is present but null, and
// the TableId cell has no value.
TEST(DomLobbyCellRowsTest, TableRowWithoutRowInfoHasNoId) {
    const link::Json row = CellRows::wrapTableRow({{"PlayerOne", "ann"}, {"TableId", 5}});
    EXPECT_EQ(row["PlayerOne"], (link::Json{{"value", "ann"}}));
    EXPECT_TRUE(row["id"].is_null());
    EXPECT_FALSE(row["TableId"].contains("value"));
}

// Unlike a plain table row, whose TableId cell holds just the value and RowId, this one carries
// all of RowInfo there.
TEST(DomLobbyCellRowsTest, ActiveTableRowCarriesAllRowInfoInTableId) {
    const link::Json row = CellRows::wrapActiveTableRow(rawTable());
    EXPECT_EQ(row["TableId"]["value"], 31);
    EXPECT_EQ(row["TableId"]["OrderPriority"], 2);
    EXPECT_EQ(row["TableId"]["Name"], "t");
    EXPECT_EQ(row["TableId"]["Status"], false);
    EXPECT_EQ(row["id"], 31);
}

// The row id comes from MatchId. The match's known fields are copied into the cells, so even the
// Extra cell can tell the opponent.
TEST(DomLobbyCellRowsTest, HistoryRow) {
    const link::Json row = CellRows::wrapHistoryRow(
        {{"Amount", 3}, {"IsWon", true}, {"MatchId", 88}, {"Opponnent", "bob"}, {"Point", 5}, {"Extra", 1}});
    EXPECT_EQ(row["id"], 88);
    EXPECT_EQ(row["Extra"]["value"], 1);
    EXPECT_EQ(row["Extra"]["Opponnent"], "bob");
    EXPECT_EQ(row["Amount"]["IsWon"], true);
}

TEST(DomLobbyCellRowsTest, TournamentRowIds) {
    const struct {
        link::Json id;
        int expected;
    } cases[] = {{12, 12}, {"34", 34}, {" 5 ", 5}, {"x7", 0}, {12.9, 12}, {nullptr, 0}, {true, 0}, {1e20, 0}};
    for (const auto& c : cases) {
        link::Json raw = {{"Name", "cup"}};
        // The null case leaves the key out altogether and so tests a missing id.
        if (!c.id.is_null()) raw["TournamentId"] = c.id;
        const link::Json row = CellRows::wrapTournamentRow(raw);
        EXPECT_EQ(row["id"], c.expected) << c.id.dump();
        // The cells keep the id exactly as it came: for "34" the row's id is the number 34, but
        // tableId stays text.
        EXPECT_EQ(row["Name"]["tableId"], c.id) << c.id.dump();
    }
}

TEST(DomLobbyCellRowsTest, NonRecordsWrapToEmptyRows) {
    for (const link::Json& raw : {link::Json(), link::Json(3), link::Json::array({1})}) {
        // The default of -1 separates a row without an id from one whose id is 0.
        EXPECT_TRUE(CellRows::wrapTournamentRow(raw).value("id", -1) == 0) << raw.dump();
        EXPECT_EQ(CellRows::wrapTableRow(raw).size(), 2u) << raw.dump();  // TableId and id only
    }
}

// Follows JavaScript's rules: the text "0" and an empty object count as true, while empty text,
// null and NaN count as false.
TEST(DomLobbyCellRowsTest, Truthiness) {
    const struct {
        link::Json value;
        bool expected;
    } cases[] = {{true, true},
                 {false, false},
                 {1, true},
                 {0, false},
                 {"", false},
                 {"0", true},
                 {nullptr, false},
                 {link::Json::object(), true},
                 {std::numeric_limits<double>::quiet_NaN(), false}};
    for (const auto& c : cases) EXPECT_EQ(CellRows::truthy(c.value), c.expected) << c.value.dump();
}

TEST(DomLobbyRowParserTest, TournamentGridRow) {
    const link::Json row = CellRows::wrapTournamentRow({{"TournamentId", 9}, {"Name", "cup"}});
    EXPECT_EQ(RowParser::parseTournamentRow(row), (link::Json{{"id", 9}, {"ALLDATA", row}}));
    // Without a TournamentId the wrapped row has id 0, which the parser treats as no tournament
    // and answers with an empty object.
    EXPECT_EQ(RowParser::parseTournamentRow(CellRows::wrapTournamentRow({{"Name", "cup"}})),
              link::Json::object());
    EXPECT_EQ(RowParser::parseTournamentRow(link::Json()), link::Json::object());
}

TEST(DomLobbyRowParserTest, TableRowGetsSecondSeatInEveryField) {
    link::Json row = CellRows::wrapTableRow(rawTable());
    // Copied before parsing, because parseTableRow changes the row in place and gives PlayerTwo a
    // rowData of its own. The expected value is the cell as it was before, without that nesting.
    const link::Json playerTwo = row["PlayerTwo"];
    RowParser::parseTableRow(row);
    EXPECT_EQ(row["PlayerOne"]["rowData"], playerTwo);
    EXPECT_EQ(row["PlayerTwo"]["rowData"], playerTwo);
    EXPECT_EQ(row["id"], 31);
}

}  // namespace
