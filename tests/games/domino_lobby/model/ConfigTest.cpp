/*
 * Checks how the shared settings object of the domino lobby takes its start values: which keys
 * change a field, which texts count as a value and how two service addresses are built from one
 * base address. Config is a single instance, so what copyFlashvars stores stays there until
 * reset() is called. The fixture therefore resets it on both sides of a test, and the tests read
 * it through config().
 */
#include <gtest/gtest.h>

#include "games/domino_lobby/model/Config.h"

namespace {

using domlobby::Config;

class DomLobbyConfigTest : public ::testing::Test {
protected:
    void SetUp() override { Config::instance().reset(); }
    void TearDown() override { Config::instance().reset(); }
    static Config& config() { return Config::instance(); }
};

TEST_F(DomLobbyConfigTest, NoAccountKeyOrServerIsBuiltIn) {
    EXPECT_TRUE(config().userName.isEmpty());
    EXPECT_TRUE(config().sessionKey.isEmpty());
    EXPECT_TRUE(config().sessionKeyDashed.isEmpty());
    EXPECT_TRUE(config().ip.isEmpty());
    EXPECT_TRUE(config().tournamentServerIP.isEmpty());
    EXPECT_TRUE(config().promotionServiceURL.isEmpty());
    EXPECT_FALSE(config().hasSessionKey());
}

TEST_F(DomLobbyConfigTest, StartValuesChangeOnlyWhatTheyHold) {
    // Both Lang and language are given, and language decides: LANG must end as en_US, not ru_RU.
    config().copyFlashvars({{"Lang", "ru_RU"},
                            {"language", "en_US"},
                            {"SessionKey", "0A1B2C3D-4E5F-6071-8293-A4B5C6D7E8F9"},
                            {"GameServerPort", "4600"},
                            {"TournamentServerPort", "x"},
                            {"MultiServerConnectionEnabled", "true"},
                            {"yOffset", "72.5"},
                            {"PromotionServiceURL", "https://promo.test"}});
    EXPECT_EQ(config().LANG, "en_US");
    EXPECT_EQ(config().sessionKeyDashed, "0A1B2C3D-4E5F-6071-8293-A4B5C6D7E8F9");
    // The dashes are taken out for the second form of the key, so 36 characters become 32.
    EXPECT_EQ(config().sessionKey, "0A1B2C3D4E5F60718293A4B5C6D7E8F9");
    EXPECT_TRUE(config().hasSessionKey());
    EXPECT_EQ(config().serverPort, 4600);
    // The text x is not a number, so the port reads 0 afterwards.
    EXPECT_EQ(config().tournamentServerPort, 0);
    EXPECT_TRUE(config().multiServerConnectionEnabled);
    EXPECT_EQ(config().yOffset, 72.5);
    EXPECT_EQ(config().pointsURL(), "https://promo.test/PromotionService.svc/pox/GetUserPoint?gameId=1&username=");
    EXPECT_EQ(config().promotionCurrentPlayerURL(),
              "https://promo.test/PromotionService.svc/pox/GetCurrentLeadersBoard?gameId=3");

    // Empty values and absent keys keep what the last start gave.
    config().copyFlashvars({{"SessionKey", ""}, {"language", ""}, {"GameServerPort", ""}});
    EXPECT_EQ(config().sessionKey, "0A1B2C3D4E5F60718293A4B5C6D7E8F9");
    EXPECT_EQ(config().LANG, "en_US");
    EXPECT_EQ(config().serverPort, 4600);
    EXPECT_TRUE(config().multiServerConnectionEnabled);
}

TEST_F(DomLobbyConfigTest, OnlyTheExactTextTrueSelectsTwoServers) {
    const struct {
        const char* text;
        bool twoServers;
    } cases[] = {{"true", true}, {"TRUE", false}, {"1", false}, {"yes", false}};
    for (const auto& c : cases) {
        // Starts from the opposite of the expected value, so an ignored key fails the check: for
        // TRUE the flag begins as true and must turn false.
        config().multiServerConnectionEnabled = !c.twoServers;
        config().copyFlashvars({{"MultiServerConnectionEnabled", c.text}});
        EXPECT_EQ(config().multiServerConnectionEnabled, c.twoServers) << c.text;
    }
}

}  // namespace
