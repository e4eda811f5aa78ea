/*
 * Checks what the lobby models hold at the start, what their setters announce and which bounds the
 * limit tabs carry. A setter stores its value and sends a notification through the shared Facade;
 * the recorder listens for the names given to it and keeps names and bodies in the order of
 * arrival. The Facade is reset around each test, so that proxies and listeners of one test do not
 * reach the next.
 */
#include <gtest/gtest.h>

#include <memory>

#include "games/domino_lobby/enums/Notifications.h"
#include "games/domino_lobby/model/Filter.h"
#include "games/domino_lobby/model/FilterConfig.h"
#include "games/domino_lobby/model/LobbyModel.h"
#include "games/domino_lobby/model/ModelOfLobby.h"
#include "platform/bus/Facade.h"
#include "support/NotificationRecorder.h"

namespace {

using namespace domlobby;
using testing_support::NotificationRecorder;

class DomLobbyModelsTest : public ::testing::Test {
protected:
    void SetUp() override { platform::Facade::getInstance().reset(); }
    void TearDown() override { platform::Facade::getInstance().reset(); }
};

TEST_F(DomLobbyModelsTest, ModelOfLobbyStartsEmptyWithNoBounds) {
    const ModelOfLobby model;
    EXPECT_EQ(model.name(), QStringLiteral("domino.ModelOfLobby"));
    EXPECT_TRUE(model.tableRows.empty());
    EXPECT_TRUE(model.sagRows.empty());
    // Here -1 means no bound, and in the ids below no chosen tournament. 0 cannot serve for that,
    // as it is the real lower limit of the first tab.
    EXPECT_EQ(model.selectedFilter.minLimit, -1);
    EXPECT_EQ(model.selectedFilter.maxLimit, -1);
    EXPECT_EQ(model.selectedDetailsTournamentId, -1);
    EXPECT_EQ(model.selectedTournamentId, -1);
    EXPECT_TRUE(model.isGame);
}

TEST_F(DomLobbyModelsTest, ModelOfLobbySettersAnnounceWithoutBody) {
    auto model = std::make_shared<ModelOfLobby>();
    platform::Facade::getInstance().registerProxy(model);
    // The recorder has to listen before the first setter runs, or the early notifications would be
    // missing from its list.
    auto recorder = NotificationRecorder::listen(
        {Notifications::UPDATE_ONLINE_USERS_COUNT, Notifications::UPDATE_TABLES_COUNT,
         Notifications::UPDATE_USER_NAME, Notifications::UPDATE_USER_BALANCE});
    model->onlineUsersCount(3);
    model->tablesCount(4);
    model->userName(QStringLiteral("ann"));
    model->userBalance(2.5);
    EXPECT_EQ(recorder->names(), (QStringList{"DOM LobbyUpdateOnlineUsersCount", "DOM LobbyUpdateTablesCount",
                                              "DOM LobbyUpdateUserName", "DOM LobbyUpdateUserBalance"}));
    // These notifications carry no value, so a listener has to read the new one from the model, as
    // the next check does with userBalance().
    for (const auto& r : recorder->received) EXPECT_FALSE(r.second.has_value());
    EXPECT_EQ(model->userBalance(), 2.5);
}

TEST_F(DomLobbyModelsTest, LobbyModelSettersAnnounce) {
    LobbyModel& model = LobbyModel::instance();
    EXPECT_EQ(model.selectedFilter.minLimit, -1);
    auto recorder = NotificationRecorder::listen(
        {Notifications::UPDATE_USER_COUNT, Notifications::UPDATE_AVATAR, Notifications::UPDATE_USER_BALANCE,
         Notifications::UPDATE_RATING_COLORS, Notifications::ACTION_OPEN_HISTORY_POPUP,
         Notifications::ACTION_OPEN_ACTIVE_TABLES_POPUP});
    model.onlineUsers(41);
    model.avatarId(6);
    model.balance(12.25);
    model.rateColors(link::Json::array({1, 2}));
    model.gamesHistory({link::Json{{"id", 1}}});
    model.myTables({});
    // Stops the test on a mismatch, because the checks below read entries by index. Entry i
    // belongs to the i-th setter call above, so 0 is the user count and 4 the games history.
    ASSERT_EQ(recorder->names(),
              (QStringList{"DOM LobbyUpdateUserCount", "DOM LobbyUpdateAvatar", "DOM LobbyUpdateUserBalance",
                           "DOM LobbyUpdateRatingColors", "DOM LobbyActionOpenHistoryPopup",
                           "DOM LobbyActionOpenActioveTablesPopup"}));
    EXPECT_EQ(recorder->body<int>(0), 41);
    EXPECT_EQ(recorder->body<int>(1), 6);
    // The balance goes out without a body, unlike the count and the avatar; its value is read from
    // balance() at the end.
    EXPECT_FALSE(recorder->received[2].second.has_value());
    EXPECT_EQ(recorder->body<std::vector<link::Json>>(4).size(), 1u);
    // An empty list is still sent as a body, so the listener gets an empty vector and not a
    // missing value.
    EXPECT_TRUE(recorder->body<std::vector<link::Json>>(5).empty());
    EXPECT_EQ(model.balance(), 12.25);
}

TEST_F(DomLobbyModelsTest, LimitTabs) {
    const auto& limits = FilterConfig::limits();
    // The bounds join up: the upper limit of one tab is the lower limit of the next, 0 to 10, 10
    // to 100, 100 to 1000. The last tab has -1 on both sides and so no bounds.
    const struct {
        const char* label;
        double min;
        double max;
    } expected[] = {
        {"words.10Gel", 0, 10}, {"words.100Gel", 10, 100}, {"100 +", 100, 1000}, {"words.all", -1, -1}};
    // The loop runs over the real tabs, so a new tab in FilterConfig needs its own row in the
    // table above, at the same position.
    for (std::size_t i = 0; i < limits.size(); ++i) {
        EXPECT_EQ(limits[i].label, QString::fromLatin1(expected[i].label));
        EXPECT_EQ(limits[i].minLimit, expected[i].min);
        EXPECT_EQ(limits[i].maxLimit, expected[i].max);
    }
    // The tab chosen at the start means what a new filter means: no bounds.
    const Filter filter;
    EXPECT_EQ(limits[FilterConfig::DEFAULT_INDEX].minLimit, filter.minLimit);
    EXPECT_EQ(limits[FilterConfig::DEFAULT_INDEX].maxLimit, filter.maxLimit);
    EXPECT_TRUE(filter.points.empty());
}

}  // namespace
