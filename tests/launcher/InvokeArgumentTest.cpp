/*
 * Checks how the text handed over at an invoke is taken apart into user name, session key, default
 * game and money mode. A table covers the splitting rules, with argumentOf turning each row into
 * the real argument. The length limit is tested from both sides: a row of exactly the maximum is
 * still parsed, and a separate test goes beyond it.
 */
#include <gtest/gtest.h>

#include "launcher/InvokeArgument.h"

namespace {

using launcher::InvokeArgument;

// The argument and the four values expected from it; a value the argument does not set is expected
// at its default, such as "MobileUser" for the user.
struct InvokeCase {
    const char* name;
    const char* argument;
    const char* user;
    const char* session;
    const char* defaultGame;
    bool realMoney;
    // When set, the argument is led by "&" and filler to exactly this many characters.
    qsizetype length = 0;
};

// Pieces end at "&" or "/". A marker may stand anywhere in its piece, and the value is the text
// between the first and the second "=": "a=1user=bob" gives the user "1user", and
// "defaultGame=session=y" gives "session" to both markers. A later piece replaces an earlier one,
// and "user=" sets an empty name rather than the default. Only "True" and "true" switch real money
// on.
const InvokeCase invokeCases[] = {
    {"empty", "", "MobileUser", "", "", false},
    {"example", "user=player1/defaultGame=Domino&realMoney=True&xyz", "player1", "", "Domino", true},
    {"slashLikeAmpersand", "user=a/session=s-1/realMoney=true", "a", "s-1", "", true},
    {"realMoneyInCapitals", "realMoney=TRUE", "MobileUser", "", "", false},
    {"realMoneyOther", "realMoney=1", "MobileUser", "", "", false},
    {"sessionCutAtSecondEquals", "session=abc=def", "MobileUser", "abc", "", false},
    {"markerAfterOtherText", "xxuser=bob", "bob", "", "", false},
    {"valueFromPiecesFirstEquals", "a=1user=bob", "1user", "", "", false},
    {"laterPieceWins", "user=a&user=b", "b", "", "", false},
    {"emptyUserValue", "user=", "", "", "", false},
    {"noDecoding", "user=a%20b+c", "a%20b+c", "", "", false},
    {"piecesWithoutMarkerIgnored", "foo=bar&&baz", "MobileUser", "", "", false},
    {"oneValueForTwoMarkers", "user=x&defaultGame=session=y", "x", "session", "session", false},
    {"emptyDefaultGame", "defaultGame=", "MobileUser", "", "", false},
    {"exactlyMaximumLength", "user=last/session=k", "last", "k", "", false, InvokeArgument::maxLength},
};

QString argumentOf(const InvokeCase& c) {
    const QString tail = QString::fromUtf8(c.argument);
    if (c.length == 0) return tail;
    // The 1 is for the "&". A tail of 19 characters gets maxLength - 20 times 'f' before it, and
    // as that filler has neither marker nor separator it is one piece without effect.
    return QString(c.length - tail.size() - 1, u'f') + u'&' + tail;
}

class InvokeArgumentTest : public testing::TestWithParam<InvokeCase> {};

TEST_P(InvokeArgumentTest, ParsesPieces) {
    const InvokeCase& c = GetParam();
    const QString argument = argumentOf(c);
    if (c.length != 0) {
        // Guards the row's purpose: off by one, it would no longer test the limit.
        ASSERT_EQ(argument.size(), c.length);
    }
    const InvokeArgument values = InvokeArgument::parse(argument);
    EXPECT_EQ(values.userName, QString::fromUtf8(c.user));
    EXPECT_EQ(values.sessionKey.reveal(), QString::fromUtf8(c.session));
    EXPECT_EQ(values.defaultGame, QString::fromUtf8(c.defaultGame));
    EXPECT_EQ(values.realMoney, c.realMoney);
}

INSTANTIATE_TEST_SUITE_P(Cases, InvokeArgumentTest, testing::ValuesIn(invokeCases),
                         [](const testing::TestParamInfo<InvokeCase>& info) {
                             return std::string(info.param.name);
                         });

TEST(InvokeArgumentLimits, OversizedArgumentGivesDefaults) {
    // The user piece comes first and is valid by itself, so the default name shows that an
    // oversized argument is dropped whole and not cut to size.
    const QString huge = QStringLiteral("user=x&") + QString(InvokeArgument::maxLength, u'a');
    const InvokeArgument values = InvokeArgument::parse(huge);
    EXPECT_EQ(values.userName, QStringLiteral("MobileUser"));
}

}  // namespace
