/*
 * Pins the lenient reading of decoded JSON values as whole numbers, flags, amounts, texts, lists
 * and record members. Unusable input does not fail; it gives the fallback of the converter in use,
 * such as 0, false, NaN or no list, so the choice of converter decides how bad data looks to the
 * caller.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "games/bura/game/model/WireValues.h"

namespace {

using bura::WireValues;
using link::Json;

struct IntCase {
    const char* json;
    int expected;
};

TEST(WireValuesTest, IntsCutFractionsAndReadMissingAsZero) {
    // Whole numbers wrap modulo 2^32 and do not saturate: 2147483648 is 2^31 and turns negative,
    // 4294967297 is 2^32 + 1 and gives 1, and 1e300 is a multiple of 2^32 and gives 0. Text may
    // have blanks around it but must be a number as a whole, so "12abc" gives 0.
    const IntCase cases[] = {
        {"7", 7},
        {"7.9", 7},
        {"-7.9", -7},
        {"\"12\"", 12},
        {"\" 12 \"", 12},
        {"\"12.7\"", 12},
        {"\"abc\"", 0},
        {"\"\"", 0},
        {"null", 0},
        {"true", 1},
        {"[1]", 0},
        {"{}", 0},
        {"2147483648", -2147483648},
        {"4294967297", 1},
        {"1e300", 0},
        {"\"12abc\"", 0},
    };
    for (const auto& c : cases) EXPECT_EQ(WireValues::toInt(Json::parse(c.json)), c.expected) << c.json;
}

TEST(WireValuesTest, BoolsAcceptTrueInTwoSpellings) {
    for (const char* json : {"true", "\"true\"", "\"True\"", "1", "-0.5"})
        EXPECT_TRUE(WireValues::toBool(Json::parse(json))) << json;
    // Unknown text is false here, the reverse of Utils::stringToBool, which reads "TRUE" and "no"
    // as true.
    for (const char* json : {"false", "\"false\"", "\"TRUE\"", "\"yes\"", "0", "null", "[]", "{}"})
        EXPECT_FALSE(WireValues::toBool(Json::parse(json))) << json;
}

TEST(WireValuesTest, NumbersReadNaNWhenUnusable) {
    EXPECT_EQ(WireValues::toNumber(Json::parse("12.5")), 12.5);
    EXPECT_EQ(WireValues::toNumber(Json::parse("\"12.5\"")), 12.5);
    EXPECT_EQ(WireValues::toNumber(Json::parse("false")), 0);
    // Null gives NaN here but 0 in toInt, so a missing amount can be told from a zero one. A comma
    // is no decimal point.
    for (const char* json : {"null", "\"\"", "\"1,5\"", "[]", "{}"})
        EXPECT_TRUE(std::isnan(WireValues::toNumber(Json::parse(json)))) << json;
}

TEST(WireValuesTest, TextsListsAndMembers) {
    EXPECT_EQ(WireValues::toText(Json::parse("\"abc\"")), QStringLiteral("abc"));
    EXPECT_EQ(WireValues::toText(Json::parse("77")), QStringLiteral("77"));
    EXPECT_EQ(WireValues::toText(Json::parse("2.5")), QStringLiteral("2.5"));
    EXPECT_TRUE(WireValues::toText(Json()).isEmpty());
    // Numbers as text: fixed notation, shortest digits, nothing below a millionth.
    const std::pair<const char*, const char*> numbers[] = {
        {"1e8", "100000000"}, {"1.5e-3", "0.0015"}, {"0.1", "0.1"}, {"-2.25", "-2.25"},
        {"1e-7", "0"},        {"-3e-9", "0"},       {"12.345", "12.345"}};
    for (const auto& [json, text] : numbers)
        EXPECT_EQ(WireValues::toText(Json::parse(json)), QString::fromLatin1(text)) << json;

    EXPECT_EQ(WireValues::toIntList(Json::parse(R"([27, "3", null, 1.5])")), (QList<int>{27, 3, 0, 1}));
    // An empty list is still a list; text and null give no value at all, so callers can tell "no
    // entries" from "not sent".
    EXPECT_EQ(WireValues::toIntList(Json::array()), QList<int>{});
    EXPECT_FALSE(WireValues::toIntList(Json::parse("\"1|2\"")).has_value());
    EXPECT_FALSE(WireValues::toIntList(Json()).has_value());

    const Json record = Json::parse(R"({"Balance": 3})");
    EXPECT_EQ(WireValues::member(record, "Balance"), 3);
    // Member names are case-sensitive, and asking a list for a member gives null as well.
    EXPECT_TRUE(WireValues::member(record, "balance").is_null());
    EXPECT_TRUE(WireValues::member(Json::array({1}), "Balance").is_null());
}

}  // namespace
