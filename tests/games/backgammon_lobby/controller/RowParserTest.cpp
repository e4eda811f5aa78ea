/*
 * Checks how raw server records become the nested cells of the lobby's table and tournament rows.
 * One builder supplies a complete table record, and the tests vary its type, score or stake and
 * then read the parsed cells. Display texts are derived, while the raw score and stake travel
 * beside them unchanged. A bad table record still gives a row with empty cells, but a bad
 * tournament record gives an empty row.
 */
#include <gtest/gtest.h>

#include "games/backgammon_lobby/controller/RowParser.h"
#include "games/backgammon_lobby/model/Amounts.h"

namespace {

using bglobby::RowParser;

// Type and score are Json values, not strings, so that a case can pass a number or null. There is
// no Player2, which stands for a table with a free seat.
link::Json tableRecord(const link::Json& type, const link::Json& score) {
    return {{"id", "T1"},          {"TableId", "T1"},     {"Player1", {{"UserName", "anna"}, {"Color", 1}}},
            {"Variation", "Long"}, {"Speed", "Blitz"},    {"Type", type},
            {"Rules", "D|C|"},     {"Stake", "5.00 GEL"}, {"Score", score}};
}

// The length is taken from an "x" score first, then from the parentheses in the type, then from
// the plain score. "Series(7)" with "x5" therefore gives 5, while "Match(3)Game" with "1" gives 3.
// The parentheses are cut from the name only when they close the text, so "Match(3)Game" and
// "Odd(4" keep theirs.
TEST(RowParserTest, TypeAndScoreGiveTheSeriesCells) {
    struct Case {
        const char* name;
        link::Json type;
        link::Json score;
        const char* kind;
        const char* length;
    };
    const Case cases[] = {
        {"series in parentheses", "Series(5)", "5", "row.Series", "5"},
        {"single with x score", "Single", "x3", "row.Single", "3"},
        {"x score wins over parentheses", "Series(7)", "x5", "row.Series", "5"},
        {"parentheses inside the text", "Match(3)Game", "1", "row.Match(3)Game", "3"},
        {"unclosed parenthesis", "Odd(4", "9", "row.Odd(4", "4"},
        {"numeric score", "Single", 1, "row.Single", "1"},
        {"no type, no score", nullptr, nullptr, "row.", ""},
    };
    for (const Case& c : cases) {
        const link::Json row = RowParser::parseTableRowMob(tableRecord(c.type, c.score));
        EXPECT_EQ(row["Score"]["Type"], c.kind) << c.name;
        EXPECT_EQ(row["Score"]["TextExtra"], c.kind) << c.name;
        EXPECT_EQ(row["Score"]["Text"], std::string("(") + c.length + ")") << c.name;
        EXPECT_EQ(row["Type"]["Data"]["score"], c.length) << c.name;
        // The raw score keeps its kind: the number 1 stays a number here although the length cell
        // holds the text "1", and null stays null.
        EXPECT_EQ(row["Score"]["Score"], c.score) << c.name;
    }
}

TEST(RowParserTest, TableRowCellsCarryTheTableIdAndStake) {
    const link::Json row = RowParser::parseTableRowMob(tableRecord("Series(5)", "5"));
    EXPECT_EQ(row["id"], "T1");
    EXPECT_EQ(row["Player1"]["Player"]["UserName"], "anna");
    EXPECT_EQ(row["Player1"]["Stake"], "5.00 GEL");
    EXPECT_EQ(row["Type"]["Data"]["variation"], "row.Long");
    EXPECT_EQ(row["Type"]["Data"]["speed"], "row.Blitz");
    EXPECT_EQ(row["Type"]["Data"]["terms"], "D|C|");
    // The currency letters go but the space before them stays, so the text ends in a blank.
    EXPECT_EQ(row["Stake"]["Text"], "5.00 ");
    EXPECT_EQ(row["Stake"]["TextExtra"], "");
    EXPECT_EQ(row["Stake"]["Stake"], "5.00 GEL");
    // The seat without a player still gets its cell with the table id; only the player inside it
    // is null.
    EXPECT_TRUE(row["Player2"]["Player"].is_null());
    for (const char* cell : {"Player1", "Type", "Stake", "Score", "Player2"})
        EXPECT_EQ(row[cell]["TableId"], "T1");
}

// However the server writes a stake, the row writes its amounts as the stake filter writes its
// ranges; the stake the play button checks the balance against stays the server's.
TEST(RowParserTest, TheStakeCellWritesAmountsAsTheFilterDoes) {
    // Each number is rewritten with a point and two decimals, letters are removed, and spaces and
    // parentheses stay. "5.00 (10) GEL" thus becomes "5.00 (10.00) ", and "GEL 2,5" keeps its
    // leading space.
    const std::pair<const char*, const char*> cases[] = {
        {"1,00 GEL", "1.00 "},
        {"0,5 GEL", "0.50 "},
        {"5.00 (10) GEL", "5.00 (10.00) "},
        {"12 GEL", "12.00 "},
        {"GEL 2,5", " 2.50"},
        {"GEL", ""},
    };
    for (const auto& [stake, text] : cases) {
        link::Json record = tableRecord("Single", "1");
        record["Stake"] = stake;
        const link::Json row = RowParser::parseTableRowMob(record);
        EXPECT_EQ(row["Stake"]["Text"], text) << stake;
        EXPECT_EQ(row["Player2"]["Stake"], stake) << stake;
    }
    EXPECT_EQ(bglobby::Amounts::text(0.5), "0.50");
    EXPECT_EQ(bglobby::Amounts::text(50.01), "50.01");
}

TEST(RowParserTest, TournamentRowNeedsAnId) {
    const link::Json record = {{"id", 12}, {"TournamentId", 12}, {"State", "Active"}};
    const link::Json row = RowParser::parseTournamentRow(record);
    EXPECT_EQ(row["id"], 12);
    EXPECT_EQ(row["ALLDATA"], record);
    // An id of 0 counts as no id, like a missing one or a record that is not an object.
    EXPECT_TRUE(RowParser::parseTournamentRow({{"id", 0}}).empty());
    EXPECT_TRUE(RowParser::parseTournamentRow(link::Json::object()).empty());
    EXPECT_TRUE(RowParser::parseTournamentRow(link::Json("junk")).empty());
}

TEST(RowParserTest, ARecordOfTheWrongKindGivesEmptyCells) {
    const link::Json row = RowParser::parseTableRowMob(link::Json::array());
    EXPECT_TRUE(row["id"].is_null());
    EXPECT_EQ(row["Score"]["Text"], "()");
}

}  // namespace
