/*
 * Checks which areas a Stage marks after a change, and that drawing just those areas gives the
 * picture a full drawing would. Most tests follow one cycle: build a small scene, take the pending
 * marks to start from nothing, apply a change, then take the marks again and check or draw them.
 * Taking the marks also empties them, so a take in the wrong place hides a change or mixes two.
 * The later tests count work instead: frames drawn by a StageView, scaled renderings of a Bitmap,
 * and builds of a cached screen's layer, read from its image key or its revision.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QPainter>

#include <functional>

#include "platform/display/Bitmap.h"
#include "platform/display/EventTypes.h"
#include "platform/display/FilterEffects.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Renderer.h"
#include "platform/display/Shape.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/display/StageView.h"
#include "platform/display/TextField.h"
#include "support/ManualClock.h"

namespace platform {
namespace {

std::shared_ptr<Sprite> box(QRgb colour, double x, double y, double w, double h) {
    auto s = std::make_shared<Sprite>();
    // The shape is drawn from its own origin and placed by its position, so a later setX() or
    // setY() gives the new edge directly.
    s->graphics().beginFill(colour);
    s->graphics().drawRect(0, 0, w, h);
    s->graphics().endFill();
    s->setPosition(x, y);
    return s;
}

QRectF unite(const std::vector<QRectF>& rects) {
    QRectF r;
    // An empty list leaves the rectangle null, which the cases below read as "nothing marked".
    for (const QRectF& x : rects) r = r.isNull() ? x : r.united(x);
    return r;
}

// The largest difference of one channel between the two images.
int difference(const QImage& a, const QImage& b) {
    int worst = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            // pixel() converts from the image's own format, so images of different formats can be
            // compared. Alpha is not compared, and both images must have the same size.
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            worst = std::max({worst, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                              std::abs(qBlue(p) - qBlue(q))});
        }
    return worst;
}

// A stage of two boxes: "a" (20, 20, 50 x 50) inside a holder, and "b" (300, 200, 50 x 50).
struct Scene {
    Stage stage{400, 300};
    std::shared_ptr<Sprite> holder = std::make_shared<Sprite>();
    std::shared_ptr<Sprite> a = box(0x3366CC, 20, 20, 50, 50);
    std::shared_ptr<Sprite> b = box(0xCC6633, 300, 200, 50, 50);
    Scene() {
        stage.setColor(0xFFFFFF);
        holder->addChild(a);
        // The holder gets index 0 and b index 1, so the next child added to the stage is number 2;
        // some cases below rely on these numbers. The holder stays at the origin, so a's position
        // is also its place on the stage.
        stage.addChild(holder);
        stage.addChild(b);
    }
};

TEST(RepaintTest, AChangeMarksOnlyWhereItWasAndWhereItIsNow) {
    const GlowFilter glow{0xFF0000, 1, 8, 8, 2, 1, false, false};
    // How far the glow's layer reaches past what it lights.
    const double reach = FilterEffects::padding(FilterList{glow}, 1.0);
    ASSERT_GT(reach, 0);
    struct Case {
        const char* name;
        std::function<void(Scene&)> change;
        QRectF expected;  // the bounding box of the areas to draw again; null: nothing
    };
    // Each expected box joins the old and the new place. For "moved", (20, 20) to (70, 70) and
    // (100, 30) to (150, 80) give 130 x 60 at (20, 20).
    const Case cases[] = {
        {"nothing", [](Scene&) {}, {}},
        {"moved", [](Scene& s) { s.a->setPosition(100, 30); }, {20, 20, 130, 60}},
        {"moved and back in the same frame",
         [](Scene& s) { s.a->setX(100), s.a->setX(20); },
         {20, 20, 50, 50}},
        {"drawn larger",
         [](Scene& s) {
             // The new shape is wider but lower than the old 50 x 50 one, so the width of 80 comes
             // from the new drawing and the height of 50 from the old.
             s.a->graphics().clear();
             s.a->graphics().beginFill(0);
             s.a->graphics().drawRect(0, 0, 80, 10);
         },
         {20, 20, 80, 50}},
        {"hidden", [](Scene& s) { s.a->setVisible(false); }, {20, 20, 50, 50}},
        {"faded", [](Scene& s) { s.a->setAlpha(0.5); }, {20, 20, 50, 50}},
        {"taken off the stage", [](Scene& s) { s.holder->removeChild(s.a.get()); }, {20, 20, 50, 50}},
        {"put on the stage",
         [](Scene& s) { s.stage.addChild(box(0, 150, 100, 10, 10)); },
         {150, 100, 10, 10}},
        {"its container moved", [](Scene& s) { s.holder->setY(100); }, {20, 20, 50, 150}},
        {"brought to the front",
         [](Scene& s) { s.stage.setChildIndex(s.holder.get(), 1); },
         {20, 20, 50, 50}},
        {"moved off the stage", [](Scene& s) { s.a->setPosition(-500, 20); }, {20, 20, 50, 50}},
        {"changed inside a hidden container",
         [](Scene& s) {
             s.holder->setVisible(false);
             // Takes the mark left by hiding the holder, so anything found afterwards comes from
             // the move inside it, which nobody can see.
             s.stage.takeRepaintArea();
             s.a->setPosition(100, 100);
         },
         {}},
        {"changed under a glowing container",
         [&](Scene& s) {
             s.holder->setFilters({glow});
             // Setting the filter marks an area of its own, which must be gone before the child
             // changes. The fade alone then has to mark the glow's whole reach around the child,
             // on all four sides.
             s.stage.takeRepaintArea();
             s.a->setAlpha(0.5);
         },
         {20 - reach, 20 - reach, 50 + 2 * reach, 50 + 2 * reach}},
        {"its mask moved",
         [](Scene& s) {
             // The mask is not on the stage. Moving it changes how much of the object shows, so
             // the mark is expected on the masked object's area.
             auto mask = box(0, 0, 0, 30, 30);
             s.a->setMask(mask);
             s.stage.takeRepaintArea();
             mask->setX(10);
         },
         {20, 20, 50, 50}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scene s;
        // A new stage starts with all of itself marked. This take and the next prove the marks are
        // empty, so what follows belongs to the case alone.
        EXPECT_EQ(s.stage.takeRepaintArea(), std::vector<QRectF>({QRectF(0, 0, 400, 300)})) << "first: all";
        EXPECT_TRUE(s.stage.takeRepaintArea().empty()) << "then nothing until something changes";
        c.change(s);
        const QRectF area = unite(s.stage.takeRepaintArea());
        // A null rectangle has no extent to compare, so these cases end here.
        if (c.expected.isNull()) {
            EXPECT_TRUE(area.isNull());
            continue;
        }
        // A filter's spread is rounded up to whole units.
        EXPECT_TRUE(area.contains(c.expected))
            << area.x() << "," << area.y() << " " << area.width() << "x" << area.height();
        // Together with contains() this bounds the area from both sides: for "moved" the width
        // must lie between 130 and 134, so marking too much fails as well.
        EXPECT_LE(area.width(), c.expected.width() + 4);
        EXPECT_LE(area.height(), c.expected.height() + 4);
        EXPECT_FALSE(area.intersects(QRectF(300, 200, 50, 50))) << "b did not change";
    }
}

TEST(RepaintTest, StageChangesAndManyChangesDrawEverything) {
    Scene s;
    s.stage.takeRepaintArea();
    s.stage.setColor(0x000000);
    EXPECT_EQ(s.stage.takeRepaintArea(), std::vector<QRectF>({QRectF(0, 0, 400, 300)}));
    // The area has the new size, although the boxes stay where they are and b now lies outside the
    // stage.
    s.stage.setSize(200, 100);
    EXPECT_EQ(s.stage.takeRepaintArea(), std::vector<QRectF>({QRectF(0, 0, 200, 100)}));
}

TEST(RepaintTest, DrawingOnlyTheMarkedAreaGivesTheSamePictureAsDrawingAll) {
    const std::function<void(Scene&)> changes[] = {
        [](Scene& s) { s.a->setPosition(103.5, 41.25); },
        [](Scene& s) { s.a->setRotation(30); },
        [](Scene& s) { s.holder->removeChild(s.a.get()); },
        [](Scene& s) {
            // The glow reaches past b's own box, so marking the box alone would leave its rim
            // undrawn.
            s.b->setFilters({GlowFilter{0x00FF00, 1, 10, 10, 2, 1, false, false}});
        },
        [](Scene& s) {
            auto clip = std::make_shared<MovieClip>();
            clip->addFrame(box(0x000000, 0, 0, 10, 10));
            clip->addFrame(box(0x00AA00, 5, 5, 30, 30));
            clip->setPosition(150, 150);
            s.stage.addChild(clip);
            // Drops the mark from adding the clip, though the kept picture has not shown the clip
            // yet. The switch of frame must therefore mark the second frame's box by itself.
            s.stage.takeRepaintArea();
            clip->gotoAndStop(2);
        },
    };
    // At the stage's size and scaled into a larger image with an offset, as a window shows it.
    const QRectF targets[] = {{0, 0, 400, 300}, {13, 7, 600, 450}};
    for (const QRectF& target : targets)
        for (size_t i = 0; i < std::size(changes); ++i) {
            SCOPED_TRACE(testing::Message() << "change " << i << " target " << target.width());
            Scene s;
            // The ten spare pixels keep a strip outside the target: the second image is 623 x 467
            // for a target that ends at (613, 457).
            const QSize size(static_cast<int>(target.right()) + 10, static_cast<int>(target.bottom()) + 10);
            QImage shown(size, QImage::Format_ARGB32_Premultiplied);
            shown.fill(Qt::black);
            {
                QPainter p(&shown);
                s.stage.render(p, target);
            }
            // The picture just drawn holds the whole scene, so its marks are dropped; kept, they
            // would make the region cover everything.
            s.stage.takeRepaintArea();
            changes[i](s);
            const QRegion region = s.stage.takeRepaintRegion(target);
            // An empty region would mean the change went unnoticed, and the size check below keeps
            // a full redraw from passing as a partial one.
            ASSERT_FALSE(region.isEmpty());
            EXPECT_LT(region.boundingRect().width() * region.boundingRect().height(),
                      size.width() * size.height())
                << "only part of the window";
            {
                QPainter p(&shown);
                // Nothing clears the region first, so the stage's own background has to cover what
                // was there, for instance where a box was removed.
                s.stage.render(p, target, region);
            }
            QImage whole(size, QImage::Format_ARGB32_Premultiplied);
            whole.fill(Qt::black);
            {
                QPainter p(&whole);
                s.stage.render(p, target);
            }
            EXPECT_LE(difference(shown, whole), 2);
        }
}

// Each case sets up over one frame, then changes over the next; after each the picture drawn
// again only where the stage said must be the picture drawn whole.
TEST(RepaintTest, EveryChangeOfAFrameIsDrawnAgainWhereverItShows) {
    struct Case {
        const char* name;
        std::function<void(Scene&)> setUp;
        std::function<void(Scene&)> change;
    };
    // A holder sliced nine ways and squeezed: a part in its right band shows far left of where
    // plain scaling would put it.
    const auto sliced = [](Scene& s) {
        s.holder->addChildAt(box(0x999999, 0, 0, 100, 40), 0);
        s.a->graphics().clear();
        s.a->graphics().beginFill(0x3366CC);
        s.a->graphics().drawRect(0, 0, 10, 10);
        s.a->setPosition(85, 15);
        // The holder's content is 100 wide and shrinks to 50: the side bands keep their 20 units
        // and the middle goes from 60 to 10. The part at 85 then shows at 35 inside the holder,
        // where plain scaling would give 42.5.
        s.holder->setScale9Grid(QRectF(20, 10, 60, 20));
        s.holder->setPosition(100, 100);
        s.holder->setScaleX(0.5);
    };
    const Case cases[] = {
        {"two objects moved in one frame", [](Scene&) {},
         [](Scene& s) {
             s.a->setPosition(120, 40);
             s.b->setPosition(200, 120);
         }},
        {"one moved twice and another faded", [](Scene&) {},
         [](Scene& s) {
             s.a->setX(150);
             // The place between the two moves, (150, 20), is not drawn at any time; the place
             // from the last frame and the final one both have to be marked.
             s.a->setY(90);
             s.b->setAlpha(0.2);
         }},
        {"a part of a sliced holder changes", sliced,
         [](Scene& s) {
             // The same rectangle in another colour: the bounds stay equal, so the mark can't come
             // from comparing them.
             s.a->graphics().clear();
             s.a->graphics().beginFill(0xCC0000);
             s.a->graphics().drawRect(0, 0, 10, 10);
         }},
        {"the container of a mask moves",
         [](Scene& s) {
             auto place = std::make_shared<Sprite>();
             auto mask = box(0, 10, 10, 40, 40);
             place->addChild(mask);
             // Becomes child 2 of the stage, which the change then moves by 25. The mask goes from
             // 10..50 to 35..75 on that axis, so the part of a that shows goes from 20..50 to
             // 35..70.
             s.stage.addChild(place);
             s.a->setMask(mask);
         },
         [](Scene& s) { s.stage.getChildAt(2)->setX(25); }},
        {"a part of a mask moves",
         [](Scene& s) {
             // Neither this holder nor its part is on the stage, so the change has to find its way
             // to the masked object through the mask.
             auto mask = std::make_shared<Sprite>();
             mask->addChild(box(0, 10, 10, 40, 40));
             s.a->setMask(mask);
         },
         [](Scene& s) { s.a->mask()->asContainer()->getChildAt(0)->setX(30); }},
        {"a part moved, then its container taken off",
         [](Scene& s) { s.a->setPosition(150, 120); },
         [](Scene& s) { s.stage.removeChild(s.holder.get()); }},
        {"a part moved, then its container hidden",
         [](Scene& s) { s.a->setPosition(150, 120); },
         [](Scene& s) { s.holder->setVisible(false); }},
    };
    const QRectF target(0, 0, 400, 300);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scene s;
        QImage shown(400, 300, QImage::Format_ARGB32_Premultiplied);
        shown.fill(Qt::black);
        {
            QPainter p(&shown);
            s.stage.render(p, target);
        }
        s.stage.takeRepaintArea();
        // The set-up is checked as a frame of its own. Its marks are taken before the change runs,
        // so they can't cover for marks the change fails to make.
        for (const auto& step : {c.setUp, c.change}) {
            step(s);
            const QRegion region = s.stage.takeRepaintRegion(target);
            {
                QPainter p(&shown);
                s.stage.render(p, target, region);
            }
            // The target above has the stage's own size and origin, so this picture lines up with
            // the kept one pixel for pixel.
            EXPECT_LE(difference(shown, s.stage.renderToImage()), 2);
        }
    }
}

TEST(RepaintTest, TheWindowDrawsNothingWhileNothingChanges) {
    testing_support::ManualClock clock;
    Stage stage(400, 300);
    auto a = box(0x3366CC, 20, 20, 50, 50);
    stage.addChild(a);
    int frames = 0;
    // Keeps frame events in use while nothing moves, so the test can tell a view that skips
    // drawing from one that has stopped. The address of the counter serves as the key for removing
    // the listener.
    a->addEventListener(eventTypes::enterFrame, &frames, [&frames](Event&) { ++frames; });
    StageView view(stage);
    view.resize(400, 300);
    view.show();
    // Moves the clock on and then runs the queued events, so that frame events and painting due by
    // then take place.
    auto settle = [&] {
        clock.advance(20);
        QApplication::processEvents();
    };
    settle();
    // The second round lets the painting caused by showing the window finish before the count is
    // taken as the base.
    settle();
    const quint64 drawn = view.framesDrawn();
    EXPECT_GT(drawn, 0u);

    for (int i = 0; i < 30; ++i) settle();
    EXPECT_EQ(view.framesDrawn(), drawn) << "no change, no drawing";
    EXPECT_GE(frames, 30) << "frame events still run";

    a->setX(60);
    settle();
    EXPECT_EQ(view.framesDrawn(), drawn + 1);
    // Another round without a change shows that one move costs one drawing and leaves nothing
    // pending.
    settle();
    EXPECT_EQ(view.framesDrawn(), drawn + 1);
    // The counter is destroyed before the box, having been declared later, so the listener that
    // refers to it is taken off first.
    a->removeEventListeners(&frames);
}

TEST(RepaintTest, AScaledBitmapIsRenderedOnceForEachScale) {
    QImage picture(200, 100, QImage::Format_ARGB32_Premultiplied);
    picture.fill(0xFF3366CC);
    // QColor made from a QRgb ignores its alpha and is opaque, so 0xCC6633 needs no alpha here,
    // unlike the raw pixel value in fill() above.
    QPainter(&picture).fillRect(100, 0, 100, 100, QColor(0xCC6633));
    Stage stage(400, 300);
    auto bitmap = std::make_shared<Bitmap>(picture, true);
    bitmap->setScale(0.5);
    bitmap->setPosition(10, 10);
    stage.addChild(bitmap);

    const QImage first = stage.renderToImage();
    stage.renderToImage();
    stage.renderToImage();
    EXPECT_EQ(bitmap->scaledRenderings(), 1u) << "reused while the scale stays";
    // At half size the picture spans 10 to 110 across with the colours meeting at 60, so x = 30
    // and x = 90 test one half each.
    EXPECT_EQ(first.pixelColor(30, 30), QColor(0x3366CC));
    EXPECT_EQ(first.pixelColor(90, 30), QColor(0xCC6633));

    bitmap->setPosition(40, 10);  // moving keeps the rendering
    stage.renderToImage();
    EXPECT_EQ(bitmap->scaledRenderings(), 1u);

    const QImage larger = stage.renderToImage(QSize(600, 450));  // the window grew
    EXPECT_EQ(bitmap->scaledRenderings(), 2u);
    // At 1.5 times the stage's size the bitmap starts at 60 and is 150 wide, so the colours meet
    // at 135, between the two points tested.
    EXPECT_EQ(larger.pixelColor(75, 40), QColor(0x3366CC));
    EXPECT_EQ(larger.pixelColor(150, 40), QColor(0xCC6633));

    bitmap->setRotation(90);  // turned: rendered again
    stage.renderToImage();
    EXPECT_EQ(bitmap->scaledRenderings(), 3u);

    picture.fill(0xFF00AA00);
    bitmap->setBitmapData(picture);  // new pixels: rendered again
    // New pixels and the turn back come before a single drawing, so together they add one
    // rendering, not two.
    bitmap->setRotation(0);
    const QImage changed = stage.renderToImage();
    EXPECT_EQ(bitmap->scaledRenderings(), 4u);
    EXPECT_EQ(changed.pixelColor(60, 30), QColor(0x00AA00));

    bitmap->setScale(1);  // drawn at its own size: no rendering of its own
    stage.renderToImage();
    EXPECT_EQ(bitmap->scaledRenderings(), 4u);
}

// A screen cached as a bitmap (a holder over a backdrop and a button) fades and moves on its own
// bitmap; a change inside it builds the bitmap again, and the picture shows each step.
TEST(RepaintTest, ACachedScreenFadesOnItsBitmapAndIsBuiltAgainWhenItsInsideChanges) {
    Stage stage(400, 300);
    stage.setColor(0xFFFFFF);
    auto screen = std::make_shared<Sprite>();
    auto backdrop = box(0x3366CC, 0, 0, 200, 150);
    auto button = box(0xCC6633, 20, 20, 40, 40);
    screen->addChild(backdrop);
    screen->addChild(button);
    screen->setCacheAsBitmap(true);
    stage.addChild(screen);
    // The bitmap in use; a new one is a new build.
    const auto layer = [&] { return screen->layerCache().effects.image.cacheKey(); };
    // Each call draws the stage, which also brings the screen's layer up to date. The checks below
    // depend on this: they read the pixel first and the layer after it.
    const auto red = [&](QPointF at) { return qRed(stage.renderToImage().pixel(at.toPoint())); };

    stage.renderToImage();
    const qint64 built = layer();
    // A null image has the key 0, so this makes sure there is a bitmap at all before its key is
    // compared.
    ASSERT_NE(built, 0);
    // The screen's own fade: thirty frames, each drawn, one bitmap.
    int last = 0x33;
    for (int frame = 1; frame <= 30; ++frame) {
        // Opacity falls from 0.97 to 0.1. The backdrop's red of 51 over white then ends near 255 -
        // 0.1 * 204 = 235, above the 0xCC checked after the loop.
        screen->setAlpha(1.0 - frame / 30.0 * 0.9);
        const int shown = red({100, 100});  // the backdrop over white: red rises as it fades
        EXPECT_GE(shown, last) << "frame " << frame;
        last = shown;
    }
    EXPECT_GT(last, 0xCC) << "the fade shows";
    EXPECT_EQ(layer(), built) << "kept while only the screen's opacity changed";
    screen->setPosition(50, 40);
    stage.renderToImage();
    EXPECT_EQ(layer(), built) << "kept while the screen moves";
    screen->setAlpha(1);

    // Its inside changes: the bitmap follows, once per change.
    struct Change {
        const char* what;
        std::function<void()> apply;
        QPointF at;  // a stage point the change shows at
        int red;     // its red there afterwards
    };
    // The screen still stands at (50, 40), so the button covers 70 to 110 by 60 to 100, with (90,
    // 80) at its centre; moved to 120, its centre is (190, 80). The changes build on one another
    // and must stay in this order.
    const std::vector<Change> changes = {
        {"the button fades out", [&] { button->setAlpha(0); }, {90, 80}, 0x33},
        {"the button comes back", [&] { button->setAlpha(1); }, {90, 80}, 0xCC},
        {"the button moves", [&] { button->setX(120); }, {190, 80}, 0xCC},
        {"the backdrop is drawn again", [&] {
             backdrop->graphics().clear();
             backdrop->graphics().beginFill(0x00AA00);
             backdrop->graphics().drawRect(0, 0, 200, 150);
             backdrop->graphics().endFill();
         }, {60, 160}, 0x00},
    };
    for (const Change& change : changes) {
        const qint64 before = layer();
        change.apply();
        EXPECT_EQ(red(change.at), change.red) << change.what;
        EXPECT_NE(layer(), before) << change.what;
        const qint64 after = layer();
        // Draws again with nothing changed; the same key afterwards shows that the layer was
        // reused.
        stage.renderToImage();
        EXPECT_EQ(layer(), after) << change.what << ": built once";
    }
}

// A clock ticking inside a screen cached as a bitmap: each small change draws only its part of the
// screen's bitmap again, the bitmap is not built again whole for it, and the window shows what a
// whole drawing would; a change over most of the screen builds the bitmap again. At the stage's
// size and scaled into a window, the screen on a fraction of a pixel.
TEST(RepaintTest, ASmallChangeInsideACachedScreenDrawsOnlyItsPartOfTheBitmapAgain) {
    struct Change {
        const char* what;
        std::function<void(Sprite& backdrop, Sprite& bar, TextField& label)> apply;
        bool rebuilt;
    };
    // These run in order on one screen. The first narrows the bar from 120 to 119.6, less than a
    // pixel at either scale, and the last covers the screen's full 300 x 200, where building the
    // bitmap anew is expected.
    const std::vector<Change> changes = {
        {"the bar shrinks", [](Sprite&, Sprite& bar, TextField&) { bar.setWidth(bar.width() - 0.4); }, false},
        {"the label counts", [](Sprite&, Sprite&, TextField& label) { label.setText(QStringLiteral("12.34")); },
         false},
        {"the bar fades", [](Sprite&, Sprite& bar, TextField&) { bar.setAlpha(0.5); }, false},
        {"the backdrop is drawn again",
         [](Sprite& backdrop, Sprite&, TextField&) {
             backdrop.graphics().clear();
             backdrop.graphics().beginFill(0x00AA00);
             backdrop.graphics().drawRect(0, 0, 300, 200);
             backdrop.graphics().endFill();
         },
         true},
    };
    const QRectF targets[] = {{0, 0, 400, 300}, {13, 7, 600, 450}};
    for (const QRectF& target : targets) {
        // A new stage for each target, so the changes start from the same bar and label both
        // times.
        Stage stage(400, 300);
        stage.setColor(0xFFFFFF);
        auto screen = std::make_shared<Sprite>();
        auto backdrop = box(0x3366CC, 0, 0, 300, 200);
        auto bar = box(0xCC6633, 20, 150, 120, 10);
        auto label = std::make_shared<TextField>();
        label->setText(QStringLiteral("12.35"));
        label->setPosition(150, 146);
        screen->addChild(backdrop);
        screen->addChild(bar);
        screen->addChild(label);
        screen->setCacheAsBitmap(true);
        // Scaled by 1.5 and shifted, the corner lands at (28.6, 17.05), so it lies between pixels
        // in the larger target too.
        screen->setPosition(10.4, 6.7);
        stage.addChild(screen);
        // Whether the bitmap was built whole for the screen as it stands.
        const auto builtWhole = [&] { return screen->layerCache().effects.revision == screen->revision(); };
        const QSize size(static_cast<int>(target.right()) + 10, static_cast<int>(target.bottom()) + 10);
        QImage shown(size, QImage::Format_ARGB32_Premultiplied);
        shown.fill(Qt::black);
        {
            QPainter p(&shown);
            stage.render(p, target);
        }
        stage.takeRepaintArea();
        for (const Change& change : changes) {
            SCOPED_TRACE(testing::Message() << change.what << ", target " << target.width());
            change.apply(*backdrop, *bar, *label);
            const QRegion region = stage.takeRepaintRegion(target);
            ASSERT_FALSE(region.isEmpty());
            {
                QPainter p(&shown);
                // A translucent edge drawn over its own old pixels would grow stronger, so the
                // region is first cleared to the black that the whole picture starts from.
                for (const QRect& r : region) p.fillRect(r, Qt::black);
                stage.render(p, target, region);
            }
            // Asked before the whole picture is drawn, since that drawing goes through the same
            // layer and could change the answer.
            EXPECT_EQ(builtWhole(), change.rebuilt);
            QImage whole(size, QImage::Format_ARGB32_Premultiplied);
            whole.fill(Qt::black);
            {
                QPainter p(&whole);
                stage.render(p, target);
            }
            EXPECT_LE(difference(shown, whole), 4);
        }
    }
}

}  // namespace
}  // namespace platform
