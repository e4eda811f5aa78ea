/*
 * Checks lenient reading of JSON values whose kind is not certain. A lookup or conversion that
 * fails gives a neutral value instead of an error: null for a member, an empty text, NaN for a
 * number and 0 for an integer, so callers can chain them without checks.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "link/codec/JsonFields.h"

using link::Json;
using link::JsonFields;

namespace {

TEST(JsonFieldsTest, MemberIsNullWhenMissingOrNoRecord) {
    const Json record = Json::parse(R"({"a": 1, "n": null})");
    EXPECT_EQ(JsonFields::member(record, "a"), Json(1));
    // A member that holds null and a missing one look the same to the caller.
    EXPECT_TRUE(JsonFields::member(record, "n").is_null());
    EXPECT_TRUE(JsonFields::member(record, "b").is_null());
    for (const char* notRecord : {"[1, 2]", "\"a\"", "3", "null"})
        EXPECT_TRUE(JsonFields::member(Json::parse(notRecord), "a").is_null()) << notRecord;
}

TEST(JsonFieldsTest, TextReadsEachKind) {
    // Blanks in a text are kept, and the largest unsigned 64-bit integer keeps all its digits,
    // which a detour through double would lose.
    const struct {
        const char* json;
        const char* expected;
    } cases[] = {
        {R"("Ann")", "Ann"},
        {R"(" 7 ")", " 7 "},
        {"42", "42"},
        {"-42", "-42"},
        {"18446744073709551615", "18446744073709551615"},
        {"2.5", "2.5"},
        {"0.1", "0.1"},
        {"1e20", "1e+20"},
        {"true", "true"},
        {"false", "false"},
        {"null", ""},
        {"[1]", ""},
        {R"({"a": 1})", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(JsonFields::text(Json::parse(c.json)), QString::fromUtf8(c.expected)) << c.json;
    EXPECT_EQ(JsonFields::text(Json::parse(R"({"a": 5})"), "a"), QStringLiteral("5"));
    // A missing member reads as an empty text.
    EXPECT_EQ(JsonFields::text(Json::parse(R"({"a": 5})"), "b"), QString());
}

TEST(JsonFieldsTest, NumberReadsNumbersAndNumericTexts) {
    const struct {
        const char* json;
        double expected;
    } cases[] = {
        {"12.5", 12.5}, {"-3", -3}, {R"("12.5")", 12.5}, {R"(" 40 ")", 40}, {R"("-1e3")", -1000},
    };
    for (const auto& c : cases) EXPECT_EQ(JsonFields::number(Json::parse(c.json)), c.expected) << c.json;
    // A text must be numeric as a whole, so "12abc" is not read as 12. NaN differs from itself,
    // hence isnan instead of a comparison.
    for (const char* unusable : {R"("")", R"("12abc")", R"("abc")", "true", "null", "[1]", R"({"a": 1})"})
        EXPECT_TRUE(std::isnan(JsonFields::number(Json::parse(unusable)))) << unusable;
}

// The fraction is cut towards zero before the range is checked: 2147483647.5 still gives
// 2147483647, while 2147483648 gives 0 and is not clamped to the largest int.
TEST(JsonFieldsTest, IntegerCutsFractionsAndReadsOutOfRangeAsZero) {
    const struct {
        const char* json;
        int expected;
    } cases[] = {
        {"7", 7},
        {"7.9", 7},
        {"-7.9", -7},
        {R"(" 12 ")", 12},
        {"2147483647", 2147483647},
        {"2147483647.5", 2147483647},
        {"-2147483648", -2147483647 - 1},
        {"2147483648", 0},
        {"-2147483649", 0},
        {"1e300", 0},
        {R"("x")", 0},
        {"true", 0},
        {"null", 0},
    };
    for (const auto& c : cases) EXPECT_EQ(JsonFields::integer(Json::parse(c.json)), c.expected) << c.json;
}

}  // namespace
