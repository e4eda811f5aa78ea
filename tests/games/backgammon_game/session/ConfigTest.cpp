/*
 * Checks how launch parameters are copied into the process-wide Config, including defaults, kept
 * values and unreadable numbers. Because values survive from one test to the next, tests that
 * depend on earlier contents first copy a complete map and then a changed or sparse one. The
 * cookie name is the exception: once accepted, later copies cannot replace it.
 */
#include <gtest/gtest.h>

#include "games/backgammon_game/model/Config.h"
#include "platform/Trace.h"

using bg::Config;
using launcher::Flashvars;

namespace {

const QString kDashed = QStringLiteral("0A1B2C3D-4E5F-6071-8293-A4B5C6D7E8F9");

// Returned by value, so a test can alter single entries without affecting the others.
Flashvars full() {
    return {
        {"root", "/base"},
        {"UserName", "player1"},
        {"SessionKey", kDashed},
        {"Lang", "en_US"},
        {"GameServerIP", "10.0.0.5"},
        {"GameServerName", "Game.Server"},
        {"GameServerPort", "4531"},
        {"GameServerPolicyID", "844"},
        {"TableId", "900"},
        {"Status", "1"},
        {"CID", "cookie-1"},
        {"GameHtml", "game.html"},
    };
}

}  // namespace

TEST(Config, CopiesEveryLaunchParameter) {
    Config& c = Config::instance();
    c.copyFlashvars(full());
    EXPECT_EQ(c.ROOT, "/base");
    EXPECT_EQ(c.userName, "player1");
    EXPECT_EQ(c.sessionKeyDashed, kDashed);
    // The key is held in two forms, as received and with the dashes removed.
    EXPECT_EQ(c.sessionKey, "0A1B2C3D4E5F60718293A4B5C6D7E8F9");
    EXPECT_EQ(c.lang, "en_US");
    EXPECT_EQ(c.ip, "10.0.0.5");
    EXPECT_EQ(c.serverName, "Game.Server");
    EXPECT_EQ(c.serverPort, 4531);
    EXPECT_EQ(c.policyPort, 844);
    EXPECT_EQ(c.tableId, "900");
    EXPECT_EQ(c.status, 1);
    EXPECT_EQ(c.CID, "cookie-1");
    EXPECT_EQ(c.gameHtmlName, "game.html");
    // These last two values have no entry in the map and are Config's own.
    EXPECT_EQ(c.operatorId, 1);
    EXPECT_EQ(c.version, "2.2.1.1");
}

TEST(Config, MissingParametersHaveNoValueOrZero) {
    Config& c = Config::instance();
    c.copyFlashvars(full());
    // Copying a sparse map over a full one shows which fields are cleared. Texts become null and
    // numbers 0, the language falls back to its default, and only the root and page name keep
    // their old values here.
    c.copyFlashvars({{"SessionKey", kDashed}});
    EXPECT_EQ(c.ROOT, "/base");              // kept without "root"
    EXPECT_EQ(c.gameHtmlName, "game.html");  // kept without "GameHtml"
    EXPECT_EQ(c.lang, "ka_GE");
    EXPECT_EQ(c.serverPort, 0);
    EXPECT_EQ(c.policyPort, 0);
    EXPECT_EQ(c.status, 0);  // CREATE
    EXPECT_TRUE(c.tableId.isNull());
    EXPECT_TRUE(c.userName.isNull());
    EXPECT_TRUE(c.ip.isNull());
}

TEST(Config, EmptyRootKeepsThePreviousOne) {
    Config& c = Config::instance();
    c.copyFlashvars(full());
    // An empty root counts as absent, unlike a new non-empty value, which would replace the old
    // one.
    c.copyFlashvars({{"root", ""}});
    EXPECT_EQ(c.ROOT, "/base");
}

TEST(Config, ABadNumberReadsZeroWithATraceLine) {
    // Must exist before the copy so that it catches the line written during it.
    platform::TraceCapture trace;
    Config& c = Config::instance();
    Flashvars vars = full();
    // A number is read whole or not at all: 45x gives 0, not 45. The trace names the parameter,
    // and the session key must not appear in it.
    vars["GameServerPort"] = "45x";
    vars["Status"] = "";
    c.copyFlashvars(vars);
    EXPECT_EQ(c.serverPort, 0);
    EXPECT_EQ(c.status, 0);
    EXPECT_TRUE(trace.contains("GameServerPort is not a number"));
    EXPECT_FALSE(trace.contains(kDashed));
}

TEST(Config, TheSideBarWidthWinsOverXOffset) {
    struct Case {
        Flashvars vars;
        double xOffset;
    };
    // Both parameters feed the single xOffset field. With 10 and 63 given, yOffset wins; either
    // one alone is used as it is, fractions included.
    const Case cases[] = {
        {{{"xOffset", "10"}, {"yOffset", "63"}}, 63},
        {{{"xOffset", "10"}}, 10},
        {{{"yOffset", "63.5"}}, 63.5},
    };
    for (const auto& c : cases) {
        // Clears the value left by the previous case, so a parameter that was ignored cannot pass
        // unnoticed.
        Config::instance().xOffset = 0;
        Config::instance().copyFlashvars(c.vars);
        EXPECT_DOUBLE_EQ(Config::instance().xOffset, c.xOffset);
    }
}

TEST(Config, TheCookieNameIsAcceptedOncePerProcess) {
    Config& c = Config::instance();
    Flashvars vars = full();
    c.copyFlashvars(vars);
    // The name is read back instead of being compared with a literal, because an earlier test in
    // the same process may already have fixed it.
    const QString first = c.cookieName();
    vars["CID"] = "cookie-2";
    c.copyFlashvars(vars);
    EXPECT_EQ(c.CID, "cookie-2");
    EXPECT_EQ(c.cookieName(), first);
    // Calling the setter directly is refused in the same way, while CID itself follows each copy.
    c.setCookieName("other");
    EXPECT_EQ(c.cookieName(), first);
}
