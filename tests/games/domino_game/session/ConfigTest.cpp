/*
 * Feeds text start values into the process-wide Config object and reads back the settings derived
 * from them: both key forms, numbers, language, root prefix and defaults. The fixture resets that
 * one object before and after each test, so values cannot leak into the next. Within a test,
 * copyFlashvars calls build on what earlier ones left, so their order matters.
 */
#include <gtest/gtest.h>

#include "games/domino_game/Config.h"

namespace dom {
namespace {

class ConfigTest : public ::testing::Test {
protected:
    ConfigTest() { Config::instance().reset(); }
    ~ConfigTest() override { Config::instance().reset(); }
    Config& config = Config::instance();
};

TEST_F(ConfigTest, StartValuesFillTheSettings) {
    config.copyFlashvars({{"root", "content/dom"},
                          {"UserName", "ann"},
                          {"SessionKey", "0A1B2C3D-4E5F-6071-8293-A4B5C6D7E8F9"},
                          {"GameServerIP", "10.0.0.2"},
                          {"GameServerPort", "4531"},
                          {"TableId", "12"},
                          {"Lang", "en_US"},
                          {"language", "ru_RU"},
                          {"Status", "3"},
                          {"CID", "c1"},
                          {"yOffset", "80"}});
    EXPECT_EQ(config.sessionKeyDashed, "0A1B2C3D-4E5F-6071-8293-A4B5C6D7E8F9");
    // The dashes are dropped: 36 characters of the given key become 32.
    EXPECT_EQ(config.sessionKey, "0A1B2C3D4E5F60718293A4B5C6D7E8F9");
    EXPECT_EQ(config.LANG, "ru_RU");  // "language" wins
    EXPECT_EQ(config.serverPort, 4531);
    EXPECT_EQ(config.policyPort, 0);  // missing numbers are 0
    EXPECT_EQ(config.serverName, "");
    EXPECT_EQ(config.status, 3);
    EXPECT_EQ(config.xOffset, 80);
    EXPECT_EQ(config.rootPrefix(), "content/dom/");
    EXPECT_TRUE(config.hasSessionKey());
}

TEST_F(ConfigTest, NoBuiltInUserKeyOrAddress) {
    EXPECT_TRUE(config.ip.isEmpty());
    EXPECT_TRUE(config.userName.isEmpty());
    EXPECT_FALSE(config.hasSessionKey());
    // A user name alone does not supply a session key.
    config.copyFlashvars({{"UserName", "ann"}});
    EXPECT_FALSE(config.hasSessionKey());
    EXPECT_EQ(config.status, 0);  // a missing status opens as the table's creator
    EXPECT_EQ(config.LANG, "ka_GE");
}

TEST_F(ConfigTest, AnEmptyRootCountsAsUnset) {
    // A filled root gains a trailing slash, but an empty one must not turn into a bare "/".
    config.copyFlashvars({{"root", ""}});
    EXPECT_EQ(config.rootPrefix(), "");
}

TEST_F(ConfigTest, CookieNameIsTakenOnceAndRejoinStaysDisabled) {
    config.copyFlashvars({{"CID", "first"}, {"IsRejoinDisabled", "true"}});
    // The second call replaces CID, while cookieName keeps the first value and a later "false"
    // does not switch rejoining back on.
    config.copyFlashvars({{"CID", "second"}, {"IsRejoinDisabled", "false"}, {"Lang", "en_US"}});
    EXPECT_EQ(config.CID, "second");
    EXPECT_EQ(config.cookieName, "first");
    EXPECT_TRUE(config.isRejoinDisabled);
    config.copyFlashvars({});
    EXPECT_EQ(config.LANG, "en_US");  // kept when neither is given
}

}  // namespace
}  // namespace dom
