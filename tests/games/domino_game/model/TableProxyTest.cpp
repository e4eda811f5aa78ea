/*
 * Pins down which notifications the table model posts, how often and with what state already in
 * place. The fixture registers a new model with the shared facade and installs a recorder, so a
 * setter's effect is read from the recorded names. Stones from the server arrive as JSON through
 * addStone, which fills the last stone, sets the spinner flag in GameController and then posts.
 * Input it cannot read must leave the model as it was.
 */
#include <gtest/gtest.h>

#include <functional>

#include "games/domino_game/game/ApplicationFacade.h"
#include "games/domino_game/game/controller/GameController.h"
#include "games/domino_game/game/model/TableProxy.h"
#include "games/domino_game/support/NotificationRecorder.h"

namespace dom {
namespace {

using F = ApplicationFacade;

class TableProxyTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::Facade::getInstance().reset();
        platform::Facade::getInstance().registerProxy(table);
        recorder = test::NotificationRecorder::install();
        // The controller is shared by all tests and the spinner test leaves this flag true, so it
        // is cleared here; AddStoneBuildsTheLastStone expects false.
        GameController::instance().setIsCenter(false);
    }
    void TearDown() override { platform::Facade::getInstance().reset(); }

    std::shared_ptr<TableProxy> table = std::make_shared<TableProxy>();
    std::shared_ptr<test::NotificationRecorder> recorder;
};

TEST_F(TableProxyTest, FreshModel) {
    EXPECT_EQ(table->doubleValue(), 2);
    EXPECT_TRUE(table->canUseDouble());
    // Reserve ids start at 0, so -1 cannot be taken for one of them.
    EXPECT_EQ(table->reservDominoId(), -1);
    EXPECT_EQ(table->stoneStyle(), 1);
    EXPECT_EQ(table->bgStyle(), 1);
    EXPECT_FALSE(table->gamblerOne());
    EXPECT_EQ(TableProxy::NAME, "tableProxy");
}

// Each setter written twice with the same value: which notification it posts, and whether the
// second, unchanged write posts again.
TEST_F(TableProxyTest, SettersPostTheirNotifications) {
    struct Case {
        const char* field;
        std::function<void(TableProxy&)> write;
        QString posts;
        bool everyWrite;
    };
    // The rows run in order on one table. Several write the value the model already holds, such as
    // stone style 1 or double value 2, so even their first write is no change and still posts. The
    // opponent's stone count goes from 0 to 5, which posts once, and the second 5 is silent.
    const Case cases[] = {
        {"stoneStyle", [](TableProxy& t) { t.setStoneStyle(1); }, F::STONE_STYLE_CHNGE, true},
        {"bgStyle", [](TableProxy& t) { t.setBgStyle(3); }, F::TABLE_STYLE_CHNGE, true},
        {"reservCount", [](TableProxy& t) { t.setReservCount(0); }, F::RESERVE_CHAGED, true},
        {"activeGambler", [](TableProxy& t) { t.setActiveGambler(false); }, F::ACTIVE_GAMBLER_CHANGED, true},
        {"reserveRequired", [](TableProxy& t) { t.setReserveRequired(false); }, F::RESERVE_STATUS_CHANGED,
         true},
        {"reserveRequiredToOpponent", [](TableProxy& t) { t.setReserveRequiredToOpponent(false); },
         F::OPPONENT_IS_IN_RESERVE, true},
        {"useTimeBank false", [](TableProxy& t) { t.setUseTimeBank(false); }, F::TIME_BANK_CHANGE, true},
        {"balance", [](TableProxy& t) { t.setBalance(0); }, F::GAMBLER_TWO_STONES_CHANGED, true},
        {"bet", [](TableProxy& t) { t.setBet(0); }, F::DATA_CHANGED, true},
        {"gameScore", [](TableProxy& t) { t.setGameScore(0); }, F::DATA_CHANGED, true},
        {"gameCount", [](TableProxy& t) { t.setGameCount(0); }, F::DATA_CHANGED, true},
        {"gameId", [](TableProxy& t) { t.setGameId(0); }, F::DATA_CHANGED, true},
        {"doubleValue", [](TableProxy& t) { t.setDoubleValue(2); }, F::DATA_CHANGED, true},
        {"double", [](TableProxy& t) { t.setDouble(false); }, F::DATA_CHANGED, true},
        {"dry", [](TableProxy& t) { t.setDry(false); }, F::DATA_CHANGED, true},
        {"gamblerOne", [](TableProxy& t) { t.setGamblerOne(nullptr); }, F::GAMBLERS_CHANGED, true},
        {"gamblerTwo", [](TableProxy& t) { t.setGamblerTwo(nullptr); }, F::GAMBLERS_CHANGED, true},
        {"gamblerTwoStonesCount", [](TableProxy& t) { t.setGamblerTwoStonesCount(5); },
         F::GAMBLER_TWO_STONES_CHANGED, false},
    };
    for (const Case& c : cases) {
        recorder->names.clear();
        c.write(*table);
        c.write(*table);
        const int expected = c.everyWrite ? 2 : 1;
        // Comparing the whole list also catches any extra notification a setter might post.
        EXPECT_EQ(recorder->names, QStringList(QVector<QString>(expected, c.posts))) << c.field;
    }
}

TEST_F(TableProxyTest, UnchangedStoneCountPostsNothing) {
    table->setGamblerTwoStonesCount(0);
    EXPECT_TRUE(recorder->names.isEmpty());
}

TEST_F(TableProxyTest, BackgroundStyleIsTheBody) {
    int body = 0;
    // The lambda holds a reference to a local, so nothing may post through this recorder once the
    // test body has returned.
    recorder->onNotify = [&](const platform::Notification& n) { body = n.bodyOr(0); };
    table->setBgStyle(4);
    EXPECT_EQ(body, 4);
}

TEST_F(TableProxyTest, PlainFieldsPostNothing) {
    table->setActiveDominoes({std::make_shared<StoneVO>(1, 2)});
    table->setStoneToConnect(std::make_shared<StoneVO>(1, 1));
    table->setActiveSide(2);
    table->setSeconds(12);
    table->setGameOver(true);
    table->setWinnerCashAmount(700);
    table->setChoosenReservDominos({1, 4});
    // Resetting the gamblers is silent, unlike setGamblerOne(nullptr) and setGamblerTwo(nullptr),
    // which each post GAMBLERS_CHANGED.
    table->resetGamblers();
    EXPECT_TRUE(recorder->names.isEmpty());
}

TEST_F(TableProxyTest, AddStoneBuildsTheLastStone) {
    table->addStone(link::Json::parse(
        R"({"Domino": {"SideA": 3, "SideB": 5}, "PositionSide": 2, "Position": 1, "IsDouble": false})"));
    ASSERT_TRUE(table->lastStone());
    const StoneVO& stone = *table->lastStone();
    EXPECT_EQ(stone.sideA, 3);
    EXPECT_EQ(stone.sideB, 5);
    // The record's names cross over: PositionSide becomes the position, and Position becomes the
    // orientation. Swapping the two would put the stone on the wrong arm or axis.
    EXPECT_EQ(stone.position, 2);
    EXPECT_EQ(stone.orientation, 1);
    // IsStartUp is absent from this record, which counts as false.
    EXPECT_FALSE(stone.isCenter);
    EXPECT_EQ(recorder->names, QStringList{F::LAST_STONE_CHANGED});
    EXPECT_FALSE(GameController::instance().isCenter());
}

TEST_F(TableProxyTest, SpinnerIsKnownBeforeTheStoneIsPosted) {
    bool centerSeen = false;
    // The flag is read inside the notification, while addStone is still running. A check after the
    // call would also pass if the flag were set too late for the observers.
    recorder->onNotify = [&](const platform::Notification&) {
        centerSeen = GameController::instance().isCenter();
    };
    table->addStone(link::Json::parse(
        R"({"Domino": {"SideA": 6, "SideB": 6}, "PositionSide": 0, "Position": 2, "IsStartUp": true, "IsDouble": true})"));
    EXPECT_TRUE(centerSeen);
    EXPECT_TRUE(table->lastStone()->isCenter);
    EXPECT_TRUE(table->lastStone()->isDouble);
}

TEST_F(TableProxyTest, MissingOrUnreadableRecordChangesNothing) {
    const StonePtr before = std::make_shared<StoneVO>(1, 1);
    // Setting the last stone directly posts nothing, as the empty list at the end shows; the
    // notification comes from addStone.
    table->setLastStone(before);
    // In turn: no record, a record without pips, a pip above 6, an array in place of an object,
    // and pips given as text. The pointer comparison proves that the old stone was not replaced by
    // an equal one.
    for (const char* text : {"null", R"({"PositionSide": 1})", R"({"Domino": {"SideA": 7, "SideB": 1}})",
                             "[1, 2]", R"({"Domino": "3/5"})"}) {
        table->addStone(link::Json::parse(text));
        EXPECT_EQ(table->lastStone(), before) << text;
    }
    EXPECT_TRUE(recorder->names.isEmpty());
}

}  // namespace
}  // namespace dom
