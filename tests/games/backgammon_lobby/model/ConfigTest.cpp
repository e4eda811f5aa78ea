/*
 * Checks how start values are copied into the shared Config, above all what an absent key does.
 * Some fields are overwritten on each copy and some keep their earlier value, so the tests copy
 * twice, first with a key and then without it. Since Config outlives a test, the fixture puts back
 * the mode, language and offsets.
 */
#include <gtest/gtest.h>

#include "games/backgammon_lobby/model/Config.h"

namespace {

using bglobby::Config;

// Leaves out the mode, language, offset and tournament keys, so a copy of these values alone shows
// how their absence is handled.
launcher::Flashvars base() {
    return {{"SessionKey", "0123ABCD-4567-89ab-cdef-0123456789AB"},
            {"UserName", "ana"},
            {"GameServerIP", "10.0.0.5"},
            {"GameServerPort", "4530"}};
}

class LobbyConfigTest : public ::testing::Test {
protected:
    void SetUp() override { reset(); }
    void TearDown() override { reset(); }
    static void reset() {
        Config& config = Config::instance();
        config.multiServerConnectionEnabled = true;
        config.lang = QStringLiteral("ka_GE");
        config.xOffset = 0;
        config.yOffset = 0;
    }
};

TEST_F(LobbyConfigTest, TheSessionKeyLosesItsDashesAndKeepsItsDashedForm) {
    Config& config = Config::instance();
    config.copyFlashvars(base());
    EXPECT_EQ(config.sessionKey, QStringLiteral("0123ABCD456789abcdef0123456789AB"));
    EXPECT_EQ(config.sessionKeyDashed, QStringLiteral("0123ABCD-4567-89ab-cdef-0123456789AB"));
    EXPECT_TRUE(config.hasSessionKey());
    // An empty set of values clears the key instead of keeping the last one.
    config.copyFlashvars({});
    EXPECT_FALSE(config.hasSessionKey());
}

TEST_F(LobbyConfigTest, OnlyTheTextTrueKeepsTwoServerModeAndAnAbsentKeyKeepsTheMode) {
    struct Case {
        const char* value;
        bool expected;
    };
    for (const Case& c : {Case{"true", true}, Case{"false", false}, Case{"True", false}, Case{"1", false}}) {
        Config& config = Config::instance();
        // Set back to true each round, so a false result must come from the copy and not from the
        // round before.
        config.multiServerConnectionEnabled = true;
        launcher::Flashvars vars = base();
        vars.insert("MultiServerConnectionEnabled", c.value);
        config.copyFlashvars(vars);
        EXPECT_EQ(config.multiServerConnectionEnabled, c.expected) << c.value;
        config.copyFlashvars(base());
        EXPECT_EQ(config.multiServerConnectionEnabled, c.expected) << c.value << " then absent";
    }
}

// The incoming yOffset of 63 is stored in xOffset, while yOffset stays 0. On the second copy the
// absent language returns to ka_GE, but the absent offset keeps 63.
TEST_F(LobbyConfigTest, LanguageFallsBackEveryCallAndYOffsetSetsTheWidthTaken) {
    Config& config = Config::instance();
    launcher::Flashvars vars = base();
    vars.insert("language", "en_US");
    vars.insert("yOffset", "63");
    config.copyFlashvars(vars);
    EXPECT_EQ(config.lang, QStringLiteral("en_US"));
    EXPECT_EQ(config.xOffset, 63);
    EXPECT_EQ(config.yOffset, 0);
    config.copyFlashvars(base());
    EXPECT_EQ(config.lang, QStringLiteral("ka_GE"));
    EXPECT_EQ(config.xOffset, 63);
}

TEST_F(LobbyConfigTest, TableServerValuesAlwaysTakenTournamentValuesOnlyWhenPresent) {
    Config& config = Config::instance();
    launcher::Flashvars vars = base();
    vars.insert("TournamentServerIP", "10.0.0.9");
    vars.insert("TournamentServerPort", "4541");
    config.copyFlashvars(vars);
    EXPECT_EQ(config.tournamentServerIP, QStringLiteral("10.0.0.9"));
    EXPECT_EQ(config.tournamentServerPort, 4541);
    // The absent address becomes empty and the port "x" reads as 0, while the tournament values
    // from the first copy survive.
    config.copyFlashvars({{"SessionKey", "k"}, {"GameServerPort", "x"}});
    EXPECT_EQ(config.tournamentServerIP, QStringLiteral("10.0.0.9"));
    EXPECT_EQ(config.tournamentServerPort, 4541);
    EXPECT_TRUE(config.ip.isEmpty());
    EXPECT_EQ(config.serverPort, 0);
    EXPECT_EQ(config.policyPort, 0);
}

}  // namespace
