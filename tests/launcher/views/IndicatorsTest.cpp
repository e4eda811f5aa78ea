/*
 * Checks the two indicators that LauncherScreen puts on a stage: the turning preloader and the box
 * shown when there is no connection. Each test builds its own stage and screen but borrows the
 * shared launcher's manual clock, which drives the frames. The indicators are placed by
 * centerIndicators(), so the tests call it after adding them and again after each change of the
 * stage's size.
 */
#include <gtest/gtest.h>

#include "SandboxLauncher.h"
#include "launcher/views/LauncherScreen.h"
#include "launcher/views/Preloader.h"
#include "platform/display/Stage.h"

TEST(LauncherScreen, PreloaderTurnsAtTheCentreAndTheBoxShowsWhenTold) {
    // The frame clock runs on the program's one manual clock.
    testing_support::ManualClock& clock = launcher_views_test::SandboxLauncher::instance().clock;
    auto stage = std::make_shared<platform::Stage>(1280, 720);
    // The screen works on a stage it does not own, so the stage is declared first and is destroyed
    // last.
    launcher::LauncherScreen screen(*stage);
    screen.prepareStage();
    EXPECT_EQ(stage->color(), 0x333333u);
    EXPECT_EQ(screen.fullScreenSize(), QSize(1280, 720));
    screen.addPreloader();
    screen.addNoConnectionBox();
    screen.centerIndicators();

    launcher::Preloader* preloader = screen.preloader();
    ASSERT_NE(preloader, nullptr);
    EXPECT_EQ(QPointF(preloader->x(), preloader->y()), QPointF(640, 360));
    ASSERT_NE(preloader->turningPart(), nullptr);
    const double before = preloader->turningPart()->rotation();
    clock.advance(500);  // 30 frames
    // 500 ms at 60 frames a second are 30 frames, which makes one degree a frame; the tolerance
    // allows for one frame more or less.
    EXPECT_NEAR(preloader->turningPart()->rotation() - before, 30, 1);

    platform::Sprite* box = screen.noConnectionBox();
    ASSERT_NE(box, nullptr);
    EXPECT_FALSE(box->visible());
    EXPECT_DOUBLE_EQ(box->rotation(), -90);
    screen.setNoConnectionVisible(true);
    // Bounds are measured on the stage, after the quarter turn, so a box that is wide in its
    // artwork is taller than wide here.
    const QRectF bounds = box->getBounds(stage.get());
    EXPECT_NEAR(bounds.center().x(), 640, 1);
    EXPECT_NEAR(bounds.center().y(), 360, 1);
    EXPECT_GT(bounds.height(), bounds.width()) << "turned";
    const QImage shot = stage->renderToImage();
    // Looks 30 pixels below the box's top edge; finding the stage's plain colour there would mean
    // that the box is marked visible but not drawn.
    EXPECT_NE(shot.pixelColor(640, static_cast<int>(bounds.top()) + 30), QColor(0x333333));

    stage->setSize(800, 600);
    screen.centerIndicators();
    EXPECT_EQ(QPointF(preloader->x(), preloader->y()), QPointF(400, 300));
}

TEST(LauncherScreen, NoConnectionBoxFitsEveryStage) {
    launcher_views_test::SandboxLauncher::instance();  // the program's one manual clock
    struct Case {
        const char* name;
        int width;
        int height;
    };
    // Turned, the box needs its long side in the stage's height, so 844 by 390 is the tightest
    // case for it.
    const Case cases[] = {{"phone on its side", 844, 390}, {"phone upright", 390, 844}, {"desktop", 1280, 720}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto stage = std::make_shared<platform::Stage>(c.width, c.height);
        launcher::LauncherScreen screen(*stage);
        screen.prepareStage();
        screen.addNoConnectionBox();
        screen.centerIndicators();
        screen.setNoConnectionVisible(true);
        const QRectF bounds = screen.noConnectionBox()->getBounds(stage.get());
        EXPECT_GE(bounds.top(), 0);
        EXPECT_LE(bounds.bottom(), c.height);
        EXPECT_GE(bounds.left(), 0);
        EXPECT_LE(bounds.right(), c.width);
        EXPECT_NEAR(bounds.center().x(), c.width / 2.0, 1);
        EXPECT_NEAR(bounds.center().y(), c.height / 2.0, 1);
        // A small stage may shrink the box, but a large one such as the desktop case must not
        // enlarge it.
        EXPECT_LE(screen.noConnectionBox()->scaleX(), 1.0) << "never drawn larger than its art";
    }

    // Shown first on a large stage, then the window shrinks: the resize fits it again.
    auto stage = std::make_shared<platform::Stage>(1920, 1080);
    launcher::LauncherScreen screen(*stage);
    screen.addNoConnectionBox();
    // Made visible before any centring, so the fit has to come from the later centerIndicators()
    // call.
    screen.setNoConnectionVisible(true);
    stage->setSize(844, 390);
    screen.centerIndicators();
    const QRectF bounds = screen.noConnectionBox()->getBounds(stage.get());
    EXPECT_GE(bounds.top(), 0);
    EXPECT_LE(bounds.bottom(), 390);
}
