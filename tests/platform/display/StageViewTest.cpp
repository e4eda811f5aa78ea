/*
 * Sends real Qt mouse and wheel events, and window sizes, to a shown view and checks what reaches
 * the 400 x 300 stage behind it. Geometry is read back through the view, while button state and
 * wheel steps are read from the stage or gathered by listeners on it. The tests are table-driven,
 * and every case builds its own stage and view, so no button state or partial wheel turn carries
 * over to the next case.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QWheelEvent>

#include <vector>

#include "platform/display/EventTypes.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/Stage.h"
#include "platform/display/StageView.h"
#include "support/ManualClock.h"

namespace platform {
namespace {

TEST(StageViewTest, TheStageFitsTheWindowWholeWithBarsBesideIt) {
    struct Case {
        QSize window;
        Stage::ScaleMode mode;
        QRectF expected;  // where the 400 x 300 stage is drawn
    };
    const Case cases[] = {
        {{800, 300}, Stage::ScaleMode::ShowAll, {200, 0, 400, 300}},   // bars left and right
        {{400, 600}, Stage::ScaleMode::ShowAll, {0, 150, 400, 300}},   // bars above and below
        {{200, 300}, Stage::ScaleMode::ShowAll, {0, 75, 200, 150}},    // smaller, still whole
        {{800, 600}, Stage::ScaleMode::ShowAll, {0, 0, 800, 600}},     // same shape: no bars
        {{500, 200}, Stage::ScaleMode::NoScale, {0, 0, 500, 200}},     // the stage takes the window
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.window.width() << "x" << c.window.height());
        Stage stage(400, 300);
        stage.setScaleMode(c.mode);
        StageView view(stage);
        view.resize(c.window);
        view.show();
        // Lets the events queued by the resize and the show be handled before the geometry is
        // read.
        QApplication::processEvents();
        // ShowAll takes the smaller of the two ratios and centres the result. For a 200 x 300
        // window that is min(200/400, 300/300) = 0.5, so the stage is drawn 200 x 150 and the 150
        // left over splits into 75 above and 75 below.
        EXPECT_EQ(view.stageRect(), c.expected);
        EXPECT_EQ(view.toStage(c.expected.topLeft()), QPointF(0, 0));
        // The far corner is compared with the stage's current size, not with 400 x 300, because
        // under NoScale the stage itself becomes 500 x 200.
        EXPECT_EQ(view.toStage(c.expected.bottomRight()), QPointF(stage.stageWidth(), stage.stageHeight()));
    }
}

TEST(StageViewTest, AMoveWithTheButtonUpEndsAPressTheWindowMissed) {
    struct Case {
        const char* name;
        Qt::MouseButtons held;  // during the move after the press
        bool stillDown;
    };
    const Case cases[] = {
        {"the button still held", Qt::LeftButton, true},
        {"released where the window did not see it", Qt::NoButton, false},
        {"another button held", Qt::RightButton, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing_support::ManualClock clock;
        Stage stage(400, 300);
        StageView view(stage);
        view.resize(400, 300);
        view.show();
        int ups = 0;
        // The address of the counter serves as the listener's owner key, which lets
        // removeEventListeners drop the lambda before the counter it refers to goes away.
        stage.addEventListener(eventTypes::mouseUp, &ups, [&ups](Event&) { ++ups; });
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(50, 50), view.mapToGlobal(QPointF(50, 50)),
                          Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&view, &press);
        ASSERT_TRUE(stage.leftButtonDown());
        // A move names no button of its own; the held set is what tells the view whether the left
        // button is still down.
        QMouseEvent move(QEvent::MouseMove, QPointF(80, 60), view.mapToGlobal(QPointF(80, 60)), Qt::NoButton,
                         c.held, Qt::NoModifier);
        QApplication::sendEvent(&view, &move);
        EXPECT_EQ(stage.leftButtonDown(), c.stillDown);
        // The missed release is made up for by exactly one mouseUp, so listeners see the press
        // end.
        EXPECT_EQ(ups, c.stillDown ? 0 : 1);
        stage.removeEventListeners(&ups);
    }
}

TEST(StageViewTest, AWheelNotchScrollsThreeStepsAndPartsOfNotchesAddUp) {
    struct Case {
        const char* name;
        std::vector<int> angles;  // one wheel event each, in eighths of a degree
        std::vector<int> steps;   // the wheel events the stage dispatches
    };
    // A notch is 120 units and gives 3 steps, so a step takes 40. Two halves show the remainder
    // being kept: 60 gives 1 step and leaves 20, then 20 + 60 = 80 gives 2. With 30 and -30 the
    // sum returns to 0 without reaching a step, so nothing is dispatched.
    const Case cases[] = {
        {"one notch down", {-120}, {-3}},
        {"one notch up", {120}, {3}},
        {"a third of a notch", {40}, {1}},
        {"two sixths of a notch", {20, 20}, {1}},
        {"a notch in two halves", {60, 60}, {1, 2}},
        {"back and forth within a step", {30, -30}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Stage stage(400, 300);
        StageView view(stage);
        view.resize(400, 300);
        view.show();
        std::vector<int> seen;
        stage.addEventListener(eventTypes::mouseWheel, &seen,
                               [&seen](Event& e) { seen.push_back(static_cast<MouseEvent&>(e).delta()); });
        for (int angle : c.angles) {
            QWheelEvent wheel(QPointF(100, 100), view.mapToGlobal(QPointF(100, 100)), QPoint(), QPoint(0, angle),
                              Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(&view, &wheel);
        }
        EXPECT_EQ(seen, c.steps);
        stage.removeEventListeners(&seen);
    }
}

}  // namespace
}  // namespace platform
