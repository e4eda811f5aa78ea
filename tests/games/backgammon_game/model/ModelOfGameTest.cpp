/*
 * Checks the game-wide state: the two user models, rule selection, clocks, the join timer and the
 * table of stake limits. The fixture puts a recording view and then the game model on a freshly
 * reset bus, so notifications sent by setters can be read back by name. Timers move only when the
 * manual clock is advanced. Rules and limit bounds are process-wide and are not cleared by the bus
 * reset, so their tests set or account for that state themselves.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "games/backgammon_game/calculations/Rule.h"
#include "games/backgammon_game/enums/NotificationNames.h"
#include "games/backgammon_game/enums/RuleEnum.h"
#include "games/backgammon_game/model/LimitBounds.h"
#include "games/backgammon_game/model/ModelOfGame.h"
#include "games/backgammon_game/support/RecordingMediator.h"
#include "platform/bus/Facade.h"
#include "support/ManualClock.h"

namespace {

using bg::ModelOfGame;
using bg::ModelOfUser;
using bgtest::RecordingMediator;

class ModelOfGameTest : public ::testing::Test {
protected:
    // The view is registered before the model is created, so it can record whatever the model
    // sends from then on. The bus is a singleton, hence the reset here as well as in TearDown.
    void SetUp() override {
        bus().reset();
        view = std::make_shared<RecordingMediator>(
            "view", QStringList{bg::notes::CHANGE_BOARD_VIEW, bg::notes::UPDATE_MATCH_ID});
        bus().registerMediator(view);
        model = std::make_shared<ModelOfGame>();
        bus().registerProxy(model);
    }
    void TearDown() override { bus().reset(); }
    static platform::Facade& bus() { return platform::Facade::getInstance(); }

    // Declared first so that it is built before the model and destroyed after it, since the
    // model's timers run on it.
    testing_support::ManualClock clock;
    std::shared_ptr<RecordingMediator> view;
    std::shared_ptr<ModelOfGame> model;
};

TEST_F(ModelOfGameTest, RegistersBothUserModelsWithStartingPips) {
    const auto current = bus().retrieveProxy<ModelOfUser>(ModelOfUser::CURRENT);
    const auto opponent = bus().retrieveProxy<ModelOfUser>(ModelOfUser::OPPONENT);
    ASSERT_EQ(current, model->currentUser());
    ASSERT_EQ(opponent, model->opponentUser());
    // The standard starting position gives 24*2 + 13*5 + 8*3 + 6*5 = 167 pips.
    EXPECT_EQ(current->PIPS(), 167);
    EXPECT_EQ(opponent->PIPS(), 167);
    EXPECT_EQ(bus().retrieveProxy<ModelOfGame>(ModelOfGame::NAME), model);
    // NaN marks an amount not yet received, which keeps it apart from a real zero. It never equals
    // itself, so it must be tested with isnan.
    EXPECT_TRUE(std::isnan(current->balance()));
    EXPECT_TRUE(std::isnan(model->stake()));
    EXPECT_EQ(model->doublingCube(), 1);
    EXPECT_TRUE(model->tournamentLevel().isNull());
}

TEST_F(ModelOfGameTest, GameTypeSelectsTheRuleSetAndRelaysTheBoardOut) {
    model->setGameType(bg::RuleEnum::LONG);
    bg::RulesAbstract* longRules = bg::Rule::instance().getCurrentRule();
    ASSERT_NE(longRules, nullptr);
    EXPECT_EQ(bg::RuleEnum::currentRule(), bg::RuleEnum::LONG);

    // Type 4 is stored as given but ends with the same rule object as LONG. The null check above
    // keeps this comparison from passing on two null pointers.
    model->setGameType(4);
    EXPECT_EQ(model->gameType(), 4u);
    EXPECT_EQ(bg::Rule::instance().getCurrentRule(), longRules);
    // Both calls announce the board change, even though the second kept the rule object, and the
    // notification carries no body.
    EXPECT_EQ(view->names(), (QStringList{bg::notes::CHANGE_BOARD_VIEW, bg::notes::CHANGE_BOARD_VIEW}));
    EXPECT_FALSE(view->received.back().second.has_value());

    model->setGameType(bg::RuleEnum::EUROPEAN);
    EXPECT_EQ(bg::RuleEnum::currentRule(), bg::RuleEnum::EUROPEAN);
}

TEST_F(ModelOfGameTest, MatchIdIsShown) {
    model->setMatchId(4711);
    EXPECT_EQ(model->matchId(), 4711);
    EXPECT_EQ(view->names(), QStringList{bg::notes::UPDATE_MATCH_ID});
}

TEST_F(ModelOfGameTest, TimePropertiesKeepTheirScaleUntilATableBringsItsMaxima) {
    EXPECT_EQ(model->timeProperties(), nullptr);
    // The arguments are the move time, the user's bank and the opponent's bank; the final true
    // says that they are maxima and so also set the constants.
    model->setTimeProperties(60, 300, 240, true);
    bg::ModelOfTimeBox* box = model->timeProperties();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->initialTimeConstant(), 60);
    EXPECT_EQ(box->timeBankConstant(), 300);
    EXPECT_EQ(box->initialTime(), 60);
    EXPECT_EQ(box->currentTimeBank(), 300);
    EXPECT_EQ(box->opponentTimeBank(), 240);

    // The running values of the same table (a rejoin's clocks) keep the scale.
    model->setTimeProperties(45, 120, 200);
    EXPECT_EQ(box->initialTimeConstant(), 60);
    EXPECT_EQ(box->timeBankConstant(), 300);
    EXPECT_EQ(box->initialTime(), 45);

    // A later table in the same process shows its own clocks.
    model->setTimeProperties(90, 500, 500, true);
    // The box is updated in place, so a pointer obtained earlier stays valid when a new table
    // starts.
    EXPECT_EQ(model->timeProperties(), box);
    EXPECT_EQ(box->initialTimeConstant(), 90);
    EXPECT_EQ(box->timeBankConstant(), 500);
    EXPECT_EQ(box->opponentTimeBank(), 500);
}

TEST_F(ModelOfGameTest, FirstRunningValuesFixTheScaleWhenNoMaximaCameFirst) {
    model->setTimeProperties(60, 300, 240);
    // Without the flag, only the first call sets the constants. The current bank may therefore
    // exceed its constant, here 500 against 300.
    model->setTimeProperties(90, 500, 500);
    EXPECT_EQ(model->timeProperties()->initialTimeConstant(), 60);
    EXPECT_EQ(model->timeProperties()->timeBankConstant(), 300);
    EXPECT_EQ(model->timeProperties()->currentTimeBank(), 500);
}

TEST_F(ModelOfGameTest, JoinTimerTickStopsItAndShowsOffersAgain) {
    model->setWaitListYesCheck(true);
    model->joinTime().start();
    // Stays just short of the 5 s limit. Polls come about 1667 ms apart, so the one past the limit
    // falls near 6667 ms, and 4900 + 1800 = 6700 reaches it.
    clock.advance(4900);
    EXPECT_TRUE(model->waitListYesCheck());
    clock.advance(1800);  // the first poll past 5 s, a third of the interval apart
    EXPECT_FALSE(model->waitListYesCheck());
    EXPECT_FALSE(model->joinTime().isStarted());
    EXPECT_EQ(model->timePlay().delay(), 1000);
    EXPECT_EQ(model->timeBank().delay(), 1000);
}

TEST(ModelOfUserTest, AutoTogglesFlipOnlyThroughTheirOperations) {
    // The constructor flag selects the proxy name, which is how the two users are told apart on
    // the bus.
    ModelOfUser user(true);
    EXPECT_EQ(user.name(), ModelOfUser::CURRENT);
    EXPECT_EQ(ModelOfUser(false).name(), ModelOfUser::OPPONENT);
    EXPECT_FALSE(user.autoRoll());
    user.changeAutoRollStatus();
    user.changeAutoConfirmStatus();
    EXPECT_TRUE(user.autoRoll());
    EXPECT_TRUE(user.autoConfirm());
}

// The bounds are one table for the process, so every check of them lives in this one test.
TEST(LimitBoundsTest, AnswersFromTheFirstMatchingEntryInArrivalOrder) {
    using bg::LimitBounds;
    // The entry with a text amount also carries the highest series score. If it were accepted, the
    // query for 8 below would find 9 instead of returning 0.
    const link::Json limits = link::Json::parse(R"([
        {"MaxAmount": 10, "SeriaMaxScore": 3},
        {"MaxAmount": 50, "SeriaMaxScore": 5},
        {"MaxAmount": "100", "SeriaMaxScore": 9},
        {"MaxAmount": 100, "SeriaMaxScore": 7}
    ])");
    LimitBounds::parseData(limits);
    LimitBounds::parseData(link::Json::parse(R"({"MaxAmount": 1, "SeriaMaxScore": 1})"));
    ASSERT_EQ(LimitBounds::bounds().size(), 3u);  // the text amount and the non-list are skipped

    // A lookup takes the first entry whose bound is at least the value asked for: 30 passes over
    // 10 and stops at 50, giving 5, and 100 matches 100 exactly. Zero means that no entry is large
    // enough. The second pass shows that duplicates appended behind do not change the answers.
    for (int pass = 0; pass < 2; ++pass) {
        EXPECT_EQ(LimitBounds::getSeriesBoundByMoneyBound(30), 5);
        EXPECT_EQ(LimitBounds::getSeriesBoundByMoneyBound(100), 7);
        EXPECT_EQ(LimitBounds::getSeriesBoundByMoneyBound(150), 0);
        EXPECT_EQ(LimitBounds::getMoneyBoundBySeriesBound(4), 50);
        EXPECT_EQ(LimitBounds::getMoneyBoundBySeriesBound(8), 0);
        // Ids count from 1 in arrival order, and skipped entries use none, so the 100/7 entry has
        // id 3.
        EXPECT_FALSE(LimitBounds::getBoundById(0));
        EXPECT_EQ(LimitBounds::getBoundById(2)->seriesBound, 5);
        EXPECT_EQ(LimitBounds::getBoundById(3)->moneyBound, 100);
        LimitBounds::parseData(limits);  // a list received again is appended behind
    }
    // The first parse and one more in each pass leave 3 + 3 + 3 = 9 entries, so id 10 does not
    // exist until the next bound is added.
    EXPECT_FALSE(LimitBounds::getBoundById(10));
    LimitBounds::addBound(200, 11);
    EXPECT_EQ(LimitBounds::getSeriesBoundByMoneyBound(150), 11);
}

}  // namespace
