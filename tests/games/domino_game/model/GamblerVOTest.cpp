/*
 * Checks how a gambler holds its stones and reports changes over two channels. Adding a stone
 * dispatches an event on the gambler itself, which the fixture collects in a list, while points
 * and score go out as notifications through the shared facade, where the recorder picks up their
 * names. Stones are compared as pointers, so the tests keep hold of the records they add.
 */
#include <gtest/gtest.h>

#include <vector>

#include "games/domino_game/game/ApplicationFacade.h"
#include "games/domino_game/game/model/vo/GamblerEvent.h"
#include "games/domino_game/game/model/vo/GamblerVO.h"
#include "games/domino_game/support/NotificationRecorder.h"

namespace dom {
namespace {

class GamblerVOTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The facade is one instance for the whole process, so it is reset before the recorder
        // goes in and again in TearDown, to keep one test's observers out of the next.
        platform::Facade::getInstance().reset();
        recorder = test::NotificationRecorder::install();
        gambler.gamblerId = 42;
        gambler.addEventListener(GamblerEvent::ADD_STONE, this, [this](platform::Event& event) {
            auto* added = dynamic_cast<GamblerEvent*>(&event);
            // ASSERT_NE returns from this lambda alone: a wrong event type fails the test, but the
            // test body runs on.
            ASSERT_NE(added, nullptr);
            EXPECT_EQ(added->gamblerId(), 42);
            events.push_back(added->stone());
        });
    }
    void TearDown() override { platform::Facade::getInstance().reset(); }

    GamblerVO gambler;
    std::vector<StonePtr> events;
    std::shared_ptr<test::NotificationRecorder> recorder;
};

TEST_F(GamblerVOTest, SameRecordTwiceIsOneStoneAndOneEvent) {
    const StonePtr stone = std::make_shared<StoneVO>(2, 3);
    gambler.addStone(stone);
    gambler.addStone(stone);
    EXPECT_EQ(gambler.stonesList().size(), 1u);
    EXPECT_EQ(events, std::vector<StonePtr>{stone});
}

TEST_F(GamblerVOTest, StonesAreKeptByIdentity) {
    const StonePtr first = std::make_shared<StoneVO>(2, 3);
    const StonePtr twin = std::make_shared<StoneVO>(2, 3);
    gambler.addStone(first);
    gambler.addStone(twin);
    EXPECT_EQ(gambler.stonesList().size(), 2u);

    gambler.removeStone(std::make_shared<StoneVO>(2, 3));  // same pips, another record
    EXPECT_EQ(gambler.stonesList().size(), 2u);
    gambler.removeStone(first);
    gambler.removeStone(nullptr);
    EXPECT_EQ(gambler.stonesList(), std::vector<StonePtr>{twin});
    EXPECT_EQ(events.size(), 2u);  // removing dispatches nothing
}

TEST_F(GamblerVOTest, ReplacingTheHandIsSilent) {
    gambler.setStonesList({std::make_shared<StoneVO>(0, 0)});
    gambler.setStonesList({});
    EXPECT_TRUE(gambler.stonesList().empty());
    EXPECT_TRUE(events.empty());
}

// Points start at 0, so writing 0 is no change and posts nothing, while the same write to the
// score does post.
TEST_F(GamblerVOTest, PointsPostOnChangeScorePostsAlways) {
    gambler.setPoints(0);
    gambler.setScore(0);
    EXPECT_EQ(recorder->names, QStringList{ApplicationFacade::GAMBLERS_SCORE_CHANGE});
    recorder->names.clear();
    gambler.setPoints(15);
    gambler.setPoints(15);
    EXPECT_EQ(recorder->names, QStringList{ApplicationFacade::GAMBLERS_POINT_CHANGE});
}

}  // namespace
}  // namespace dom
