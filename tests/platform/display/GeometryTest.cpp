/*
 * Checks how display objects derive width, height, bounds, point conversions and hit results from
 * what is drawn in them and from their rotation, scale and position. The tests build sprites from
 * plain filled shapes with round numbers, so the expected values can be worked out by hand.
 * Objects are created afresh inside the tests and the helpers keep no state, so the order of the
 * tests does not matter.
 */
#include <gtest/gtest.h>

#include "platform/display/Shape.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"

namespace platform {
namespace {

std::shared_ptr<Sprite> rect(double w, double h, double alpha = 1) {
    auto s = std::make_shared<Sprite>();
    s->graphics().beginFill(0x000000, alpha);
    s->graphics().drawRect(0, 0, w, h);
    s->graphics().endFill();
    return s;
}

void expectRect(const QRectF& r, double x, double y, double w, double h) {
    EXPECT_NEAR(r.x(), x, 1e-9);
    EXPECT_NEAR(r.y(), y, 1e-9);
    EXPECT_NEAR(r.width(), w, 1e-9);
    EXPECT_NEAR(r.height(), h, 1e-9);
}

TEST(GeometryTest, WidthAndHeightSettersScale) {
    struct Case {
        const char* name;
        double rotation;
        bool setWidth;
        double value;
        double scaleX, scaleY;
    };
    // A 100 x 50 box.
    const Case cases[] = {
        {"width upright", 0, true, 200, 2, 1},
        {"height upright", 0, false, 25, 1, 0.5},
        {"height turned -90 scales the local x axis", -90, false, 300, 3, 1},
        {"width turned 90 scales the local y axis", 90, true, 100, 1, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto box = rect(100, 50);
        // The rotation goes first, because the size setters measure along the parent's axes:
        // turned by 90, the 100 x 50 box is 50 wide, so asking for 100 doubles scaleY and leaves
        // scaleX at 1.
        box->setRotation(c.rotation);
        if (c.setWidth)
            box->setWidth(c.value);
        else
            box->setHeight(c.value);
        EXPECT_NEAR(box->scaleX(), c.scaleX, 1e-9);
        EXPECT_NEAR(box->scaleY(), c.scaleY, 1e-9);
        EXPECT_NEAR(c.setWidth ? box->width() : box->height(), c.value, 1e-9);
    }
}

TEST(GeometryTest, BoundsCountInvisibleOutlinesAndHiddenChildren) {
    auto holder = std::make_shared<Sprite>();
    auto visible = rect(10, 10);
    auto outline = rect(20, 20, 0.0);  // drawn at alpha 0: a hit area
    outline->setPosition(90, 40);
    auto hidden = rect(5, 5);
    hidden->setPosition(-30, 0);
    hidden->setVisible(false);
    holder->addChild(visible);
    holder->addChild(outline);
    holder->addChild(hidden);
    holder->setPosition(100, 100);

    // The union runs from the hidden child's left edge at -30 to the outline's right edge at 90 +
    // 20 = 110, and down to 40 + 20 = 60. The holder's own position (100, 100) does not enter,
    // neither here nor for a null target space.
    expectRect(holder->getBounds(holder.get()), -30, 0, 140, 60);
    expectRect(holder->getBounds(nullptr), -30, 0, 140, 60);
    EXPECT_DOUBLE_EQ(holder->width(), 140);
    auto empty = std::make_shared<Sprite>();
    // Nothing is drawn, so no factor can turn a width of 0 into 50; the scale has to stay at 1.
    empty->setWidth(50);
    EXPECT_DOUBLE_EQ(empty->width(), 0);
    EXPECT_DOUBLE_EQ(empty->scaleX(), 1);
}

TEST(GeometryTest, LocalAndGlobalPointsRoundTripThroughNestedTransforms) {
    Stage stage(800, 600);
    auto outer = std::make_shared<Sprite>();
    outer->setPosition(100, 50);
    outer->setScale(2);
    auto inner = std::make_shared<Sprite>();
    inner->setRotation(90);
    inner->setPosition(10, 0);
    outer->addChild(inner);
    stage.addChild(outer);

    const QPointF g = inner->localToGlobal({5, 0});
    EXPECT_NEAR(g.x(), 120, 1e-9);  // (10, 0) + rotated (0, 5), scaled by 2, moved by (100, 50)
    EXPECT_NEAR(g.y(), 60, 1e-9);
    const QPointF back = inner->globalToLocal(g);
    EXPECT_NEAR(back.x(), 5, 1e-9);
    EXPECT_NEAR(back.y(), 0, 1e-9);
    expectRect(rect(10, 10)->getBounds(nullptr), 0, 0, 10, 10);
}

TEST(GeometryTest, HitTestsByBoundsShapeAndObject) {
    Stage stage(400, 400);
    auto disc = std::make_shared<Sprite>();
    disc->graphics().beginFill(0xFF0000);
    disc->graphics().drawCircle(50, 50, 50);
    disc->setPosition(100, 100);
    stage.addChild(disc);

    EXPECT_TRUE(disc->hitTestPoint(105, 105, false));  // inside the bounds' corner
    EXPECT_FALSE(disc->hitTestPoint(105, 105, true));  // but outside the circle
    EXPECT_TRUE(disc->hitTestPoint(150, 150, true));
    EXPECT_FALSE(disc->hitTestPoint(250, 150, false));

    auto near = rect(20, 20);
    // The square's corner at (195, 195) overlaps the disc's bounds, which end at 200, but lies
    // about 64 from the centre of a circle of radius 50. Two objects therefore meet by their
    // bounds, not by their shapes.
    near->setPosition(195, 195);
    stage.addChild(near);
    auto far = rect(20, 20);
    far->setPosition(300, 300);
    stage.addChild(far);
    EXPECT_TRUE(disc->hitTestObject(near.get()));
    EXPECT_FALSE(disc->hitTestObject(far.get()));
}

TEST(GeometryTest, TextFieldWidthSetsTheBoxAndAutoSizeFollowsTheText) {
    TextField field;
    field.setWidth(300);
    EXPECT_DOUBLE_EQ(field.width(), 300);
    EXPECT_DOUBLE_EQ(field.scaleX(), 1);

    field.setX(100);
    field.setDefaultTextFormat({.size = 20});
    // Position and width are set before auto-size, so the box spans 100 to 400 and its middle,
    // 250, is what centring has to hold through both texts.
    field.setAutoSize(TextField::AutoSize::Center);
    field.setText(QStringLiteral("Hello"));
    const double w = field.width();
    EXPECT_NEAR(w, field.textWidth() + 4, 1e-9);
    EXPECT_NEAR(field.x() + w / 2, 100 + 150, 1e-6);  // the middle stays where it was
    EXPECT_GT(field.textHeight(), 15);
    field.setText(QStringLiteral("Hello, wider text"));
    EXPECT_GT(field.width(), w);
    EXPECT_NEAR(field.x() + field.width() / 2, 250, 1e-6);
}

}  // namespace
}  // namespace platform
