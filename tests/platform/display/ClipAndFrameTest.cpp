/*
 * Checks the shared frame clock and the movie clips it drives, with time moved by a manual clock.
 * Enter-frame listeners make the frame clock run, on or off the stage, and a playing clip uses
 * those frames to advance at its own rate. Clips hold one frame at a time as a child, so the tests
 * read the topmost child's name to learn which frame is shown.
 */
#include <gtest/gtest.h>

#include <QStringList>

#include "platform/display/EventTypes.h"
#include "platform/display/FrameClock.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Shape.h"
#include "platform/display/Stage.h"
#include "support/ManualClock.h"

namespace platform {
namespace {

// Makes a small named square; the name is what tells one frame from another.
std::shared_ptr<Shape> frameShape(const QString& name) {
    auto s = std::make_shared<Shape>();
    s->setName(name);
    s->graphics().beginFill(0);
    s->graphics().drawRect(0, 0, 10, 10);
    return s;
}

TEST(FrameClockTest, SixtyFramesASecondToListenersOnAndOffTheStage) {
    testing_support::ManualClock clock;
    Stage stage(100, 100);
    auto on = std::make_shared<Sprite>();
    auto off = std::make_shared<Sprite>();
    stage.addChild(on);
    int onFrames = 0, offFrames = 0, stageFrames = 0;
    // The address of each counter also serves as the listener key, which is how the listeners are
    // removed later.
    on->addEventListener(eventTypes::enterFrame, &onFrames, [&](Event&) { ++onFrames; });
    off->addEventListener(eventTypes::enterFrame, &offFrames, [&](Event&) { ++offFrames; });
    stage.addEventListener(eventTypes::enterFrame, &stageFrames, [&](Event&) { ++stageFrames; });

    clock.advance(1000);

    EXPECT_EQ(onFrames, 60);
    EXPECT_EQ(offFrames, 60);
    EXPECT_EQ(stageFrames, 60);
    off->removeEventListeners(&offFrames);
    // Half a second adds 30 frames, so the listener still registered goes from 60 to 90.
    clock.advance(500);
    EXPECT_EQ(offFrames, 60);
    EXPECT_EQ(onFrames, 90);
    on->removeEventListeners(&onFrames);
    stage.removeEventListeners(&stageFrames);
    clock.advance(100);
    EXPECT_FALSE(FrameClock::instance().isRunning());  // nothing left to drive
}

TEST(FrameClockTest, FramesMoveToANewClockWhenTheOldOneDiesWithAFramePending) {
    auto clip = std::make_shared<MovieClip>();
    for (int i = 0; i < 3; ++i) clip->addFrame(frameShape(QString::number(i)));
    {
        testing_support::ManualClock first;
        clip->play();
        // Shorter than one frame at 60 a second, so the tick has been scheduled but has not fired.
        first.advance(10);  // a frame is pending when this clock goes
    }
    testing_support::ManualClock second;
    clip->gotoAndPlay(1);
    // The division gives 33, and the added millisecond takes it just past one clip frame of 33.3
    // ms.
    second.advance(1000 / 30 + 1);
    EXPECT_EQ(clip->currentFrame(), 2);
    clip->stop();
}

class MovieClipTest : public ::testing::Test {
protected:
    MovieClipTest() {
        clip->setName("clip");
        for (const char* n : {"f1", "f2", "f3"}) clip->addFrame(frameShape(n));
    }
    QString shown() const {
        return clip->numChildren() ? clip->getChildAt(clip->numChildren() - 1)->name() : "";
    }

    // Declared before the clip, so the manual clock is in place when the clip is built and is
    // destroyed after it.
    testing_support::ManualClock clock;
    std::shared_ptr<MovieClip> clip = std::make_shared<MovieClip>();
};

TEST_F(MovieClipTest, GoToShowsOneFrameAtATime) {
    EXPECT_EQ(clip->totalFrames(), 3);
    EXPECT_EQ(clip->currentFrame(), 1);
    EXPECT_EQ(shown(), "f1");
    clip->gotoAndStop(3);
    EXPECT_EQ(clip->currentFrame(), 3);
    EXPECT_EQ(clip->numChildren(), 1);
    EXPECT_EQ(shown(), "f3");
    // A frame number past the end stops at the last frame.
    clip->gotoAndStop(9);
    EXPECT_EQ(clip->currentFrame(), 3);
    clip->prevFrame();
    EXPECT_EQ(shown(), "f2");
    MovieClip empty;
    // A clip without frames still reports one, and going to a later frame leaves it at 1.
    EXPECT_EQ(empty.totalFrames(), 1);
    empty.gotoAndStop(2);
    EXPECT_EQ(empty.currentFrame(), 1);
}

TEST_F(MovieClipTest, PlayingAdvancesAtTheClipsFrameRateAndLoops) {
    QStringList scripts;
    clip->addFrameScript(1, [&] { scripts << "1"; });
    clip->addFrameScript(3, [&] { scripts << "3"; });
    clip->setFrameRate(30);
    clip->play();
    clock.advance(1000 / 30 + 1);
    EXPECT_EQ(clip->currentFrame(), 2);
    // This brings the total to 34 + 66 = 100 ms, three clip frames: 2, then 3, then back to 1.
    clock.advance(2 * 1000 / 30);
    EXPECT_EQ(clip->currentFrame(), 1);
    // The script of frame 1 did not run when play began there, only when the loop came back to it.
    EXPECT_EQ(scripts, QStringList({"3", "1"}));
    clip->stop();
    clock.advance(1000);
    EXPECT_EQ(clip->currentFrame(), 1);
    clip->gotoAndPlay(3);
    EXPECT_TRUE(clip->isPlaying());
}

}  // namespace
}  // namespace platform
