/*
 * Pins two small conversions: cutting a number's decimals without rounding, and reading a flag
 * from text, where whatever is not one of two exact spellings of false counts as true.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "games/bura/utils/Utils.h"

namespace {

using bura::Utils;

struct CutCase {
    double number;
    int precision;
    double expected;
};

TEST(UtilsTest, ToFixedCutsTheDecimalTextWithoutRounding) {
    // Digits past the precision are dropped, so negatives move towards zero: -1.236 gives -1.23.
    // The sum 0.1 + 0.2 is slightly above 0.3 and is cut back to it. A precision of 0 or less
    // leaves the whole part, and 1e21 comes back unchanged.
    const CutCase cases[] = {
        {3, 2, 3},        {2.1, 2, 2.1},      {7.5, 2, 7.5},       {12.349, 2, 12.34},
        {0.999, 2, 0.99}, {-1.236, 2, -1.23}, {0.1 + 0.2, 2, 0.3}, {100.005, 2, 100},
        {1.239, 2, 1.23}, {-0.5, 2, -0.5},    {12.349, 1, 12.3},   {12.349, 0, 12},
        {12.349, -4, 12}, {1e21, 2, 1e21},    {0.0000001, 2, 0},   {0, 2, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(Utils::toFixed(c.number, c.precision), c.expected) << c.number;
}

TEST(UtilsTest, ToFixedPassesNonFiniteNumbersThrough) {
    EXPECT_TRUE(std::isnan(Utils::toFixed(std::numeric_limits<double>::quiet_NaN())));
    EXPECT_EQ(Utils::toFixed(std::numeric_limits<double>::infinity()),
              std::numeric_limits<double>::infinity());
}

TEST(UtilsTest, StringToBoolIsFalseOnlyForTwoSpellings) {
    EXPECT_FALSE(Utils::stringToBool("false"));
    EXPECT_FALSE(Utils::stringToBool("False"));
    for (const char* text : {"FALSE", "true", "0", "no", "", " false", "false "})
        EXPECT_TRUE(Utils::stringToBool(text)) << text;
}

}  // namespace
