/*
 * Checks how AmfValue converts, exposes, describes and compares what it holds. A table drives
 * toInt32() over numbers, text and other kinds, and the remaining tests cover access by the wrong
 * kind, the text kept out of describe(), and equality. Nested values come from the builders in
 * amf3_cases.
 */
#include <gtest/gtest.h>

#include <limits>

#include "AmfCases.h"

using platform::AmfValue;

TEST(AmfValue, NumericConversionForKeys) {
    struct Case {
        const char* name;
        AmfValue value;
        qint32 expected;
    };
    // 4294967297 is 2^32 + 1, so wrapping leaves 1, while NaN and infinity have no low bits to
    // keep and give 0. The array gives 0 although its one item is a number.
    const Case cases[] = {
        {"integer", AmfValue(5), 5},
        {"double loses its fraction", AmfValue(3.9), 3},
        {"negative double toward zero", AmfValue(-3.9), -3},
        {"double wraps into 32 bits", AmfValue(4294967297.0), 1},
        {"NaN", AmfValue(std::numeric_limits<double>::quiet_NaN()), 0},
        {"infinity", AmfValue(std::numeric_limits<double>::infinity()), 0},
        {"numeric text", AmfValue("42"), 42},
        {"numeric text with spaces", AmfValue(" 7 "), 7},
        {"fractional text", AmfValue("2.5"), 2},
        {"hex text", AmfValue("0x1A"), 26},
        {"text without a number", AmfValue("abc"), 0},
        {"empty text", AmfValue(""), 0},
        {"true", AmfValue(true), 1},
        {"false", AmfValue(false), 0},
        {"null", AmfValue::null(), 0},
        {"undefined", AmfValue(), 0},
        {"array", amf3_cases::dense({AmfValue(9)}), 0},
    };
    for (const Case& c : cases) EXPECT_EQ(c.value.toInt32(), c.expected) << c.name;
}

TEST(AmfValue, CheckedAccessGivesDefaultsForOtherKinds) {
    const AmfValue text("abc");
    EXPECT_EQ(text.asInteger(), 0);
    EXPECT_EQ(text.array(), nullptr);
    EXPECT_EQ(text.asString(), QStringLiteral("abc"));
    // A number is not turned into text, yet an integer can be read as a double.
    EXPECT_EQ(AmfValue(3).asString(), QString());
    EXPECT_EQ(AmfValue(3).asDouble(), 3.0);
}

TEST(AmfValue, DescribeNeverShowsText) {
    EXPECT_EQ(AmfValue("secret").describe(), QStringLiteral("string of 6 chars"));
    EXPECT_FALSE(
        amf3_cases::anonymous({{QStringLiteral("k"), AmfValue("secret")}}).describe().contains("secret"));
}

TEST(AmfValue, EqualityIsDeepAndKindSensitive) {
    // The numbers are equal but the kinds, integer and double, differ.
    EXPECT_FALSE(AmfValue(1) == AmfValue(1.0));
    EXPECT_FALSE(AmfValue::xml(QStringLiteral("a")) == AmfValue("a"));
    EXPECT_TRUE(amf3_cases::dense({AmfValue("a")}) == amf3_cases::dense({AmfValue("a")}));
    EXPECT_FALSE(amf3_cases::dense({AmfValue("a")}) == amf3_cases::dense({AmfValue("b")}));
}
