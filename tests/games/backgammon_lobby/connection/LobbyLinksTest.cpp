/*
 * Builds launch links from the Config singleton plus a status and a table id, and compares them as
 * whole strings, so the order of keys matters as much as the values. The CID changes from link to
 * link, so its form is checked and it is replaced by a star before comparing. The builders return
 * an optional: a value that could break the query's structure gives no link and leaves a trace
 * line.
 */
#include <gtest/gtest.h>

#include <QRegularExpression>

#include "kit/lobby/LaunchLink.h"
#include "games/backgammon_lobby/connection/LobbyLinks.h"
#include "games/backgammon_lobby/model/Config.h"
#include "platform/Trace.h"

namespace {

using bglobby::Config;
using kit::LaunchLink;
using bglobby::LobbyLinks;

class LobbyLinksTest : public ::testing::Test {
protected:
    // Config outlives each test, so it is filled again before every one. Clearing gameHtmlName
    // undoes what a test may have set and brings back the default page name.
    void SetUp() override {
        Config& config = Config::instance();
        config.copyFlashvars({{"SessionKey", "0123ABCD-4567-89AB-CDEF-0123456789AB"},
                              {"UserName", "ana"},
                              {"GameServerIP", "10.0.0.5"},
                              {"GameServerPort", "4530"},
                              {"TournamentServerIP", "10.0.0.9"},
                              {"TournamentServerPort", "4540"},
                              {"language", "en_US"}});
        config.gameHtmlName.clear();
    }

    // The link with its CID replaced by "*", after checking the CID's form.
    static QString withoutCid(const std::optional<QString>& link) {
        // EXPECT does not stop the test, so a refused link returns an empty string below instead
        // of reading an empty optional.
        EXPECT_TRUE(link.has_value());
        if (!link) return {};
        // The pattern is anchored at the end: the CID must be the last key, with upper-case hex
        // digits in groups of 8-4-4-4-12.
        static const QRegularExpression cid(
            QStringLiteral("&CID=[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}$"));
        EXPECT_TRUE(cid.match(*link).hasMatch()) << link->toStdString();
        return QString(*link).replace(cid, QStringLiteral("&CID=*"));
    }
};

TEST_F(LobbyLinksTest, GameLinksOfBothModesInTheirKeyOrder) {
    // The last argument selects two-server mode: true adds GameServerPort after the address, false
    // leaves the port out.
    EXPECT_EQ(withoutCid(LobbyLinks::gameLink(0, QStringLiteral("T77"), true)),
              QStringLiteral("Backgammon.html?SessionKey=0123ABCD-4567-89AB-CDEF-0123456789AB&GameServerIP=10.0.0.5&"
                             "GameServerPort=4530&Status=0&UserName=ana&TableId=T77&Lang=en_US&CID=*"));
    EXPECT_EQ(withoutCid(LobbyLinks::gameLink(1, QStringLiteral("T77"), false)),
              QStringLiteral("Backgammon.html?SessionKey=0123ABCD-4567-89AB-CDEF-0123456789AB&GameServerIP=10.0.0.5&"
                             "Status=1&UserName=ana&TableId=T77&Lang=en_US&CID=*"));
    Config::instance().gameHtmlName = QStringLiteral("Game.html");
    EXPECT_TRUE(withoutCid(LobbyLinks::gameLink(1, QStringLiteral("1"), true)).startsWith("Game.html?"));
}

TEST_F(LobbyLinksTest, TournamentLinksNameTheTournamentServerOnlyInTwoServerMode) {
    // True takes address and port from the tournament server's values; false uses the game
    // server's address and names no port.
    EXPECT_EQ(withoutCid(LobbyLinks::tournamentGameLink(5, QStringLiteral("900"), true)),
              QStringLiteral("Backgammon.html?SessionKey=0123ABCD-4567-89AB-CDEF-0123456789AB&GameServerIP=10.0.0.9&"
                             "GameServerPort=4540&Status=5&UserName=ana&TableId=900&Lang=en_US&CID=*"));
    EXPECT_EQ(withoutCid(LobbyLinks::tournamentGameLink(5, QStringLiteral("900"), false)),
              QStringLiteral("Backgammon.html?SessionKey=0123ABCD-4567-89AB-CDEF-0123456789AB&GameServerIP=10.0.0.5&"
                             "Status=5&UserName=ana&TableId=900&Lang=en_US&CID=*"));
}

TEST_F(LobbyLinksTest, TwoLinksForOneTableDifferInTheirCid) {
    EXPECT_NE(LobbyLinks::gameLink(1, QStringLiteral("5"), true), LobbyLinks::gameLink(1, QStringLiteral("5"), true));
}

TEST_F(LobbyLinksTest, ValuesThatCouldStartAnotherPairRefuseTheLink) {
    // The first value would add a second GameServerIP to the query. The others hold a separator or
    // a control character, and those reach beyond the ones below the space: U+007F and U+0085
    // count too.
    const char16_t* refused[] = {u"5&GameServerIP=6.6.6.6", u"a=b", u"x?y", u"x#y", u"x\ny", u"x\ty", u"x\u007fy",
                                 u"x\u0085y"};
    for (const char16_t* value : refused) {
        const QString text = QString::fromUtf16(value);
        EXPECT_FALSE(LaunchLink::isSafeValue(text)) << text.toStdString();
        // A new capture for each value, so a line traced for an earlier one cannot satisfy the
        // check.
        platform::TraceCapture trace;
        EXPECT_FALSE(LobbyLinks::gameLink(1, text, true).has_value()) << text.toStdString();
        EXPECT_TRUE(trace.contains("launch link refused"));
        // The same text now comes from Config with a plain table id, so the table id cannot be the
        // only value checked. The name is put back afterwards, or the next round's link would be
        // refused because of it.
        Config::instance().userName = text;
        EXPECT_FALSE(LobbyLinks::gameLink(1, QStringLiteral("5"), true).has_value()) << text.toStdString();
        Config::instance().userName = QStringLiteral("ana");
    }
    // Empty text, Georgian letters, spaces, plus and percent signs pass, as none of them is a
    // separator.
    for (const char16_t* value : {u"", u"ანა", u"a b", u"a.b-c_d", u"a+b%20"}) {
        EXPECT_TRUE(LaunchLink::isSafeValue(QString::fromUtf16(value)));
    }
}

}  // namespace
