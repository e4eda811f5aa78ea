/*
 * Runs the shared tween engine on a clock that moves only when a test advances it, so that
 * animations lasting seconds are checked without waiting. A test describes the end state in a
 * TweenVars, starts the tween on a sprite, advances the clock by milliseconds and reads the
 * properties back, while durations and delays are given in seconds. Besides the values, the tests
 * settle when callbacks run, what replaces or ends a tween, and how often a display object is
 * really changed. Because the engine outlives each test, work tied to the fixture is removed when
 * the fixture goes.
 */
#include <gtest/gtest.h>

#include <QStringList>

#include "platform/Trace.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "platform/tween/Tweens.h"
#include "support/ManualClock.h"

namespace platform {
namespace {

class TweensTest : public ::testing::Test {
protected:
    // Runs before the members are destroyed, so the clock and the box still exist while the engine
    // drops what was started with this fixture as owner.
    ~TweensTest() override { tweens().killAllOf(this); }
    testing_support::ManualClock clock;
    std::shared_ptr<Sprite> box = std::make_shared<Sprite>();
};

TEST_F(TweensTest, EveryPropertyLandsExactlyOnItsEndValueAndCallsBackOnce) {
    auto field = std::make_shared<TextField>();
    field->setText("x");
    auto panel = std::make_shared<Sprite>();
    panel->graphics().beginFill(0);
    // The panel needs a drawn shape to have a width: it starts at 10 and has to become four times
    // as wide.
    panel->graphics().drawRect(0, 0, 10, 10);
    int completed = 0, updates = 0;
    TweenVars v;
    v.x = 123.25;
    v.y = -7;
    v.alpha = 0.3;
    v.rotation = 90;
    v.scaleY = 2.5;
    v.ease = QEasingCurve(QEasingCurve::OutBack);  // overshoots on the way, not at the end
    v.onComplete = [&] { ++completed; };
    v.onUpdate = [&] { ++updates; };
    tweens().to(box.get(), 0.5, v);
    TweenVars colour;
    colour.textColor = 0x00FF80;
    tweens().to(field.get(), 0.2, colour);
    TweenVars wider;
    wider.width = 40;
    tweens().to(panel.get(), 0.3, wider);

    clock.advance(250);
    EXPECT_EQ(completed, 0);
    EXPECT_TRUE(tweens().isTweening(box.get()));
    // 250 + 300 = 550 ms, past the longest of the three tweens, which takes 500 ms.
    clock.advance(300);

    EXPECT_EQ(completed, 1);
    // Only two calls moved the clock, so each of them has to run through many frames instead of
    // jumping to its end.
    EXPECT_GT(updates, 20);
    // Compared exactly: at the end the target value itself is set, not the last result of the
    // easing curve.
    EXPECT_EQ(box->x(), 123.25);
    EXPECT_EQ(box->y(), -7);
    EXPECT_EQ(box->alpha(), 0.3);
    EXPECT_EQ(box->rotation(), 90);
    EXPECT_EQ(box->scaleY(), 2.5);
    EXPECT_DOUBLE_EQ(panel->width(), 40);
    EXPECT_EQ(field->textColor(), 0x00FF80u);
    EXPECT_FALSE(tweens().isTweening(box.get()));
    // A finished tween must not report its end again.
    clock.advance(1000);
    EXPECT_EQ(completed, 1);
}

// A clock bar shrinking slowly on the stage: the window would draw it again only when a pixel of
// it changes, so the tween sets it only then; off the stage nothing tells a pixel, so every frame.
TEST_F(TweensTest, ASlowTweenOnTheStageStepsOnlyWhenItMovesHalfAPixel) {
    struct Case {
        const char* name;
        bool onStage;
        double parentScale;
        // The bounds leave some room around the computed number of steps.
        int fewest, most;  // changes of the width over the tween
    };
    // The bar shrinks by 3 units. At twice the size that is 6 pixels or 12 half-pixel steps, at
    // half size 1.5 pixels or 3 steps. Off the stage, 3000 ms at 16 ms a frame make about 187
    // changes.
    const Case cases[] = {
        {"on the stage", true, 1, 5, 7},  // 3 pixels: 6 half-pixel steps
        {"in a holder at twice the size", true, 2, 11, 13},
        {"in a holder at half size", true, 0.5, 2, 4},
        {"off the stage", false, 1, 170, 200},  // every frame of three seconds
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Stage stage(400, 300);
        auto holder = std::make_shared<Sprite>();
        holder->setScale(c.parentScale);
        auto bar = std::make_shared<Sprite>();
        bar->graphics().beginFill(0x00AA00);
        bar->graphics().drawRect(0, 0, 100, 10);
        holder->addChild(bar);
        if (c.onStage) stage.addChild(holder);
        TweenVars shrink;
        shrink.width = 97;
        shrink.ease = QEasingCurve(QEasingCurve::Linear);
        shrink.owner = this;
        tweens().to(bar.get(), 3, shrink);
        int changes = 0;
        double last = bar->width();
        // 200 frames of 16 ms are 3200 ms, enough to go past the end of the 3 s tween.
        for (int frame = 0; frame < 200; ++frame) {
            clock.advance(16);
            if (bar->width() != last) ++changes;
            last = bar->width();
        }
        EXPECT_GE(changes, c.fewest);
        EXPECT_LE(changes, c.most);
        EXPECT_DOUBLE_EQ(bar->width(), 97) << "the end lands exactly";
    }
}

TEST_F(TweensTest, DelayHoldsTheStartAndFromShowsItsStartAtOnce) {
    box->setX(100);
    TweenVars later;
    later.x = 200;
    later.delay = 0.5;
    later.ease = QEasingCurve(QEasingCurve::Linear);
    tweens().to(box.get(), 1.0, later);
    // Still inside the delay of 500 ms, so the box has not moved.
    clock.advance(400);
    EXPECT_EQ(box->x(), 100);
    clock.advance(600);  // 0.5 s into the 1 s tween
    EXPECT_NEAR(box->x(), 150, 2);

    auto faded = std::make_shared<Sprite>();
    TweenVars start;
    // For from() this is the value to start at; the end is the alpha the sprite had before the
    // call, which is 1.
    start.alpha = 0;
    start.delay = 0.2;
    tweens().from(faded.get(), 0.3, start);
    EXPECT_EQ(faded->alpha(), 0);  // before any frame
    clock.advance(600);
    EXPECT_EQ(faded->alpha(), 1);
}

TEST_F(TweensTest, ZeroDurationFinishesInsideTheCall) {
    int completed = 0;
    TweenVars v;
    v.y = 50;
    v.tint = 0xFF0000;
    v.onComplete = [&] { ++completed; };
    tweens().to(box.get(), 0, v);
    // The clock has not moved since the call: the end values, the callback and the removal all
    // happened inside to().
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(box->y(), 50);
    EXPECT_EQ(box->colorTransform(), ColorTransform::tint(0xFF0000));
    EXPECT_FALSE(tweens().isTweening(box.get()));
}

// Replacement goes property by property. The second tween takes over x, while the first goes on
// with alpha and still reports its own end.
TEST_F(TweensTest, ANewTweenOfAPropertyReplacesTheRunningOne) {
    QStringList done;
    TweenVars first;
    first.x = 100;
    first.alpha = 0;
    first.onComplete = [&] { done << "first"; };
    tweens().to(box.get(), 1.0, first);
    clock.advance(100);
    TweenVars second;
    second.x = -50;
    second.onComplete = [&] { done << "second"; };
    tweens().to(box.get(), 0.5, second);
    clock.advance(1500);
    EXPECT_EQ(box->x(), -50);
    EXPECT_EQ(box->alpha(), 0);  // the first tween still ran its other property
    // The second ends at 100 + 500 = 600 ms, the first at 1000 ms, hence this order.
    EXPECT_EQ(done, QStringList({"second", "first"}));

    done.clear();
    TweenVars only;
    only.y = 10;
    only.onComplete = [&] { done << "dropped"; };
    tweens().to(box.get(), 1.0, only);
    TweenVars again;
    again.y = 20;
    // Takes the only property of the running tween away from it.
    tweens().to(box.get(), 0.1, again);
    clock.advance(2000);
    EXPECT_EQ(box->y(), 20);
    EXPECT_TRUE(done.isEmpty());  // a tween left with nothing to do ends without its callback
}

TEST_F(TweensTest, CompleteNowJumpsToTheEndAndKillStops) {
    int completed = 0;
    TweenVars v;
    v.x = 300;
    v.onComplete = [&] { ++completed; };
    tweens().to(box.get(), 2.0, v);
    clock.advance(100);
    // Ending early this way still sets the end value and calls onComplete, unlike killTweensOf()
    // below, which does neither and leaves x where it was.
    tweens().completeTweensOf(box.get());
    EXPECT_EQ(box->x(), 300);
    EXPECT_EQ(completed, 1);

    TweenVars w;
    w.x = 0;
    w.onComplete = [&] { ++completed; };
    tweens().to(box.get(), 1.0, w);
    clock.advance(500);
    const double halfway = box->x();
    tweens().killTweensOf(box.get());
    clock.advance(1000);
    EXPECT_EQ(box->x(), halfway);
    EXPECT_EQ(completed, 1);
}

TEST_F(TweensTest, BezierPathPassesNearTheControlPointAndEndsOnTarget) {
    box->setPosition(0, 0);
    TweenVars v;
    v.x = 100;
    // The same as the start, so any change of y on the way comes from the control point.
    v.y = 0;
    v.bezierControl = QPointF(50, 100);
    v.ease = QEasingCurve(QEasingCurve::Linear);
    double deepest = 0;
    v.onUpdate = [&] { deepest = std::max(deepest, box->y()); };
    tweens().to(box.get(), 1.0, v);
    clock.advance(1100);
    EXPECT_EQ(box->x(), 100);
    EXPECT_EQ(box->y(), 0);
    // Half way, the curve's y is 2 * 0.5 * 0.5 * 100 = 50. The tolerance allows for no frame
    // falling exactly on that moment.
    EXPECT_NEAR(deepest, 50, 1);  // a quadratic curve reaches half way to its control point
}

// The tween changes the blur inside the sprite's filter list. When the blur has run down to
// nothing its entry is taken out, and the shadow in front of it stays.
TEST_F(TweensTest, BlurAmountTweensOnTheFilterAndLeavesWhenGone) {
    DropShadowFilter shadow;
    TweenVars v;
    v.blurY = 0;
    v.ease = QEasingCurve(QEasingCurve::Linear);
    box->setFilters({shadow, BlurFilter{0, 30, 1}});
    double midway = -1;
    tweens().to(box.get(), 1.0, v);
    clock.advance(500);
    midway = std::get<BlurFilter>(box->filters()[1]).blurY;
    clock.advance(600);
    // Half of the way from 30 to 0 in a linear tween.
    EXPECT_NEAR(midway, 15, 1);
    ASSERT_EQ(box->filters().size(), 1u);
    EXPECT_TRUE(std::holds_alternative<DropShadowFilter>(box->filters()[0]));
}

TEST_F(TweensTest, ValueTweensAndDelayedCalls) {
    double volume = 1;
    int calls = 0;
    // Goes from 1.0 to 0.1 in 1.8 s after a delay of 1.6 s, so it ends at 3.4 s.
    tweens().value(this, "volume", 1.0, 0.1, 1.8, [&](double v) { volume = v; },
                   {.delay = 1.6, .owner = this});
    tweens().delayedCall(
        0.25, [&] { ++calls; }, this);
    // 10 ms short of the 250 ms; the next step goes to 260 ms and past it.
    clock.advance(240);
    EXPECT_EQ(calls, 0);
    clock.advance(20);
    EXPECT_EQ(calls, 1);
    clock.advance(1300);  // 1.56 s: the fade waits
    EXPECT_EQ(volume, 1);
    // Now at 3.56 s, after the end of the fade.
    clock.advance(2000);
    EXPECT_DOUBLE_EQ(volume, 0.1);
    EXPECT_EQ(calls, 1);
}

TEST_F(TweensTest, KillAllOfAnOwnerLeavesOtherOwners) {
    int mine = 0, theirs = 0;
    // Only its address matters: an owner is a pointer used to tell groups of tweens apart.
    const int otherOwner = 0;
    tweens().delayedCall(
        0.1, [&] { ++mine; }, this);
    TweenVars v;
    v.x = 10;
    v.owner = this;
    tweens().to(box.get(), 0.5, v);
    tweens().delayedCall(
        0.1, [&] { ++theirs; }, &otherOwner);
    tweens().killAllOf(this);
    clock.advance(1000);
    EXPECT_EQ(mine, 0);
    // The tween was killed before its first frame, so the box never left its start.
    EXPECT_EQ(box->x(), 0);
    EXPECT_EQ(theirs, 1);
}

// A tween does not keep its target alive: when the sprite is destroyed, its tween goes without
// calling onComplete. The second half starts a new tween from within the callback of the one just
// ending.
TEST_F(TweensTest, ADestroyedTargetDropsItsTweensAndCallbacksMayChain) {
    int completed = 0;
    {
        auto doomed = std::make_shared<Sprite>();
        TweenVars v;
        v.x = 10;
        v.onComplete = [&] { ++completed; };
        tweens().to(doomed.get(), 0.5, v);
    }
    // Declared outside the callback that fills it in, which refers to it when the first tween
    // ends.
    TweenVars back;
    TweenVars forth;
    forth.x = 50;
    forth.onComplete = [&] {
        back.x = 0;
        back.onComplete = [&] { ++completed; };
        tweens().to(box.get(), 0.2, back);
    };
    tweens().to(box.get(), 0.2, forth);
    clock.advance(1000);
    // Comes from the tween back to 0 alone; the destroyed sprite's callback would have made it 2.
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(box->x(), 0);
    // Counts the tweens of the whole engine, so nothing from either half may be left running.
    EXPECT_EQ(tweens().activeCount(), 0u);
}

TEST_F(TweensTest, AFailingCallbackIsTracedAndTheRestGoOn) {
    TraceCapture traces;
    TweenVars bad;
    bad.x = 5;
    // Thrown from inside a frame at 0.1 s, while the other tween still has 0.2 s to go. The engine
    // has to catch and trace it, and then carry on with the remaining tweens.
    bad.onComplete = [] { throw std::runtime_error("boom"); };
    tweens().to(box.get(), 0.1, bad);
    auto other = std::make_shared<Sprite>();
    TweenVars good;
    good.y = 5;
    tweens().to(other.get(), 0.3, good);
    clock.advance(500);
    EXPECT_TRUE(traces.contains("boom"));
    EXPECT_EQ(other->y(), 5);
}

}  // namespace
}  // namespace platform
