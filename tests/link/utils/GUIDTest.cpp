/*
 * Checks identifiers built by hashing a seed text with SHA-1 and grouping the leading hex digits.
 * The seed joins a time, a capability text, a random number and a counter, and the tests look at
 * the seed, the digest step and the finished identifier separately. Tests that create whole
 * identifiers hold the clock still.
 */
#include "link/utils/GUID.h"

#include <QRegularExpression>
#include <QSet>

#include <gtest/gtest.h>

#include "support/ManualClock.h"

namespace {

using link::GUID;
using link::ModuleId;

// Groups of 8, 4, 4, 4 and 12 digits make 32, and four hyphens bring the length to 36. Lower-case
// digits do not match.
const QRegularExpression kShape(
    QStringLiteral("^[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}$"));

TEST(GUID, HasGroupedUpperCaseHexShape) {
    testing_support::ManualClock clock;
    for (int i = 0; i < 20; ++i) {
        const QString id = GUID::create(ModuleId::BackgammonLobby);
        EXPECT_EQ(id.size(), 36);
        EXPECT_TRUE(kShape.match(id).hasMatch()) << id.toStdString();
    }
}

TEST(GUID, CallsWithinOneMillisecondDiffer) {
    testing_support::ManualClock clock;  // time stands still: only the counter and the random part move
    QSet<QString> seen;
    for (int i = 0; i < 200; ++i) seen.insert(GUID::create(ModuleId::DominoLobby));
    EXPECT_EQ(seen.size(), 200);
}

TEST(GUID, SameSeedDiffersOnlyByCounter) {
    const QString a = GUID::seedText(1'767'225'600'000, QStringLiteral("caps"), 0.5, 0);
    const QString b = GUID::seedText(1'767'225'600'000, QStringLiteral("caps"), 0.5, 1);
    // The parts are joined without separators: 1767225600000, caps, 0.5 and the counter 0. Only
    // the last character differs in b, which is enough to change the digest.
    EXPECT_EQ(a, QStringLiteral("1767225600000caps0.50"));
    EXPECT_NE(GUID::fromSeed(a), GUID::fromSeed(b));
}

TEST(GUID, RandomPartIsShortestRoundTripDecimal) {
    const double value = 0.25 * 1.7976931348623157e+308;
    const QString seed = GUID::seedText(0, QString(), value, 7);
    // Reads as the time 0, an empty capability text, 4.4942328371557893e+307 and the counter 7.
    // The final 7 is therefore not part of the exponent.
    EXPECT_EQ(seed, QStringLiteral("04.4942328371557893e+3077"));
}

TEST(GUID, DigestIsFirst32HexDigitsOfSha1) {
    // SHA-1("abc") = A9993E36 4706816A BA3E2571 7850C26C 9CD0D89D
    EXPECT_EQ(GUID::fromSeed(QStringLiteral("abc")), QStringLiteral("A9993E36-4706-816A-BA3E-25717850C26C"));
}

TEST(GUID, CapabilityTextIsFixedAscii) {
    const QString& caps = GUID::capabilities();
    EXPECT_FALSE(caps.isEmpty());
    for (const QChar ch : caps) EXPECT_LT(ch.unicode(), 0x80);
    // Equal addresses show that the text is held in one object and not built anew for each call.
    EXPECT_EQ(&caps, &GUID::capabilities());
}

}  // namespace
