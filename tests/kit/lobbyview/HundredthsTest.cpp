/*
 * Checks the conversion of double amounts into whole hundredths and into text with two decimals.
 * The values are chosen where plain double arithmetic goes wrong.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "kit/lobbyview/Hundredths.h"

namespace {

struct Case {
    double amount;
    std::optional<qint64> hundredths;
    const char* text;
};

TEST(Hundredths, AmountsBecomeWholeHundredthsAndTwoDecimals) {
    const Case cases[] = {
        {2.3, 230, "2.30"},          // 2.3 * 100 is 229.99999999999997 in doubles
        {0.1 + 0.2, 30, "0.30"},     // 0.30000000000000004
        {1.15, 115, "1.15"},         // 114.99999999999999
        {0.5, 50, "0.50"},
        {1000, 100000, "1000.00"},
        {0, 0, "0.00"},
        {-2.3, -230, "-2.30"},
        {-0.5, -50, "-0.50"},
        {1e13, 1000000000000000LL, "10000000000000.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(kit::Hundredths::of(c.amount), c.hundredths);
        EXPECT_EQ(kit::Hundredths::text(c.amount), QString::fromLatin1(c.text));
    }
}

TEST(Hundredths, ValuesThatAreNoAmountGiveNothing) {
    for (double bad : {std::nan(""), std::numeric_limits<double>::infinity(),
                       -std::numeric_limits<double>::infinity(), 1e14, -1e300}) {
        EXPECT_EQ(kit::Hundredths::of(bad), std::nullopt) << bad;
    }
}

}  // namespace
