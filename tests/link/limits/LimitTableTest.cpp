/*
 * Checks how an ordered list of money and series pairs answers lookups in both directions, and how
 * parsing fills that list. Two helpers build the JSON list and a table with chosen settings, so a
 * test states only the entries it depends on. A lookup takes the first entry, in list order, whose
 * bound is not below the argument, and gives 0 when none qualifies. The last test goes through the
 * static per-owner form, whose tables persist between calls.
 */
#include <gtest/gtest.h>

#include "link/limits/LimitTable.h"
#include "link/limits/ProcessLimitTable.h"
#include "platform/Trace.h"

namespace {

using link::LimitTable;

link::Json limits(std::initializer_list<std::pair<double, int>> entries) {
    link::Json list = link::Json::array();
    for (const auto& [money, series] : entries)
        list.push_back({{"MaxAmount", money}, {"SeriaMaxScore", series}});
    return list;
}

LimitTable table(LimitTable::OnParse onParse = LimitTable::OnParse::Replace, bool acceptNumberText = false) {
    return LimitTable({.traceCategory = "test", .onParse = onParse, .acceptNumberText = acceptNumberText});
}

TEST(LimitTableTest, FirstEntryCoveringTheStakeAnswers) {
    LimitTable t = table();
    t.parseData(limits({{5, 3}, {15, 5}, {25, 7}}));
    struct Case {
        double stake;
        int series;
    };
    // Bounds are inclusive: a stake of 5 still gets series 3, 5.01 moves on to the 15 entry, and
    // 30 exceeds every bound and gets 0.
    const Case cases[] = {{0, 3}, {5, 3}, {5.01, 5}, {15, 5}, {25, 7}, {30, 0}};
    for (const Case& c : cases) EXPECT_EQ(t.getSeriesBoundByMoneyBound(c.stake), c.series) << c.stake;
    EXPECT_EQ(t.getMoneyBoundBySeriesBound(4), 15);
    EXPECT_EQ(t.getMoneyBoundBySeriesBound(8), 0);
}

TEST(LimitTableTest, ServerOrderDecidesNotTheSize) {
    LimitTable t = table();
    // The 25 entry stands first and covers 4, so it answers 7 although the 5 entry would fit more
    // closely.
    t.parseData(limits({{25, 7}, {5, 3}}));
    EXPECT_EQ(t.getSeriesBoundByMoneyBound(4), 7);
}

TEST(LimitTableTest, EmptyTableAnswersZero) {
    const LimitTable t = table();
    EXPECT_EQ(t.getSeriesBoundByMoneyBound(1), 0);
    EXPECT_EQ(t.getMoneyBoundBySeriesBound(1), 0);
    EXPECT_FALSE(t.getBoundById(1).has_value());
}

TEST(LimitTableTest, BoundByIdIsOneBased) {
    LimitTable t = table();
    t.parseData(limits({{5, 3}, {15, 5}}));
    // Goes after the two parsed entries, which gives it id 3.
    t.addBound(40, 11);
    EXPECT_FALSE(t.getBoundById(0).has_value());
    EXPECT_EQ(t.getBoundById(1)->seriesBound, 3);
    EXPECT_EQ(t.getBoundById(3)->moneyBound, 40);
    EXPECT_FALSE(t.getBoundById(4).has_value());
}

TEST(LimitTableTest, AppendKeepsEarlierEntriesReplaceDropsThem) {
    LimitTable appending = table(LimitTable::OnParse::Append);
    LimitTable replacing = table(LimitTable::OnParse::Replace);
    for (LimitTable* t : {&appending, &replacing}) {
        t->parseData(limits({{5, 3}, {15, 5}}));
        t->parseData(limits({{100, 9}}));
    }
    EXPECT_EQ(appending.bounds().size(), 3u);
    EXPECT_EQ(appending.getSeriesBoundByMoneyBound(5), 3);
    EXPECT_EQ(replacing.bounds().size(), 1u);
    // Only the 100 entry is left and it covers 5, hence 9 instead of 3.
    EXPECT_EQ(replacing.getSeriesBoundByMoneyBound(5), 9);
}

TEST(LimitTableTest, BadElementsAreSkippedAndANonListKeepsTheTable) {
    const link::Json list = link::Json::parse(
        R"([{"MaxAmount": 5, "SeriaMaxScore": 3}, {"MaxAmount": "x"}, 7, {"MaxAmount": "15", "SeriaMaxScore": "5"}])");
    for (const bool acceptNumberText : {false, true}) {
        platform::TraceCapture trace;
        LimitTable t = table(LimitTable::OnParse::Replace, acceptNumberText);
        t.parseData(list);
        // The first element counts in both passes, "x" and the bare 7 in neither, and the last,
        // with its numbers as text, only when acceptNumberText is set.
        EXPECT_EQ(t.bounds().size(), acceptNumberText ? 2u : 1u);
        EXPECT_EQ(t.getSeriesBoundByMoneyBound(10), acceptNumberText ? 5 : 0);
        EXPECT_TRUE(trace.contains("limit bound skipped"));
        // Neither call passes a list, so even a Replace table keeps its entries instead of being
        // emptied.
        t.parseData(link::Json("not a list"));
        t.parseData(link::Json());
        EXPECT_EQ(t.bounds().size(), acceptNumberText ? 2u : 1u);
        EXPECT_TRUE(trace.contains("not a list"));
    }
}

TEST(LimitTableTest, WildSeriesLengthsAreCutToTheIntRange) {
    LimitTable t = table();
    t.parseData(link::Json::parse(
        R"([{"MaxAmount": 1, "SeriaMaxScore": 1e300}, {"MaxAmount": 2, "SeriaMaxScore": -1e300}])"));
    ASSERT_EQ(t.bounds().size(), 2u);
    // An int cannot hold 1e300, so the value is cut to one billion and keeps its sign.
    EXPECT_EQ(t.getBoundById(1)->seriesBound, 1'000'000'000);
    EXPECT_EQ(t.getBoundById(2)->seriesBound, -1'000'000'000);
}

// Naming itself as the template argument gives each owner a distinct base class, and so separate
// static state.
struct AppendingOwner : link::ProcessLimitTable<AppendingOwner> {
    static LimitTable::Settings settings() {
        return {.traceCategory = "test", .onParse = LimitTable::OnParse::Append};
    }
};
struct ReplacingOwner : link::ProcessLimitTable<ReplacingOwner> {
    static LimitTable::Settings settings() {
        return {.traceCategory = "test", .onParse = LimitTable::OnParse::Replace};
    }
};

// Each owner has its own table, read with its own settings.
TEST(ProcessLimitTableTest, EachOwnerKeepsItsOwnTable) {
    // The second pass tells the modes apart: Append ends with the 5 entry twice, Replace with a
    // single 7 entry.
    for (int pass = 0; pass < 2; ++pass) {
        AppendingOwner::parseData(limits({{5, 3}}));
        ReplacingOwner::parseData(limits({{7, 4}}));
    }
    EXPECT_EQ(AppendingOwner::bounds().size(), 2u);
    EXPECT_EQ(ReplacingOwner::bounds().size(), 1u);
    EXPECT_EQ(AppendingOwner::getSeriesBoundByMoneyBound(6), 0);
    EXPECT_EQ(ReplacingOwner::getSeriesBoundByMoneyBound(6), 4);
}

}  // namespace
