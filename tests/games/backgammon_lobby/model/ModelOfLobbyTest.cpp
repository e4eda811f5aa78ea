/*
 * Checks the lobby model's start values, which of its setters send notifications, and the table
 * request built from its filter. The model is registered on a freshly reset bus, where a recorder
 * stands in for the views. Some setters announce even an unchanged value and others only store, so
 * callers must know which kind they use. The filter test needs no bus and looks at the order of
 * the fields as well as their values.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>

#include "games/backgammon_lobby/enums/Notifications.h"
#include "games/backgammon_lobby/model/ModelOfLobby.h"
#include "platform/bus/Facade.h"
#include "support/NotificationRecorder.h"

namespace {

using bglobby::ModelOfLobby;
using bglobby::Notifications;

class ModelOfLobbyTest : public ::testing::Test {
protected:
    void SetUp() override {
        bus().reset();
        // The 7 is the operator id, which the first test expects to find again in the default
        // filter.
        model = std::make_shared<ModelOfLobby>(7);
        bus().registerProxy(model);
    }
    void TearDown() override { bus().reset(); }
    static platform::Facade& bus() { return platform::Facade::getInstance(); }

    std::shared_ptr<ModelOfLobby> model;
};

TEST_F(ModelOfLobbyTest, StartsUnsetWithTheAvailableFilterOfTheOperator) {
    EXPECT_EQ(bus().retrieveProxy<ModelOfLobby>("ModelOfLobby"), model);
    // Unset amounts are NaN, not 0, so they must be tested with isnan: NaN compares unequal even
    // to itself.
    EXPECT_TRUE(std::isnan(model->userBalance()));
    EXPECT_TRUE(std::isnan(model->startingBet()));
    EXPECT_TRUE(std::isnan(model->maxLimit()));
    // An unset balance never covers a stake.
    EXPECT_FALSE(model->userBalance() >= 0.5);
    EXPECT_TRUE(model->isGame());
    EXPECT_EQ(model->selectedTournamentId(), -1);
    EXPECT_EQ(model->selectedDetailsTournamentId, -1);
    EXPECT_EQ(model->historyTablesCountInit(), 50);
    const bglobby::Filter& f = model->selectedFilter();
    EXPECT_TRUE(f.isAvailble);
    EXPECT_EQ(f.operatorId, 7);
    EXPECT_EQ(f.gameType, -1);
    EXPECT_EQ(f.tableType, -1);
    EXPECT_EQ(f.propertyName, "StateId");
    EXPECT_FALSE(f.ascending);
}

TEST_F(ModelOfLobbyTest, AnnouncingSettersNotifyEveryTimeEvenWhenUnchanged) {
    struct Case {
        QString name;
        std::function<void(ModelOfLobby&)> set;
    };
    const Case cases[] = {
        {Notifications::UPDATE_USER_RANK, [](ModelOfLobby& m) { m.userRank(0); }},
        {Notifications::UPDATE_USER_NAME, [](ModelOfLobby& m) { m.userName({}); }},
        {Notifications::UPDATE_USER_BALANCE, [](ModelOfLobby& m) { m.userBalance(12.5); }},
        {Notifications::UPDATE_ONLINE_USERS_COUNT, [](ModelOfLobby& m) { m.onlineUsersCount(0); }},
        {Notifications::UPDATE_TABLES_COUNT, [](ModelOfLobby& m) { m.tablesCount(3); }},
        {Notifications::UPDATE_RANK_LIMITS, [](ModelOfLobby& m) { m.limits(link::Json::array()); }},
        {Notifications::UPDATE_AVATAR, [](ModelOfLobby& m) { m.avatarId(0); }},
    };
    for (const Case& c : cases) {
        auto recorder = testing_support::NotificationRecorder::listen({c.name});
        c.set(*model);
        // The second call passes the same value again, so two recorded names prove that the setter
        // does not compare before it notifies.
        c.set(*model);
        EXPECT_EQ(recorder->names(), QStringList({c.name, c.name})) << c.name.toStdString();
        // The bus is reset only between tests, not between cases, so the recorder is removed here
        // before the next one is registered.
        bus().removeMediator(recorder->name());
    }
}

TEST_F(ModelOfLobbyTest, AvatarNotificationCarriesTheNewId) {
    auto recorder = testing_support::NotificationRecorder::listen({Notifications::UPDATE_AVATAR});
    model->avatarId(4);
    ASSERT_EQ(recorder->received.size(), 1u);
    EXPECT_EQ(recorder->body<int>(0), 4);
    EXPECT_EQ(model->avatarId(), 4);
}

// Only the three names given are heard, so the silence is proved for those and not for other
// notifications.
TEST_F(ModelOfLobbyTest, StoringSettersSendNothing) {
    auto recorder = testing_support::NotificationRecorder::listen({Notifications::UPDATE_USER_BALANCE,
                                                                   Notifications::UPDATE_RANK_LIMITS,
                                                                   Notifications::UPDATE_USER_RANK});
    model->startingBet(1);
    model->maxLimit(100);
    model->userImage(link::Json::object());
    model->isGame(false);
    model->rejoin(true);
    EXPECT_TRUE(recorder->received.empty());
}

// The reset hangs on the call, not on a change of value: setting false over false still takes the
// count from 40 to 0 and clears the loaded flag.
TEST_F(ModelOfLobbyTest, AnySetOfIsHistoryRestartsTheHistoryPaging) {
    model->historyTablesCount(40);
    model->isAllHistoryTablesLoaded(true);
    model->isHistory(false);  // already false
    EXPECT_EQ(model->historyTablesCount(), 0);
    EXPECT_FALSE(model->isAllHistoryTablesLoaded());
    EXPECT_FALSE(model->isHistory());
}

// The order of the keys is part of the request, so they are collected by iteration and compared as
// a list. This relies on the Json type keeping insertion order; a type that sorts its keys would
// put Ascending first.
TEST(LobbyFilterTest, TableListFieldsGoInTheServersOrder) {
    bglobby::Filter filter;
    filter.minLimit = 5;
    filter.maxLimit = 15;
    // The arguments are the start index and the page size. The size of 15 only happens to equal
    // the upper limit set above.
    const link::Json fields = filter.tableListFields(12, 15);
    std::vector<std::string> keys;
    for (const auto& [key, value] : fields.items()) keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"GameTypeId", "IsFree", "MaxLimit", "MinLimit", "TableTypeId",
                                              "Index", "Count", "PropertyName", "Ascending"}));
    EXPECT_EQ(fields["IsFree"], false);
    EXPECT_EQ(fields["MaxLimit"], 15.0);
    EXPECT_EQ(fields["MinLimit"], 5.0);
    EXPECT_EQ(fields["GameTypeId"], -1);
    EXPECT_EQ(fields["Index"], 12);
    EXPECT_EQ(fields["Count"], 15);
    EXPECT_EQ(fields["PropertyName"], "StateId");
    // The filter carries an operator id, but the table request must not send it.
    EXPECT_FALSE(fields.contains("OperatorId"));
}

}  // namespace
