/*
 * Pins down how ServerData reads loosely typed server JSON: a value of another type is converted
 * where it can be, and otherwise gives way to the caller's default or is left out of the list.
 * Each test parses a small record and reads it by key. Where bad input should also leave a trace
 * line, a TraceCapture is set up before the read.
 */
#include <gtest/gtest.h>

#include "games/domino_game/game/controller/ServerData.h"
#include "platform/Trace.h"

namespace dom {
namespace {

using link::Json;

TEST(ServerData, PresentMeansThereAndNotEmpty) {
    // Each value is pasted in as raw JSON, so "\"\"" is an empty text under an existing key. Zero,
    // false, null and empty values count as absent; -1 counts as present.
    const struct {
        const char* value;
        bool present;
    } cases[] = {{"0", false},   {"0.0", false},  {"false", false}, {"\"\"", false},
                 {"[]", false},  {"null", false}, {"12", true},     {"-1", true},
                 {"true", true}, {"\"x\"", true}, {"[1]", true},    {"{\"a\":1}", true}};
    for (const auto& c : cases) {
        const Json record = Json::parse(std::string(R"({"k": )") + c.value + "}");
        EXPECT_EQ(ServerData::present(record, "k"), c.present) << c.value;
    }
    EXPECT_FALSE(ServerData::present(Json::parse(R"({"other": 1})"), "k"));
    EXPECT_FALSE(ServerData::present(Json::parse("[1]"), "k"));
}

TEST(ServerData, NumbersFromNumbersFlagsAndNumericTexts) {
    const Json record =
        Json::parse(R"({"n": 995, "f": 2.5, "b": true, "s": " 77 ", "big": 1e12, "bad": "x", "o": {}})");
    EXPECT_EQ(ServerData::number(record, "n"), 995);
    EXPECT_EQ(ServerData::number(record, "f"), 2.5);
    EXPECT_EQ(ServerData::integer(record, "b"), 1);
    EXPECT_EQ(ServerData::integer(record, "s"), 77);
    // 1e12 does not fit an int, so the result stops at the largest int instead of wrapping.
    EXPECT_EQ(ServerData::integer(record, "big"), std::numeric_limits<int>::max());
    EXPECT_EQ(ServerData::integer(record, "missing", -1), -1);

    platform::TraceCapture trace;
    EXPECT_EQ(ServerData::integer(record, "bad", 5), 5);
    EXPECT_EQ(ServerData::number(record, "o"), 0);
    EXPECT_TRUE(trace.contains("\"bad\" is not a number"));
}

TEST(ServerData, TextsAndFlags) {
    const Json record = Json::parse(R"({"t": "ann", "i": 77, "bt": "true", "bn": 0, "bx": [1]})");
    EXPECT_EQ(ServerData::text(record, "t"), "ann");
    EXPECT_EQ(ServerData::text(record, "i"), "77");
    EXPECT_TRUE(ServerData::boolean(record, "bt"));
    EXPECT_FALSE(ServerData::boolean(record, "bn", true));
    platform::TraceCapture trace;
    EXPECT_TRUE(ServerData::boolean(record, "bx", true));
    EXPECT_TRUE(trace.contains("\"bx\" is not a flag"));
}

TEST(ServerData, HandStonesNeedTwoPipsFromZeroToSix) {
    platform::TraceCapture trace;
    const Json record = Json::parse(R"({"stones": [
        {"SideA": 0, "SideB": 6}, {"SideA": 7, "SideB": 1}, {"SideA": 2}, {"SideA": 1.5, "SideB": 1},
        {"SideA": -1, "SideB": 1}, "3/4", null, {"SideA": "4", "SideB": 4}]})");
    const std::vector<StonePtr> stones = ServerData::handStones(record, "stones");
    // Of eight entries, 0/6 and "4"/4 pass, the latter because a numeric text is accepted as a
    // pip. The other six (7, a missing side, 1.5, -1, a text, null) are skipped with one trace
    // line each.
    ASSERT_EQ(stones.size(), 2u);
    EXPECT_EQ(stones[0]->sideA, 0);
    EXPECT_EQ(stones[0]->sideB, 6);
    EXPECT_EQ(stones[1]->sideA, 4);
    EXPECT_NE(stones[0], stones[1]);
    EXPECT_EQ(trace.lines().size(), 6);

    EXPECT_TRUE(
        ServerData::handStones(Json::parse(R"({"stones": {"SideA": 1, "SideB": 2}})"), "stones").empty());
    EXPECT_TRUE(ServerData::handStones(Json::parse("{}"), "stones").empty());
}

TEST(ServerData, SlotNumbers) {
    // "5" and true are converted to 5 and 1; "x" is dropped without leaving a gap.
    EXPECT_EQ(ServerData::integers(Json::parse(R"({"s": [3, "5", true, "x", 9]})"), "s"),
              (std::vector<int>{3, 5, 1, 9}));
    EXPECT_TRUE(ServerData::integers(Json::parse(R"({"s": 3})"), "s").empty());
}

}  // namespace
}  // namespace dom
