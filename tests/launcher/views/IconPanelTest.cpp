/*
 * Drives the icon panel inside the shared, fully started launcher and checks its layout, drawing,
 * dragging, tapping and repainting. Tests lay the view out with showAt(), send pointer events to
 * the stage and advance the manual clock to play the glide. shownPosition() tells where a drag is
 * heading, and the icon container's y tells where the icons are now. Because one launcher serves
 * all these tests, SetUp resets it, and tests that change the layout end with showAt(1920, 1080).
 */
#include <gtest/gtest.h>

#include <cmath>

#include "SandboxLauncher.h"
#include "launcher/loader/app_objects/AppObject.h"
#include "launcher/views/AppViewer.h"
#include "launcher/views/AppsLobbyView.h"
#include "launcher/views/LauncherArt.h"
#include "launcher/views/LobbyLangBar.h"
#include "launcher/views/Preloader.h"
#include "platform/Trace.h"
#include "platform/display/EventTypes.h"

using launcher_views_test::near;
using launcher_views_test::SandboxLauncher;

namespace {

class IconPanelTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A failed start leaves parts of the launcher unbuilt, so this must stop the test before
        // reset() touches the view.
        ASSERT_TRUE(run.started) << run.failure.toStdString();
        run.reset();
    }
    launcher::AppsLobbyView& panel() const { return run.view().iconPanel(); }
    double headerHeight() const {
        // The header is measured on each call, after showAt(), because the expected panel position
        // depends on its height in the current layout.
        auto* mainView = dynamic_cast<platform::DisplayObjectContainer*>(
            run.view().frontPage().getChildByName(launcher::LauncherArt::mainView));
        return mainView->getChildByName(launcher::LauncherArt::header)->height();
    }
    // Screen x of a point pointerAlong units down the panel's own axis.
    double screenX(double pointerAlong) const { return panel().topOffset() + pointerAlong; }

    SandboxLauncher& run = SandboxLauncher::instance();
};

// Whether the icon is one colour around the point, so scaling and smoothing cannot change it.
bool flatAround(const QImage& icon, QPoint at) {
    // A 9 by 9 block is compared with its middle point at tolerance 6. Where the block leaves the
    // image, valid() fails it, so points at an icon's edge are not used.
    for (int dx = -4; dx <= 4; ++dx)
        for (int dy = -4; dy <= 4; ++dy) {
            const QPoint p = at + QPoint(dx, dy);
            if (!icon.valid(p) || !near(icon.pixelColor(p), icon.pixelColor(at), 6)) return false;
        }
    return true;
}

struct ScreenSize {
    const char* name;
    int width;
    int height;
};

// The panel is turned the same way in both, with its width along the screen's height; only the
// proportions change.
const ScreenSize sizes[] = {{"portrait 1080x1920", 1080, 1920}, {"landscape 1920x1080", 1920, 1080}};

}  // namespace

TEST_F(IconPanelTest, DownloadedIconsFillThePanelAsTheLayoutSays) {
    for (const ScreenSize& size : sizes) {
        SCOPED_TRACE(size.name);
        const QImage shot = run.showAt(size.width, size.height);
        const double W = size.width;
        const double H = size.height;
        const double header = headerHeight();
        ASSERT_GT(header, 0);

        // The panel: turned, at the header's end, its frame's origin at the screen's bottom.
        EXPECT_DOUBLE_EQ(panel().x(), header);
        EXPECT_DOUBLE_EQ(panel().y(), H);
        EXPECT_DOUBLE_EQ(panel().panelWidth(), H);
        // What the header and a footer band of a tenth of the height leave over: 1920 - header -
        // 108 in landscape, 1080 - header - 192 in portrait.
        EXPECT_DOUBLE_EQ(panel().panelHeight(), W - header - H / 10);
        const QRectF icons = panel().iconContainer().getBounds(run.stage.get());
        EXPECT_NEAR(icons.height(), H, 0.5) << "every icon is as tall as the screen";
        EXPECT_NEAR(icons.left(), header, 0.5);

        // Each icon shows the image the sandbox served, in entry order, left to right, clipped at
        // the panel's end.
        const auto entries = run.entries();
        ASSERT_EQ(entries.size(), 5u);
        auto& container = panel().iconContainer();
        ASSERT_EQ(container.numChildren(), 5);
        const double panelEnd = header + panel().panelHeight();
        const QRectF flagBar = run.view().flagBar().getBounds(run.stage.get());
        int compared = 0;
        int clipped = 0;
        for (int i = 0; i < 5; ++i) {
            // Decoded again from the entry, so the screen is compared with the served picture and
            // not with the bitmap the panel holds.
            const QImage icon = entries[i]->image().decodeImage();
            ASSERT_FALSE(icon.isNull()) << entries[i]->appName().toStdString();
            auto* holder = container.getChildAt(i);
            for (int px = 40; px < icon.width(); px += 110) {
                for (int py = 30; py < icon.height(); py += 80) {
                    const QPointF local(px, py);
                    const QPointF onScreen = holder->localToGlobal(local);
                    // Skips points within 2 pixels of the header or the screen's edge, points
                    // under the flag bar, and points on uneven colour. There, smoothing or
                    // something drawn on top would decide the pixel.
                    if (onScreen.y() < 2 || onScreen.y() > H - 2 || onScreen.x() < header + 2 ||
                        onScreen.x() > W - 2 || flagBar.contains(onScreen) ||
                        !flatAround(icon, local.toPoint()))
                        continue;
                    const QColor drawn = shot.pixelColor(onScreen.toPoint());
                    const QColor source = icon.pixelColor(local.toPoint());
                    // Points within 2 pixels of the panel's end fall in neither branch, since the
                    // cut itself may be blended.
                    if (onScreen.x() < panelEnd - 2) {
                        EXPECT_TRUE(near(drawn, source, 10))
                            << "icon " << i << " at " << onScreen.x() << "," << onScreen.y() << ": drawn "
                            << drawn.name().toStdString() << ", served " << source.name().toStdString();
                        ++compared;
                    } else if (onScreen.x() > panelEnd + 2 && source.alpha() == 255 &&
                               source.saturation() > 120) {
                        // Only opaque, strongly coloured source pixels get here: a pale or
                        // see-through one could match the background by chance and look like an
                        // icon that was not clipped.
                        EXPECT_FALSE(near(drawn, source, 4)) << "icon " << i << " shows past the panel's end";
                        ++clipped;
                    }
                }
            }
        }
        // So many points are skipped that the loop could pass without comparing anything; this
        // demands a fair number of real comparisons.
        EXPECT_GE(compared, 20);
        // In landscape the icons have to run past the panel's end, so the clipping must have been
        // seen at work; portrait makes no such demand.
        if (size.width > size.height) {
            EXPECT_GT(clipped, 0);
        }
    }
}

TEST_F(IconPanelTest, DragMovesTwiceThePointerTravelAndGlides) {
    run.showAt(1920, 1080);
    auto& icons = panel().iconContainer();
    const double y = 540;

    // The travel is 850 - 900 = -50, doubled to -100. shownPosition() has the target at once,
    // while icons.y() reaches it over the glide.
    run.stage->pointerDown({screenX(900), y});
    run.stage->pointerMove({screenX(850), y});
    EXPECT_EQ(panel().shownPosition(), -100);
    run.clock.advance(500);
    EXPECT_LT(icons.y(), 0) << "half way through the glide";
    EXPECT_GT(icons.y(), -100);
    // 500 + 600 = 1100 in all, enough for the glide to end while the pointer is still down.
    run.clock.advance(600);
    EXPECT_DOUBLE_EQ(icons.y(), -100);
    run.stage->pointerUp({screenX(850), y});

    // Without a pointer down, moves do nothing.
    run.stage->pointerMove({screenX(300), y});
    run.clock.advance(1100);
    EXPECT_DOUBLE_EQ(icons.y(), -100);
}

TEST_F(IconPanelTest, DragClampsToTheIconsAndComesBackOnlyInRange) {
    run.showAt(1920, 1080);
    auto& icons = panel().iconContainer();
    // The furthest the icons may go: their length less the panel's, as a negative y. The check
    // below also makes sure that -800, used later, is in range.
    const double lowest = -(icons.height() - panel().panelHeight());
    ASSERT_LT(lowest, -1000);
    // For example, -1500.6 becomes -1500, so less than one unit at the end stays out of reach.
    const int end = static_cast<int>(lowest);  // cut toward zero
    const double y = 540;

    run.stage->pointerDown({screenX(1500), y});
    // Positions count from the press at 1500, not from where the icons stopped: 100 - 1500 =
    // -1400, doubled. The pointer must therefore make up the whole overshoot before the icons move
    // again.
    run.stage->pointerMove({screenX(100), y});  // drag position -2800
    run.clock.advance(1100);
    EXPECT_DOUBLE_EQ(icons.y(), end);
    run.stage->pointerMove({screenX(600), y});  // -1800: still past the end
    run.clock.advance(1100);
    EXPECT_DOUBLE_EQ(icons.y(), end);
    run.stage->pointerMove({screenX(1100), y});  // -800: back in range
    run.clock.advance(1100);
    EXPECT_DOUBLE_EQ(icons.y(), -800);
    run.stage->pointerMove({screenX(1500), y});  // 0: the top
    run.stage->pointerMove({screenX(1600), y});  // +200: above the top
    run.clock.advance(1100);
    EXPECT_DOUBLE_EQ(icons.y(), 0);
    run.stage->pointerUp({screenX(1600), y});
}

TEST_F(IconPanelTest, IconsShorterThanThePanelStayAtTheTop) {
    run.showAt(1920, 1080);
    // With a panel longer than its icons, the lower limit computed as in the clamp test would be
    // above 0, so the icons must be held at 0 instead.
    panel().resize(0, -1, 100000);
    run.stage->pointerDown({screenX(900), 540});
    run.stage->pointerMove({screenX(500), 540});
    run.clock.advance(1100);
    EXPECT_DOUBLE_EQ(panel().iconContainer().y(), 0);
    run.stage->pointerUp({screenX(500), 540});
    // Puts the normal layout back on the shared launcher.
    run.showAt(1920, 1080);
}

TEST_F(IconPanelTest, LayoutBeforeTheFirstStageSizeChangesNothing) {
    run.showAt(1920, 1080);
    // The whole matrix is compared, which covers place, scale and turn at once; a size of zero
    // must not reach it as a scale.
    const QTransform before = panel().iconContainer().concatenatedMatrix();
    const double x = panel().x();
    run.view().resize(0, 0);
    EXPECT_EQ(panel().iconContainer().concatenatedMatrix(), before);
    EXPECT_DOUBLE_EQ(panel().x(), x);
}

TEST_F(IconPanelTest, TapOnAnEntryWithoutModuleLeavesTheIconPanel) {
    run.showAt(1920, 1080);
    // Set up before the press, so the tap's trace lines are captured.
    platform::TraceCapture trace;
    const QPointF firstIcon(screenX(300), 540);
    run.stage->pointerDown(firstIcon);
    run.stage->pointerUp(firstIcon);
    EXPECT_TRUE(panel().visible());
    EXPECT_FALSE(run.view().viewer().visible());
    EXPECT_TRUE(run.view().flagBar().visible());
    EXPECT_FALSE(trace.lines().isEmpty()) << "the missing module is traced";
}

TEST_F(IconPanelTest, ADragEndsAtAnyReleaseEvenAwayFromTheIcons) {
    struct Case {
        const char* name;
        QPointF release;
    };
    // One release lands on another part of the window, the other at negative coordinates off the
    // stage.
    const Case cases[] = {
        {"over the header", {5, 540}},
        {"outside the window", {-300, -200}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case has to start from position 0, or the second would add its -100 to that of the
        // first.
        run.reset();
        run.showAt(1920, 1080);
        auto& icons = panel().iconContainer();
        const double y = 540;
        run.stage->pointerMove({screenX(900), y});
        run.stage->pointerDown({screenX(900), y});
        run.stage->pointerMove({screenX(850), y});
        ASSERT_EQ(panel().shownPosition(), -100);
        // This move must not scroll the panel: read as a drag along the axis, it would change the
        // position, and the checks below still expect -100.
        run.stage->pointerMove(c.release);
        run.stage->pointerUp(c.release);
        run.clock.advance(1100);

        // Back over the icons with no button held: the panel stays where the drag left it.
        run.stage->pointerMove({screenX(800), y});
        run.stage->pointerMove({screenX(300), y});
        run.clock.advance(1100);
        EXPECT_EQ(panel().shownPosition(), -100);
        EXPECT_DOUBLE_EQ(icons.y(), -100);
    }
    run.showAt(1920, 1080);
}

TEST_F(IconPanelTest, OnlyAPressWithoutTravelIsATap) {
    struct Case {
        const char* name;
        double travel;  // screen pixels along the panel before the release
        bool tap;
    };
    // The icons move twice the travel, so 3 pixels shift them by 6 and still count as a tap, while
    // 40 shift them by 80 and do not.
    const Case cases[] = {
        {"still", 0, true},
        {"a wobble of the finger", 3, true},
        {"a short scroll released over the same icon", 40, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        run.reset();
        run.showAt(1920, 1080);
        int taps = 0;
        // The address of `taps` is the key by which the listener is removed below. The container
        // outlives the counter, so a listener left on it would write to a variable that is gone.
        panel().iconContainer().addEventListener(platform::eventTypes::click, &taps,
                                                 [&taps](platform::Event&) { ++taps; });
        const QPointF press(screenX(300), 540);
        const QPointF release(screenX(300 - c.travel), 540);
        run.stage->pointerMove(press);
        run.stage->pointerDown(press);
        run.stage->pointerMove(release);
        // If press and release hit different icons, that alone could explain a missing click; with
        // the same target, only the travel decides.
        ASSERT_EQ(run.stage->targetAt(release), run.stage->targetAt(press)) << "released over the same icon";
        run.stage->pointerUp(release);
        panel().iconContainer().removeEventListeners(&taps);
        EXPECT_EQ(taps, c.tap ? 1 : 0);
    }
    run.showAt(1920, 1080);
}

TEST_F(IconPanelTest, AtRestOnlyTheTwinklesAreDrawnAgain) {
    const ScreenSize phone{"phone on its side 844x390", 844, 390};
    for (const ScreenSize& size : {sizes[0], sizes[1], phone}) {
        SCOPED_TRACE(size.name);
        const QImage shot = run.showAt(size.width, size.height);

        // The busy indicator beneath the panel is put away; it was covered, so no pixel changes.
        launcher::Preloader* preloader = run.screen->preloader();
        ASSERT_NE(preloader, nullptr);
        EXPECT_FALSE(preloader->visible());
        // Shown again for one render: an equal picture proves that the indicator lies wholly
        // beneath the main view.
        preloader->setVisible(true);
        EXPECT_EQ(run.stage->renderToImage(), shot) << "the main view covers it";
        preloader->setVisible(false);

        // Taking the area also empties it, so what is collected below comes only from the frames
        // played there.
        run.stage->takeRepaintArea();
        QRectF drawn;
        for (int frame = 0; frame < 120; ++frame) {
            // 1000 / 60 is 16 in whole numbers, so each step is 17, just over one frame at 60 a
            // second; 120 steps make 2040 ms at rest.
            run.clock.advance(1000 / 60 + 1);
            // The areas are joined into one box, so a single repaint outside the flag bar
            // stretches it and fails the check below.
            for (const QRectF& r : run.stage->takeRepaintArea()) drawn = drawn.isNull() ? r : drawn.united(r);
        }
        const QRectF flagBar = run.view().flagBar().getBounds(run.stage.get());
        EXPECT_FALSE(drawn.isNull()) << "the twinkles play";
        // One pixel of slack on each side allows for repaint areas rounded outward.
        EXPECT_TRUE(flagBar.adjusted(-1, -1, 1, 1).contains(drawn))
            << "drawn again: " << drawn.x() << "," << drawn.y() << " " << drawn.width() << "x"
            << drawn.height();
    }
    run.showAt(1920, 1080);
}
