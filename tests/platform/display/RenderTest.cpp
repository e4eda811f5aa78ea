/*
 * Renders small scenes to an image and checks chosen pixels against the expected colours. Most
 * tests build objects on a white stage, call renderToImage and probe points on both sides of an
 * expected edge, so that both missing and misplaced drawing fail. Colours are compared with a
 * tolerance, and text is judged by counting dark pixels, since exact glyph shapes depend on the
 * font. The final test renders one composed scene where transforms, masks, filters and text appear
 * together.
 */
#include <gtest/gtest.h>

#include <QFontMetricsF>
#include <QImage>
#include <QTemporaryDir>

#include <cmath>

#include "DemoScene.h"
#include "platform/Trace.h"
#include "platform/display/ArtLibrary.h"
#include "platform/display/Bitmap.h"
#include "platform/display/Fonts.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Renderer.h"
#include "platform/display/Shape.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"

namespace platform {
namespace {

// The fill is drawn at the shape's own origin and then positioned, so scaling or slicing the shape
// works from its top left corner.
std::shared_ptr<Shape> rect(QRgb colour, double x, double y, double w, double h) {
    auto s = std::make_shared<Shape>();
    s->graphics().beginFill(colour);
    s->graphics().drawRect(0, 0, w, h);
    s->setPosition(x, y);
    return s;
}

// Whether the pixel is within a few steps of the colour.
::testing::AssertionResult isColour(const QImage& image, int x, int y, QRgb expected, int tolerance = 12) {
    const QColor c = image.pixelColor(x, y);
    // fromRgb ignores the alpha bits, so plain 0xRRGGBB literals can be passed; only red, green
    // and blue are compared.
    const QColor e = QColor::fromRgb(expected);
    if (std::abs(c.red() - e.red()) <= tolerance && std::abs(c.green() - e.green()) <= tolerance &&
        std::abs(c.blue() - e.blue()) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "pixel (" << x << ", " << y << ") is " << c.name().toStdString()
                                         << ", expected " << e.name().toStdString();
}

// Pixels in the rectangle that differ clearly from white.
int inkIn(const QImage& image, const QRect& r) {
    // The bounds are inclusive because QRect's right() and bottom() name the last pixel inside.
    // The rectangle has to lie within the image. Faint antialiased pixels with a grey level of 160
    // or more are not counted.
    int n = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (qGray(image.pixel(x, y)) < 160) ++n;
    return n;
}

class RenderTest : public ::testing::Test {
protected:
    // White gives the colour checks a known background and keeps it from counting as ink.
    RenderTest() { stage.setColor(0xFFFFFF); }
    Stage stage{400, 300};
};

TEST_F(RenderTest, NestedRotationAndScaleAtTwiceTheStageSize) {
    auto outer = std::make_shared<Sprite>();
    outer->setPosition(50, 50);
    outer->setScale(2);
    auto inner = std::make_shared<Sprite>();
    inner->setRotation(90);
    inner->addChild(rect(0xFF0000, 0, 0, 20, 10));  // turned: x -10..0, y 0..20 in outer space
    outer->addChild(inner);
    stage.addChild(outer);

    // The image is twice the stage in both directions, so image coordinates are stage coordinates
    // times 2. The turned box covers stage x 30 to 50 and y 50 to 90, which is 60 to 100 and 100
    // to 180 in the image.
    const QImage image = stage.renderToImage(QSize(800, 600));

    EXPECT_TRUE(isColour(image, 80, 140, 0xFF0000));   // stage (40, 70)
    EXPECT_TRUE(isColour(image, 120, 140, 0xFFFFFF));  // stage (60, 70): right of it
    EXPECT_TRUE(isColour(image, 80, 190, 0xFFFFFF));   // stage (40, 95): below it
}

TEST_F(RenderTest, TextsInThreeLanguagesDrawInsideTheirBoxes) {
    struct Line {
        const char* language;
        QString text;
    };
    const Line lines[] = {{"ka_GE", QStringLiteral("გამარჯობა")},
                          {"ru_RU", QStringLiteral("Привет")},
                          {"en_US", QStringLiteral("Hello")}};
    std::vector<std::shared_ptr<TextField>> fields;
    double y = 10;
    for (const Line& l : lines) {
        auto field = std::make_shared<TextField>();
        TextFormat format;
        format.font = Fonts::familyForLanguage(l.language);
        format.size = 30;
        format.color = 0x000000;
        field->setDefaultTextFormat(format);
        field->setAutoSize(TextField::AutoSize::Left);
        field->setText(l.text);
        field->setPosition(10, y);
        y += 60;
        stage.addChild(field);
        fields.push_back(field);
        // Asks the same font the field draws with whether it has the letters. The ink count alone
        // could not tell, since a substitute box for a missing glyph is ink too. These scripts use
        // one QChar per letter, so going through the QChars is enough.
        const QFont font = Fonts::font(format);
        for (QChar c : l.text) EXPECT_TRUE(QFontMetricsF(font).inFont(c)) << l.language << " lacks a glyph";
    }

    const QImage image = stage.renderToImage();

    for (const auto& field : fields) {
        // The size is read from the field after auto-sizing, so the box follows the measured text
        // rather than a fixed guess.
        const QRect box = QRectF(field->x(), field->y(), field->width(), field->height()).toRect();
        SCOPED_TRACE(field->text().toStdString());
        EXPECT_GT(field->textWidth(), 40);
        EXPECT_GT(inkIn(image, box), 80);
        // A strip 30 pixels wide, starting just past the box, has to stay empty; ink there would
        // mean that the text is wider than the field measured.
        EXPECT_EQ(inkIn(image, QRect(box.right() + 5, box.top(), 30, box.height())), 0);
    }
}

TEST_F(RenderTest, AlignmentPlacesTheTextInsideItsBox) {
    // Gaps between the ink of "Hi" (about 30 px wide) and the sides of its 300-wide box.
    struct Case {
        const char* name;
        TextAlign align;
        int minLeftGap, maxLeftGap, minRightGap, maxRightGap;
    };
    // Ink about 30 wide, centred in 300, leaves (300 - 30) / 2 = 135 on both sides, inside 125 to
    // 147. The ranges leave room for side bearings and differences between fonts.
    const Case cases[] = {{"left", TextAlign::Left, 0, 10, 240, 300},
                          {"centre", TextAlign::Center, 125, 147, 125, 147},
                          {"right", TextAlign::Right, 240, 300, 0, 10}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Stage local{400, 100};
        local.setColor(0xFFFFFF);
        auto field = std::make_shared<TextField>();
        TextFormat format;
        format.size = 30;
        format.color = 0x000000;
        format.align = c.align;
        field->setDefaultTextFormat(format);
        field->setWidth(300);
        field->setHeight(60);
        field->setText(QStringLiteral("Hi"));
        field->setPosition(50, 20);
        local.addChild(field);

        const QImage image = local.renderToImage();
        int first = -1;
        int last = -1;
        // Walks column by column from the left and stops at the first dark pixel of a column, so
        // first keeps the leftmost inked column and last ends on the rightmost one.
        for (int x = 0; x < image.width(); ++x)
            for (int y = 0; y < image.height(); ++y)
                if (qGray(image.pixel(x, y)) < 160) {
                    if (first < 0) first = x;
                    last = x;
                    break;
                }
        // Stops the test here, because with first still at -1 the gaps below would be meaningless
        // numbers.
        ASSERT_GE(first, 0) << "no ink";
        EXPECT_GE(first - 50, c.minLeftGap);
        EXPECT_LE(first - 50, c.maxLeftGap);
        // The box ends at 50 + 300 = 350.
        EXPECT_GE(350 - last, c.minRightGap);
        EXPECT_LE(350 - last, c.maxRightGap);
    }
}

TEST_F(RenderTest, NineSlicePanelKeepsItsCorners) {
    // genericPanel: 300 x 200, a 40-unit dark frame around a light middle.
    auto sliced = art().create(QStringLiteral("genericPanel"));
    // The grid leaves a border of 40 on all four sides of the 300 x 200 art, the width of its
    // frame. At 600 x 100 the border stays 40 and the middle becomes 520 x 20.
    sliced->setScale9Grid(QRectF(40, 40, 220, 120));
    sliced->setWidth(600);
    sliced->setHeight(100);
    auto plain = art().create(QStringLiteral("genericPanel"));
    // Reaches the same 600 x 100 by plain scaling, which halves the top band to 20. Row 30 is
    // therefore frame in the sliced panel and middle in this one.
    plain->setScaleX(2);
    plain->setScaleY(0.5);
    plain->setY(150);
    Stage wide(700, 300);
    wide.setColor(0xFFFFFF);
    wide.addChild(sliced);
    wide.addChild(plain);

    const QImage image = wide.renderToImage();

    EXPECT_TRUE(isColour(image, 300, 30, 0x1E3A8A));        // top band stays 40 high
    EXPECT_TRUE(isColour(image, 300, 50, 0xDBEAFE));        // middle
    EXPECT_TRUE(isColour(image, 20, 50, 0x1E3A8A));         // left band stays 40 wide
    EXPECT_TRUE(isColour(image, 590, 50, 0x1E3A8A));        // right band at the new right edge
    EXPECT_TRUE(isColour(image, 300, 150 + 30, 0xDBEAFE));  // plain scaling squeezes the band
    EXPECT_TRUE(isColour(image, 660, 50, 0xFFFFFF));
}

TEST_F(RenderTest, NineSliceSeamsAtFractionalEdgesLeaveNoLine) {
    // Slices meeting between device pixels must not let the background show through their seams,
    // also on a screen turned by quarter turns (the lobbies' portrait screens) or mirrored.
    struct Case {
        double rotation;
        double scaleX;
    };
    const Case cases[] = {{0, 1}, {-90, 1}, {90, 1}, {180, 1}, {0, -1}};
    for (const Case& c : cases) {
        auto sliced = art().create(QStringLiteral("genericPanel"));
        sliced->setScale9Grid(QRectF(40, 40, 220, 120));
        // Fractional position and size put the slice edges between device pixels, which is where
        // seams could show.
        sliced->setPosition(10.3, 10.6);
        sliced->setWidth(333.7);
        sliced->setHeight(151.3);
        // The turn and the mirroring sit on a parent, so the panel's own width and height are set
        // along its unturned axes.
        auto turned = std::make_shared<Sprite>();
        turned->addChild(sliced);
        turned->setRotation(c.rotation);
        turned->setScaleX(c.scaleX);
        Stage wide(420, 420);
        wide.setColor(0xFFFFFF);
        wide.addChild(turned);
        // Put the panel inside the stage whatever the turn.
        const QRectF placed = sliced->getBounds(&wide);
        turned->setPosition(20.4 - placed.left(), 20.7 - placed.top());
        // Read again after the move and rounded outwards to whole pixels, so the outermost rows
        // may be only partly covered; the loops below stay 4 pixels away from them.
        const QRect r = sliced->getBounds(&wide).toAlignedRect();

        const QImage image = wide.renderToImage();

        // Every pixel of the 40-unit frame, away from its outer and inner edges, is the frame's.
        int light = 0;
        QString first;
        for (int y = r.top() + 4; y <= r.bottom() - 4; ++y) {
            for (int x = r.left() + 4; x <= r.right() - 4; ++x) {
                // Distances to the nearest vertical and horizontal edge; the smaller one is the
                // depth into the frame. Near a corner, ex = ey = 10 lies about 42 from the arc's
                // centre and is skipped, while ex = ey = 20 lies about 28 from it and is checked.
                const int ex = std::min(x - r.left(), r.right() - x);
                const int ey = std::min(y - r.top(), r.bottom() - y);
                // Off the inner edge and outside the art's rounded corners (radius 40).
                if (std::min(ex, ey) > 34 || (ex < 40 && ey < 40 && std::hypot(40 - ex, 40 - ey) > 36)) continue;
                // The frame's colour 0x1E3A8A has a grey level of 60 and the middle about 231, so
                // a value above 90 means that something lighter shows through.
                if (qGray(image.pixel(x, y)) > 90) {
                    // Keeps the position of the first light pixel for the message and goes on
                    // counting the rest.
                    if (light++ == 0) first = QStringLiteral("%1,%2").arg(x).arg(y);
                }
            }
        }
        EXPECT_EQ(light, 0) << "rotation " << c.rotation << " scaleX " << c.scaleX << ": first light pixel at "
                            << first.toStdString();
    }
}

TEST_F(RenderTest, MaskClipsToItsShape) {
    auto square = rect(0x00AA00, 100, 100, 100, 100);
    auto mask = std::make_shared<Shape>();
    mask->graphics().beginFill(0x000000);
    mask->graphics().drawCircle(150, 150, 30);
    stage.addChild(square);
    stage.addChild(mask);
    square->setMask(mask);

    const QImage image = stage.renderToImage();

    // The mask's fill is black and it was added above the square, yet the square's green shows
    // here: a mask gives its shape and is not drawn itself.
    EXPECT_TRUE(isColour(image, 150, 150, 0x00AA00));
    EXPECT_TRUE(isColour(image, 105, 105, 0xFFFFFF));  // cut away
    // This point is 35 below the centre, outside the radius of 30 but still inside the square, so
    // white means that it was clipped.
    EXPECT_TRUE(isColour(image, 150, 185, 0xFFFFFF));  // below the circle
}

TEST_F(RenderTest, ArtMaskClipsThroughItsPixels) {
    auto square = rect(0x00AA00, 0, 0, 200, 200);
    auto mask = art().create(QStringLiteral("genericButton"));  // 240 x 80 rounded face
    // The mask covers x 0 to 240 and y 100 to 180, so the upper half of the square has to vanish.
    mask->setPosition(0, 100);
    stage.addChild(square);
    stage.addChild(mask);
    square->setMask(mask);

    const QImage image = stage.renderToImage();

    EXPECT_TRUE(isColour(image, 100, 140, 0x00AA00));
    EXPECT_TRUE(isColour(image, 100, 50, 0xFFFFFF));
    // This point lies within the mask's rectangle, so clipping by bounds alone would leave it
    // green.
    EXPECT_TRUE(isColour(image, 1, 101, 0xFFFFFF));  // the rounded corner
}

TEST_F(RenderTest, GlowDrawsAroundTheObject) {
    auto square = rect(0x0000FF, 100, 100, 50, 50);
    GlowFilter glow;
    glow.color = 0xFF0000;
    glow.blurX = glow.blurY = 12;
    glow.strength = 3;
    square->setFilters({glow});
    stage.addChild(square);

    const QImage image = stage.renderToImage();

    EXPECT_TRUE(isColour(image, 125, 125, 0x0000FF));
    // Three pixels left of the square. White has full red as well, so the low green is what shows
    // the glow; the point 20 pixels away has to be white again.
    const QColor halo = image.pixelColor(97, 125);
    EXPECT_GT(halo.red(), 200);
    EXPECT_LT(halo.green(), 120);
    EXPECT_TRUE(isColour(image, 80, 125, 0xFFFFFF));
}

TEST_F(RenderTest, BlurSpreadsTheEdgesAndKeepsTheMiddle) {
    auto square = rect(0x000000, 100, 100, 50, 50);
    BlurFilter blur;
    blur.blurX = blur.blurY = 10;
    square->setFilters({blur});
    stage.addChild(square);

    const QImage image = stage.renderToImage();

    // The middle is 25 pixels from the edges, beyond the reach of a blur of 10, so the tolerance
    // can be tight.
    EXPECT_TRUE(isColour(image, 125, 125, 0x000000, 4));
    const int justOutside = qGray(image.pixel(97, 125));
    const int justInside = qGray(image.pixel(102, 125));
    // The edge is a ramp: the pixel 3 outside has darkened from white but is not black, and the
    // one 2 inside has to be darker than it.
    EXPECT_GT(justOutside, 40);
    EXPECT_LT(justOutside, 230);
    EXPECT_LT(justInside, 220);
    EXPECT_LT(justInside, justOutside);
    EXPECT_TRUE(isColour(image, 80, 125, 0xFFFFFF, 2));
}

TEST_F(RenderTest, ColorMatrixMixesTheChannels) {
    auto square = rect(0xFF0000, 100, 100, 50, 50);
    ColorMatrixFilter swapRedAndGreen;
    // Four rows for red, green, blue and alpha output, with five columns: the weights of the four
    // input channels and an offset. The first row takes green and the second takes red, so pure
    // red turns into pure green.
    swapRedAndGreen.matrix = {0, 1, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0};
    ColorMatrixFilter halfBlueOffset;
    // Identity except for the last column of the blue row, which adds 128. After the swap, (0,
    // 255, 0) becomes (0, 255, 128), or 0x00FF80.
    halfBlueOffset.matrix = {1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 128, 0, 0, 0, 1, 0};
    square->setFilters({swapRedAndGreen, halfBlueOffset});
    stage.addChild(square);

    const QImage image = stage.renderToImage();

    EXPECT_TRUE(isColour(image, 125, 125, 0x00FF80, 3));
    EXPECT_TRUE(isColour(image, 90, 125, 0xFFFFFF, 2));  // outside the object nothing changes
}

TEST_F(RenderTest, DropShadowFallsDownAndRight) {
    auto square = rect(0x0000FF, 100, 100, 50, 50);
    DropShadowFilter shadow;
    // The angle is left at its default, so the test also pins the direction. Split evenly over
    // both axes, 8 units are about 5.7, which puts the shadow's corner near 155.7 and the probe at
    // 153 inside it.
    shadow.distance = 8;
    // Without blur the shadow has a hard edge, so one pixel outside the square is enough to find
    // it.
    shadow.blurX = shadow.blurY = 0;
    square->setFilters({shadow});
    stage.addChild(square);

    const QImage image = stage.renderToImage();

    EXPECT_TRUE(isColour(image, 153, 153, 0x000000, 40));
    EXPECT_TRUE(isColour(image, 97, 97, 0xFFFFFF));
}

TEST_F(RenderTest, TintAndAlpha) {
    auto tinted = rect(0xFF0000, 0, 0, 50, 50);
    // The tint replaces the colour instead of mixing with it: no red is left in the result.
    tinted->setColorTransform(ColorTransform::tint(0x00FF00));
    auto faded = rect(0x000000, 100, 0, 50, 50);
    faded->setAlpha(0.5);
    stage.addChild(tinted);
    stage.addChild(faded);

    const QImage image = stage.renderToImage();

    EXPECT_TRUE(isColour(image, 25, 25, 0x00FF00));
    // Half of black over white is 127.5, so 0x80 with a small tolerance.
    EXPECT_TRUE(isColour(image, 125, 25, 0x808080, 4));
}

TEST_F(RenderTest, BitmapsDrawAtTheirPixelSize) {
    QImage picture(20, 10, QImage::Format_ARGB32);
    picture.fill(QColor(0x12, 0x34, 0x56));
    auto bitmap = std::make_shared<Bitmap>(picture, true);
    bitmap->setPosition(30, 40);
    stage.addChild(bitmap);
    const QImage image = stage.renderToImage();
    // At (30, 40) a 20 x 10 picture ends on pixel (49, 49), so this is its last one; any scaling
    // or offset would move the edge.
    EXPECT_TRUE(isColour(image, 49, 49, 0x123456, 2));
    EXPECT_TRUE(isColour(image, 51, 45, 0xFFFFFF, 2));
}

TEST_F(RenderTest, ASubtreeLeavingTheStageLetsGoOfItsLayersAndDrawsTheSameOnItsReturn) {
    // A module's views stay alive off the stage for a later return; their pictures need not.
    auto module = std::make_shared<Sprite>();
    auto cached = std::make_shared<Sprite>();
    cached->setCacheAsBitmap(true);
    cached->addChild(rect(0xFF0000, 10, 10, 60, 40));
    auto panel = rect(0x0000FF, 100, 10, 60, 40);
    panel->setScale9Grid(QRectF(10, 10, 40, 20));
    // The grid together with a scale other than 1 gives this shape a nine-slice layer to cache,
    // while its sibling gets an effects layer from cacheAsBitmap.
    panel->setScaleX(2);
    module->addChild(cached);
    module->addChild(panel);
    stage.addChild(module);
    const QImage before = stage.renderToImage();
    // The caches must be filled by the render first, or the checks for null images after the
    // removal would pass without proving anything.
    ASSERT_FALSE(cached->layerCache().effects.image.isNull());
    ASSERT_FALSE(panel->layerCache().nineSlice.image.isNull());

    // Only the parent is removed, so the release has to reach the layers of its descendants. The
    // local pointers keep the whole subtree alive meanwhile.
    stage.removeChild(module.get());
    EXPECT_TRUE(cached->layerCache().effects.image.isNull());
    EXPECT_TRUE(panel->layerCache().nineSlice.image.isNull());

    stage.addChild(module);
    // QImage compares the pixels themselves, with no tolerance: rebuilt layers have to give
    // exactly the earlier picture.
    EXPECT_EQ(stage.renderToImage(), before);
}

TEST_F(RenderTest, SavesThePictureAsPngAtTheAskedSize) {
    stage.addChild(rect(0xFF0000, 100, 100, 50, 50));
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("stage.png"));
    ASSERT_TRUE(stage.savePng(path, QSize(800, 600)));
    const QImage saved(path, "PNG");
    // Checked before the pixels are sampled. At twice the stage size the square covers 200 to 300,
    // with (250, 250) inside and (190, 190) just outside.
    ASSERT_EQ(saved.size(), QSize(800, 600));
    EXPECT_TRUE(isColour(saved, 250, 250, 0xFF0000, 2));
    EXPECT_TRUE(isColour(saved, 190, 190, 0xFFFFFF, 2));

    // Capturing starts after the successful save, so the trace found has to come from the failed
    // one. The missing folder is not created; the call returns false.
    TraceCapture traces;
    EXPECT_FALSE(stage.savePng(dir.filePath(QStringLiteral("no/such/folder/stage.png"))));
    EXPECT_TRUE(traces.contains(QStringLiteral("could not write the stage image")));
}

TEST_F(RenderTest, MissingSymbolShowsAPlaceholderAndIsTracedOnce) {
    // A name of its own each run: the library reports a name once per process.
    static int run = 0;
    const QString name = QStringLiteral("noSuchSymbol%1").arg(++run);
    TraceCapture traces;
    auto missing = art().create(name);
    // The second request for the same name must not add another trace; its result is dropped.
    art().create(name);
    missing->setPosition(200, 100);
    stage.addChild(missing);

    const QImage image = stage.renderToImage();

    EXPECT_TRUE(isColour(image, 250, 110, 0xFF00FF));
    EXPECT_TRUE(isColour(image, 250, 150, 0x000000, 60));  // the cross
    // The quotes are part of the search, so a name such as noSuchSymbol1 does not also match
    // noSuchSymbol10.
    EXPECT_EQ(traces.lines().filter(QStringLiteral("\"%1\"").arg(name)).size(), 1);
    EXPECT_DOUBLE_EQ(missing->width(), 103);  // 100 and the cross's line caps
}

TEST(ComposedSceneTest, EveryPartShowsWhereItIsPlaced) {
    Stage stage(960, 540);
    // The scene stays in scope to the end, because its text fields are read again after the
    // render.
    testing_support::DemoScene scene(stage);

    const QImage image = stage.renderToImage();
    // Setting this variable to a file path saves the rendered scene there, which helps to look
    // into a failing probe.
    if (qEnvironmentVariableIsSet("DISPLAY_TEST_DUMP")) image.save(qEnvironmentVariable("DISPLAY_TEST_DUMP"));

    struct Probe {
        const char* what;
        int x, y;
        QRgb colour;
    };
    const Probe probes[] = {
        {"panel's top band keeps 40 units", 240, 50, 0x1E3A8A},
        {"panel's middle", 240, 150, 0xDBEAFE},
        {"panel's right band at the new edge", 440, 150, 0x1E3A8A},
        {"outside the panel", 470, 150, testing_support::DemoScene::backgroundColour},
        // outer: turned 90 and doubled; inner turns back, so the box stands upright, twice as large.
        {"nested box", 740, 160, 0xE02020},
        {"right of the nested box", 790, 160, testing_support::DemoScene::backgroundColour},
        {"nested button face below the box", 710, 210, 0xF59E0B},
        {"masked square inside the disc", 640, 380, 0xF08020},
        {"masked square cut at its corner", 565, 305, testing_support::DemoScene::backgroundColour},
        {"glowing square", 150, 410, 0x2040E0},
        {"clip on its third frame", 360, 420, 0x00FF00},
    };
    // Uses EXPECT, so one misplaced part does not hide the others; the probe's text names the part
    // that failed.
    for (const Probe& p : probes) EXPECT_TRUE(isColour(image, p.x, p.y, p.colour)) << p.what;
    const QColor halo = image.pixelColor(116, 410);
    EXPECT_GT(halo.red(), 180) << "glow beside the square";
    for (const auto* field : {scene.georgian.get(), scene.russian.get(), scene.english.get()}) {
        const QRect box = QRectF(field->x(), field->y(), field->width(), field->height()).toRect();
        int ink = 0;
        // Counts ink by the blue channel rather than by grey level as inkIn does. The loops take
        // in the box's last row and column, so the boxes have to lie within the image.
        for (int y = box.top(); y <= box.bottom(); ++y)
            for (int x = box.left(); x <= box.right(); ++x)
                if (qBlue(image.pixel(x, y)) < 120) ++ink;
        EXPECT_GT(ink, 100) << field->text().toStdString();
    }
}

}  // namespace
}  // namespace platform
