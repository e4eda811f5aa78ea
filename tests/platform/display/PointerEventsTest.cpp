/*
 * Feeds pointer moves, presses and releases into a Stage and checks which objects hear of them,
 * and in what order. Listeners set by the fixture append one line to a shared log as an event
 * reaches an object, so the order of the log is the order of dispatch. Tests clear the log between
 * steps to look at one step alone. Others skip the log and read the hit target, the cursor or an
 * object's position directly.
 */
#include <gtest/gtest.h>

#include <QStringList>

#include "platform/display/EventTypes.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/Shape.h"
#include "platform/display/SimpleButton.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "support/ManualClock.h"

namespace platform {
namespace {

// The shape starts at the box's own origin and the position moves it, so local event coordinates
// count from the box's top left corner. The name is what the log and several target checks
// identify the box by.
std::shared_ptr<Sprite> box(const QString& name, double x, double y, double w, double h, double alpha = 1) {
    auto s = std::make_shared<Sprite>();
    s->setName(name);
    s->graphics().beginFill(0x336699, alpha);
    s->graphics().drawRect(0, 0, w, h);
    s->graphics().endFill();
    s->setPosition(x, y);
    return s;
}

class PointerEventsTest : public ::testing::Test {
protected:
    // Logs "currentTarget:type" for the given types on each object.
    void listen(DisplayObject& o, const QStringList& types) {
        // The handler keeps a reference to the object, not ownership, so the object has to be
        // alive whenever one of these events is dispatched.
        for (const QString& type : types)
            o.addEventListener(type, this, [this, &o, type](Event& e) {
                // The label is the listening object, not the event's target; that is how bubbling
                // through parents becomes visible in the log.
                QString line = o.name() + ":" + type;
                if (auto* m = dynamic_cast<MouseEvent*>(&e); m && type == eventTypes::click)
                    line += QStringLiteral("@%1,%2").arg(m->localX()).arg(m->localY());
                log << line;
            });
    }
    // The move comes first so that the hover state already matches the point when the press
    // arrives. No clock time passes here, so two calls in a row count as a quick pair.
    void clickAt(QPointF p) {
        stage.pointerMove(p);
        stage.pointerDown(p);
        stage.pointerUp(p);
    }

    // Declared before the stage, the clock is constructed first and destroyed last, so it is in
    // place for the stage's whole life.
    testing_support::ManualClock clock;
    Stage stage{400, 300};
    QStringList log;
};

TEST_F(PointerEventsTest, ClickReachesTheTopmostTargetAndBubblesToTheStage) {
    auto panel = box("panel", 100, 100, 200, 100);
    auto button = box("button", 20, 10, 50, 30);
    panel->addChild(button);
    stage.addChild(panel);
    for (DisplayObject* o : std::initializer_list<DisplayObject*>{button.get(), panel.get(), &stage})
        listen(*o, {eventTypes::mouseDown, eventTypes::mouseUp, eventTypes::click});

    // The button's corner is at (100 + 20, 100 + 10) = (120, 110) on the stage, so this point is
    // (5, 5) inside it. The panel and the stage log the same 5,5, because a bubbling event keeps
    // the target's local coordinates.
    clickAt({125, 115});

    EXPECT_EQ(log, QStringList({"button:mouseDown", "panel:mouseDown", "stage:mouseDown", "button:mouseUp",
                                "panel:mouseUp", "stage:mouseUp", "button:click@5,5", "panel:click@5,5",
                                "stage:click@5,5"}));
}

TEST_F(PointerEventsTest, MouseChildrenOffMakesTheContainerTheTarget) {
    auto holder = box("holder", 0, 0, 200, 200);
    auto icon = box("icon", 10, 10, 50, 50);
    holder->addChild(icon);
    // The point (20, 20) is over the icon too, where it would read 10,10. The log shows 20,20
    // because the holder itself becomes the target, and the icon hears nothing.
    holder->setMouseChildren(false);
    stage.addChild(holder);
    listen(*icon, {eventTypes::click});
    listen(*holder, {eventTypes::click});

    clickAt({20, 20});

    EXPECT_EQ(log, QStringList({"holder:click@20,20"}));
}

TEST_F(PointerEventsTest, TargetSelectionRules) {
    struct Case {
        const char* name;
        std::function<void(Sprite& under, Sprite& over)> setup;
        const char* expected;  // name of the target at (50, 50)
    };
    const Case cases[] = {
        {"topmost wins", [](Sprite&, Sprite&) {}, "over"},
        {"disabled object lets the pointer through",
         [](Sprite&, Sprite& over) { over.setMouseEnabled(false); }, "under"},
        {"hidden object is not hit", [](Sprite&, Sprite& over) { over.setVisible(false); }, "under"},
        {"fill at alpha 0 still hits",
         [](Sprite&, Sprite& over) {
             // The opaque fill from box() has to go first, or it would be hit and the case would
             // prove nothing about alpha 0.
             over.graphics().clear();
             over.graphics().beginFill(0, 0);
             over.graphics().drawRect(0, 0, 100, 100);
         },
         "over"},
        {"nothing hit gives the stage",
         [](Sprite& under, Sprite& over) {
             under.setVisible(false);
             over.setVisible(false);
         },
         "stage"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Stage s(200, 200);
        auto under = box("under", 0, 0, 100, 100);
        auto over = box("over", 0, 0, 100, 100);
        s.addChild(under);
        // Added last, this box lies on top of the other one of the same size.
        s.addChild(over);
        c.setup(*under, *over);
        // With no object under the point the result is the stage itself rather than null, which
        // the last case relies on when it reads the name.
        EXPECT_EQ(s.targetAt({50, 50})->name(), c.expected);
    }
}

TEST_F(PointerEventsTest, ShapesAndDisabledLabelsTargetTheirButton) {
    auto button = std::make_shared<Sprite>();
    button->setName("button");
    auto face = std::make_shared<Shape>();
    face->graphics().beginFill(0xFF0000);
    face->graphics().drawRect(0, 0, 100, 40);
    button->addChild(face);
    auto label = std::make_shared<TextField>();
    label->setMouseEnabled(false);
    label->setText("Go");
    button->addChild(label);
    stage.addChild(button);

    // The hit lands on the shape or the label, yet the target is the sprite that holds them: a
    // Shape is no target of its own, and the label has its mouse input turned off.
    EXPECT_EQ(stage.targetAt({5, 5}), button.get());
    EXPECT_EQ(stage.targetAt({90, 35}), button.get());
}

TEST_F(PointerEventsTest, OverOutAndRollEventsFollowThePointer) {
    auto panel = box("panel", 0, 0, 200, 200);
    auto a = box("a", 10, 10, 50, 50);
    auto b = box("b", 100, 10, 50, 50);
    panel->addChild(a);
    panel->addChild(b);
    stage.addChild(panel);
    const QStringList types{eventTypes::mouseOver, eventTypes::mouseOut, eventTypes::rollOver,
                            eventTypes::rollOut};
    for (auto* o : {panel.get(), a.get(), b.get()}) listen(*o, types);

    // On entry the roll events run from parent to child, each sent to its own object, and then one
    // mouseOver goes to the innermost object and bubbles up.
    stage.pointerMove({20, 20});
    EXPECT_EQ(log, QStringList({"panel:rollOver", "a:rollOver", "a:mouseOver", "panel:mouseOver"}));
    log.clear();
    // The pointer stays within the panel, so the panel gets no roll events. It still logs mouseOut
    // and mouseOver, since those bubble up from the two children.
    stage.pointerMove({120, 20});
    EXPECT_EQ(log, QStringList({"a:mouseOut", "panel:mouseOut", "a:rollOut", "b:rollOver", "b:mouseOver",
                                "panel:mouseOver"}));
    log.clear();
    // Leaving the stage ends both hovers, with rollOut running from child to parent, the reverse
    // of the entry.
    stage.pointerLeave();
    EXPECT_EQ(log, QStringList({"b:mouseOut", "panel:mouseOut", "b:rollOut", "panel:rollOut"}));
}

TEST_F(PointerEventsTest, ClickNeedsPressAndReleaseOnTheSameTarget) {
    auto a = box("a", 0, 0, 50, 50);
    auto b = box("b", 100, 0, 50, 50);
    stage.addChild(a);
    stage.addChild(b);
    listen(*a, {eventTypes::click});
    listen(*b, {eventTypes::click, eventTypes::mouseUp});

    // The release goes to whatever lies under it, so b hears mouseUp, but a press on a and a
    // release on b make a click for neither.
    stage.pointerDown({10, 10});
    stage.pointerUp({110, 10});

    EXPECT_EQ(log, QStringList({"b:mouseUp"}));
}

TEST_F(PointerEventsTest, EveryPressEndsOnTheObjectItBeganOn) {
    struct Case {
        const char* name;
        QPointF release;
        QStringList expected;
    };
    // When the release misses the pressed object, that object gets releaseOutside instead of a
    // click, and it bubbles like the rest. The stage has no listener here, so its own mouseUp over
    // bare ground does not appear.
    const Case cases[] = {
        {"released over it", {10, 10}, {"a:mouseUp", "panel:mouseUp", "a:click@10,10", "panel:click@10,10"}},
        {"released over a sibling",
         {110, 10},
         {"b:mouseUp", "panel:mouseUp", "a:releaseOutside", "panel:releaseOutside"}},
        {"released over the bare stage", {300, 250}, {"a:releaseOutside", "panel:releaseOutside"}},
        {"released outside the window", {-40, 900}, {"a:releaseOutside", "panel:releaseOutside"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Stage s(400, 300);
        auto panel = box("panel", 0, 0, 200, 100);
        auto a = box("a", 0, 0, 50, 50);
        auto b = box("b", 100, 0, 50, 50);
        panel->addChild(a);
        panel->addChild(b);
        s.addChild(panel);
        // The log belongs to the fixture and outlives each case, unlike the stage and the boxes.
        log.clear();
        for (auto* o : {panel.get(), a.get(), b.get()})
            listen(*o, {eventTypes::mouseUp, eventTypes::releaseOutside, eventTypes::click});
        s.pointerDown({10, 10});
        EXPECT_TRUE(s.leftButtonDown());
        s.pointerUp(c.release);
        EXPECT_FALSE(s.leftButtonDown());
        EXPECT_EQ(log, c.expected);
    }
}

TEST_F(PointerEventsTest, TravelBeyondAFewPixelsMakesThePressADragNotATap) {
    struct Case {
        const char* name;
        double viewScale;  // window pixels per stage unit
        std::vector<QPointF> path;  // moves between press at (100, 100) and release at the last point
        bool click;
    };
    // Travel is judged in window pixels, not stage units: 3 units at scale 4 are 12 pixels and
    // make a drag, while 20 units at scale 0.25 are 5 pixels and still a tap. The farthest point
    // counts, so coming back to the start does not restore the click.
    const Case cases[] = {
        {"still", 1, {{100, 100}}, true},
        {"a small wobble", 1, {{104, 103}, {100, 100}}, true},
        {"released far from the press", 1, {{130, 100}}, false},
        {"gone far and come back", 1, {{160, 100}, {100, 100}}, false},
        {"release alone far away, no move seen", 1, {}, false},
        {"few stage units on a large window", 4, {{103, 100}}, false},
        {"many stage units on a small window", 0.25, {{120, 100}}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Stage s(400, 300);
        auto strip = box("strip", 0, 0, 400, 300);
        s.addChild(strip);
        s.setViewScale(c.viewScale);
        log.clear();
        listen(*strip, {eventTypes::click, eventTypes::doubleClick});
        s.pointerDown({100, 100});
        // An empty path keeps this value, so the release comes 30 pixels from the press with no
        // move in between, and the release point alone must end the click.
        QPointF last(130, 100);
        for (QPointF p : c.path) {
            s.pointerMove(p);
            last = p;
        }
        s.pointerUp(last);
        EXPECT_EQ(!log.isEmpty(), c.click) << log.join(' ').toStdString();
    }
}

TEST_F(PointerEventsTest, MasksClipPointerHitsAndAreNeverTargets) {
    auto strip = box("strip", 0, 0, 300, 100);
    auto item = box("item", 0, 0, 300, 100);
    strip->addChild(item);
    auto window = box("window", 0, 0, 100, 100);
    stage.addChild(strip);
    stage.addChild(window);  // on top of everything, and mouse-enabled
    strip->setMask(window);
    listen(*item, {eventTypes::mouseDown});
    listen(stage, {eventTypes::mouseDown});

    EXPECT_EQ(stage.targetAt({50, 50}), item.get()) << "inside the mask the masked child is hit, not the mask";
    EXPECT_EQ(stage.targetAt({200, 50}), &stage) << "outside the mask nothing is hit";
    // The item would cover this point without its mask, so its silence in the log shows that
    // clipping applies to events as well as to targetAt.
    stage.pointerDown({200, 50});
    stage.pointerUp({200, 50});
    EXPECT_EQ(log, QStringList({"stage:mouseDown"}));

    // A mask off the display stands in the owner's parent space.
    stage.removeChild(window.get());
    // The removed mask still clips: it now spans 150 to 250, so the hit results at 50 and 200
    // swap.
    window->setX(150);
    EXPECT_EQ(stage.targetAt({50, 50}), &stage);
    EXPECT_EQ(stage.targetAt({200, 50}), item.get());
}

TEST_F(PointerEventsTest, DoubleClickOnlyWhenEnabledAndQuick) {
    auto row = box("row", 0, 0, 100, 30);
    stage.addChild(row);
    listen(*row, {eventTypes::click, eventTypes::doubleClick});

    clickAt({5, 5});
    clickAt({5, 5});
    EXPECT_EQ(log, QStringList({"row:click@5,5", "row:click@5,5"}));

    log.clear();
    row->setDoubleClickEnabled(true);
    // The pause keeps the next click from pairing with the two before it.
    clock.advance(1000);
    clickAt({5, 5});
    // A gap of 200 is quick enough and 600 below is not. The second click of a quick pair arrives
    // as doubleClick in place of click, not in addition to it.
    clock.advance(200);
    clickAt({5, 5});
    EXPECT_EQ(log, QStringList({"row:click@5,5", "row:doubleClick"}));

    log.clear();
    clock.advance(1000);
    clickAt({5, 5});
    clock.advance(600);
    clickAt({5, 5});
    EXPECT_EQ(log, QStringList({"row:click@5,5", "row:click@5,5"}));
}

TEST_F(PointerEventsTest, RightButtonHasItsOwnEvents) {
    auto checker = box("checker", 0, 0, 50, 50);
    stage.addChild(checker);
    listen(*checker, {eventTypes::rightMouseDown, eventTypes::rightMouseUp, eventTypes::rightClick,
                      eventTypes::mouseDown, eventTypes::click});
    // The left button's types are listened for as well, so the expected log also proves that none
    // of them fire.
    stage.pointerDown({5, 5}, Stage::MouseButton::Right);
    stage.pointerUp({5, 5}, Stage::MouseButton::Right);
    EXPECT_EQ(log, QStringList({"checker:rightMouseDown", "checker:rightMouseUp", "checker:rightClick"}));
}

TEST_F(PointerEventsTest, DragKeepsTheOffsetAndStaysInsideTheBounds) {
    auto board = box("board", 50, 50, 300, 200);
    auto checker = box("checker", 10, 10, 20, 20);
    board->addChild(checker);
    stage.addChild(board);
    // The drag starts inside the press handler, and passing false keeps the distance between the
    // pointer and the checker's corner. The rectangle is in the board's space, like the checker's
    // x and y.
    checker->addEventListener(eventTypes::mouseDown, this,
                              [&](Event&) { checker->startDrag(false, QRectF(0, 0, 100, 50)); });

    stage.pointerMove({65, 65});
    stage.pointerDown({65, 65});
    // The grip is (5, 5) into the checker. This point is (45, 25) on the board, less the grip
    // gives (40, 20).
    stage.pointerMove({95, 75});
    EXPECT_DOUBLE_EQ(checker->x(), 40);
    EXPECT_DOUBLE_EQ(checker->y(), 20);
    // Unclamped this would be (245, 245). The limit applies to the checker's position, so at x 100
    // its right edge stands at 120.
    stage.pointerMove({300, 300});
    EXPECT_DOUBLE_EQ(checker->x(), 100);
    EXPECT_DOUBLE_EQ(checker->y(), 50);
    checker->stopDrag();
    stage.pointerMove({60, 60});
    EXPECT_DOUBLE_EQ(checker->x(), 100);
}

TEST_F(PointerEventsTest, HandCursorOverButtons) {
    auto plain = box("plain", 0, 0, 50, 50);
    auto button = box("button", 100, 0, 50, 50);
    button->setButtonMode(true);
    stage.addChild(plain);
    stage.addChild(button);
    stage.pointerMove({10, 10});
    EXPECT_EQ(stage.cursor(), Qt::ArrowCursor);
    stage.pointerMove({110, 10});
    EXPECT_EQ(stage.cursor(), Qt::PointingHandCursor);
    button->setUseHandCursor(false);
    // The pointer was already over the button when the flag changed, so a further small move is
    // made before the cursor is read.
    stage.pointerMove({111, 10});
    EXPECT_EQ(stage.cursor(), Qt::ArrowCursor);
}

TEST_F(PointerEventsTest, SimpleButtonShowsItsStates) {
    auto up = box("up", 0, 0, 50, 50);
    auto over = box("over", 0, 0, 50, 50);
    auto down = box("down", 0, 0, 50, 50);
    auto button = std::make_shared<SimpleButton>(up, over, down);
    stage.addChild(button);
    // Looks the child up on each call, because the button swaps its first child as its state
    // changes.
    auto shown = [&] { return button->getChildAt(0)->name(); };
    EXPECT_EQ(shown(), "up");
    stage.pointerMove({10, 10});
    EXPECT_EQ(shown(), "over");
    stage.pointerDown({10, 10});
    EXPECT_EQ(shown(), "down");
    stage.pointerUp({10, 10});
    EXPECT_EQ(shown(), "over");
    stage.pointerMove({100, 100});
    EXPECT_EQ(shown(), "up");
    // The state sprites are ordinary mouse-enabled boxes, yet the button is the target.
    EXPECT_EQ(stage.targetAt({10, 10}), button.get());
}

TEST_F(PointerEventsTest, HoverFollowsObjectsMovingUnderARestingPointer) {
    auto mover = box("mover", 0, 0, 50, 50);
    stage.addChild(mover);
    listen(*mover, {eventTypes::rollOver, eventTypes::rollOut});
    stage.pointerMove({10, 10});
    mover->setX(200);
    // No pointer event follows the move of the object, so the rollOut has to come from the stage's
    // own clock-driven check.
    clock.advance(20);
    EXPECT_EQ(log, QStringList({"mover:rollOver", "mover:rollOut"}));
}

}  // namespace
}  // namespace platform
