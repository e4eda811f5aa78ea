/*
 * Exercises the app viewer inside a fully started sandbox launcher: side bar, lobby button, hosted
 * module and banner strip. The launcher is one shared instance, so each test resets it, sizes the
 * window with showAt and opens a module through the logic manager as a tap on its icon would.
 * Results are read as bounds in stage coordinates, as rendered pixels, or as cache state after the
 * clock has been moved.
 */
#include <gtest/gtest.h>

#include <QRectF>

#include "SandboxLauncher.h"
#include "launcher/LogicManager.h"
#include "launcher/loader/app_objects/AppObject.h"
#include "launcher/views/AppViewer.h"
#include "launcher/views/AppsLobbyView.h"
#include "launcher/views/BannerButton.h"
#include "launcher/views/LobbyLangBar.h"
#include "launcher/views/ModuleContainer.h"
#include "platform/display/ArtPiece.h"

using launcher_views_test::near;
using launcher_views_test::SandboxLauncher;
using launcher_views_test::ViewFakeModule;

namespace {

class AppViewerTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(run.started) << run.failure.toStdString();
        run.reset();
    }
    // Resetting afterwards as well keeps an open module from reaching the next user of the shared
    // instance.
    void TearDown() override { run.reset(); }
    launcher::AppViewer& viewer() const { return run.view().viewer(); }
    // The side bar's width: a tenth of the screen height plus ten times the lobby button's scale.
    int sideBar(double H) const { return static_cast<int>(H / 10 + 10 * viewer().lobbyButton()->scaleX()); }

    // A reference to the shared launcher, so changes made through it outlast the fixture.
    SandboxLauncher& run = SandboxLauncher::instance();
};

}  // namespace

TEST_F(AppViewerTest, ShownModuleGetsTheSideBarWidthAsItsOffset) {
    run.showAt(1920, 1080);
    const int offset = run.view().yOffset();
    EXPECT_EQ(offset, sideBar(1080));

    run.main->logicManager()->onAppClicked(QStringLiteral("Bura"));
    ASSERT_NE(run.bura, nullptr);
    ASSERT_FALSE(run.bura->starts.empty());
    // The module receives the offset as text, hence the conversion before comparing.
    EXPECT_EQ(run.bura->starts.back().value(QStringLiteral("yOffset")), QString::number(offset));

    EXPECT_TRUE(viewer().visible());
    EXPECT_FALSE(run.view().flagBar().visible());
    ASSERT_EQ(viewer().moduleContainer().numChildren(), 1);
    EXPECT_EQ(viewer().moduleContainer().getChildAt(0), run.bura->root.get());

    // The side bar at the right edge, the lobby button at its top, the module beside them.
    const QRectF bar = viewer().sideBar()->getBounds(run.stage.get());
    EXPECT_NEAR(bar.right(), 1920, 0.5);
    EXPECT_NEAR(bar.height(), 1080, 0.5);
    // The real width can have a fraction while the offset is a whole number, so it is cut in the
    // same way as in sideBar().
    EXPECT_EQ(static_cast<int>(bar.width()), offset);
    const QRectF lobby = viewer().lobbyButton()->getBounds(run.stage.get());
    EXPECT_TRUE(viewer().lobbyButton()->visible());
    // A tenth of the window height: 1080 gives 108.
    EXPECT_NEAR(lobby.height(), 108, 0.5);
    // The button ends 8 short of the window's right edge.
    EXPECT_NEAR(lobby.right(), 1920 - 8, 0.5);
    EXPECT_NEAR(lobby.top(), 0, 0.5);
    EXPECT_FALSE(viewer().cashierButton()->visible());
    EXPECT_FALSE(viewer().bannerStrip().visible());

    const QImage shot = run.stage->renderToImage();
    // The first point lies well inside the module, the second halfway across the side bar and
    // below the lobby button. Together they show that the module is drawn and that the bar is not
    // covered by it.
    EXPECT_TRUE(near(shot.pixelColor(200, 540), QColor(ViewFakeModule::colour)));
    EXPECT_FALSE(near(shot.pixelColor(1920 - offset / 2, 700), QColor(ViewFakeModule::colour), 40));
    // The centre of the button may fall on either of two art colours, so a match with one of them
    // is enough.
    EXPECT_TRUE(near(shot.pixelColor(lobby.center().toPoint()), QColor(0x4a2b05), 60) ||
                near(shot.pixelColor(lobby.center().toPoint()), QColor(0xf6d37a), 60));
}

TEST_F(AppViewerTest, ResizeWhileShownMovesTheSideBarAndOffsetsOnlyLaterModules) {
    run.showAt(1920, 1080);
    run.main->logicManager()->onAppClicked(QStringLiteral("Bura"));
    ASSERT_NE(run.bura, nullptr);
    // Kept as a copy, since the last start is compared with it after the resize.
    const QString given = run.bura->starts.back().value(QStringLiteral("yOffset"));

    // Turning the window to portrait raises its height to 1920, so the button grows to 192 and the
    // offset changes with it.
    run.showAt(1080, 1920);
    const int offset = run.view().yOffset();
    EXPECT_EQ(offset, sideBar(1920));
    EXPECT_NEAR(viewer().lobbyButton()->getBounds(run.stage.get()).height(), 192, 0.5);
    EXPECT_NEAR(viewer().sideBar()->getBounds(run.stage.get()).right(), 1080, 0.5);
    EXPECT_EQ(run.bura->starts.back().value(QStringLiteral("yOffset")), given)
        << "the shown module keeps its offset";
    // The entries do take the new offset, which is what a module opened from now on would be
    // given.
    for (launcher::AppObject* entry : run.entries()) EXPECT_EQ(entry->content().offset(), offset);
}

TEST_F(AppViewerTest, LobbyButtonReturnsToTheIconPanel) {
    run.showAt(1920, 1080);
    run.main->logicManager()->onAppClicked(QStringLiteral("Bura"));
    ASSERT_TRUE(viewer().visible());

    // Bounds are taken relative to the stage because pointer events use stage coordinates. Down
    // and up at the same point make a click.
    const QPointF lobby = viewer().lobbyButton()->getBounds(run.stage.get()).center();
    run.stage->pointerDown(lobby);
    run.stage->pointerUp(lobby);
    EXPECT_FALSE(viewer().visible());
    EXPECT_EQ(viewer().moduleContainer().numChildren(), 0);
    EXPECT_TRUE(run.view().iconPanel().visible());
    EXPECT_TRUE(run.view().flagBar().visible());
}

TEST_F(AppViewerTest, LeavingAModuleLetsGoOfTheCachedArtImagesOnceItHasClosed) {
    run.showAt(1920, 1080);
    run.main->logicManager()->onAppClicked(QStringLiteral("Bura"));
    ASSERT_TRUE(viewer().visible());
    // Art enters the cache when it is drawn, so without this render there would be nothing to
    // release.
    run.stage->renderToImage();
    ASSERT_GT(platform::ArtPiece::cachedBytesOfAll(), 0) << "the side bar's art was drawn";

    const QPointF lobby = viewer().lobbyButton()->getBounds(run.stage.get()).center();
    run.stage->pointerDown(lobby);
    run.stage->pointerUp(lobby);
    // The release is delayed: 500 after leaving, the images are still held, and by 2500 in total
    // they are gone. Dropping them at once could hit a module that is still closing.
    run.clock.advance(500);
    EXPECT_GT(platform::ArtPiece::cachedBytesOfAll(), 0) << "kept while the module may still be closing";
    run.clock.advance(2000);
    EXPECT_EQ(platform::ArtPiece::cachedBytesOfAll(), 0);

    // Drawn again when the icon panel is painted next.
    run.stage->renderToImage();
    EXPECT_GT(platform::ArtPiece::cachedBytesOfAll(), 0);
}

TEST_F(AppViewerTest, BannerOfTheShownEntryIsActiveAndTheStripShowsOnlyWhenPlaced) {
    run.showAt(1920, 1080);
    run.main->logicManager()->onAppClicked(QStringLiteral("Bura"));
    ASSERT_TRUE(viewer().visible());
    for (launcher::AppObject* entry : run.entries())
        EXPECT_EQ(entry->banner().isActive(), entry->appName() == QStringLiteral("Bura"))
            << entry->appName().toStdString();
    // Showing a module is not enough; the strip stays hidden until a content resize gives it a
    // place.
    EXPECT_FALSE(viewer().bannerStrip().visible());

    // The sandbox's entries allow the strip (showButtons true).
    viewer().onContentResize(QPointF(100, 200), 0.5);
    EXPECT_TRUE(viewer().bannerStrip().visible());
    EXPECT_DOUBLE_EQ(viewer().bannerStrip().x(), 100);
    EXPECT_DOUBLE_EQ(viewer().bannerStrip().y(), 200);
    EXPECT_DOUBLE_EQ(viewer().bannerStrip().scaleX(), 0.5);
    ASSERT_EQ(viewer().bannerStrip().numChildren(), 5);
    const auto* first = viewer().bannerStrip().getChildAt(0);
    const auto* second = viewer().bannerStrip().getChildAt(1);
    EXPECT_DOUBLE_EQ(first->scaleX(), launcher::AppViewer::bannerScale);
    // Both values are in the strip's own coordinates, so its scale of 0.5 plays no part in the
    // spacing.
    EXPECT_NEAR(second->x(), first->width() + launcher::AppViewer::bannerGap, 1e-9);
}

// Banner faces are decoded only for banners on screen, and let go when the strip hides.
TEST_F(AppViewerTest, BannerFacesAreDecodedOnlyOnScreen) {
    run.showAt(1920, 1080);
    auto& strip = viewer().bannerStrip();
    // Each child of the strip is a holder whose first child is the banner button. The cast to a
    // reference throws if that layout changes, instead of giving a null pointer.
    auto bannerOf = [&strip](int i) -> launcher::AppBanner& {
        auto* holder = dynamic_cast<platform::DisplayObjectContainer*>(strip.getChildAt(i));
        return dynamic_cast<launcher::BannerButton&>(*holder->getChildAt(0)).banner();
    };
    ASSERT_EQ(strip.numChildren(), 5);
    for (int i = 0; i < 5; ++i) EXPECT_FALSE(bannerOf(i).facesDecoded()) << "none before a game shows";

    run.main->logicManager()->onAppClicked(QStringLiteral("Bura"));
    for (int i = 0; i < 5; ++i) EXPECT_FALSE(bannerOf(i).facesDecoded()) << "the strip is not placed yet";

    // Placed so that the first banner crosses the window's right edge and the others lie past it.
    const double firstWidth = strip.getChildAt(0)->width() * 0.5;
    ASSERT_GT(firstWidth, 0);
    // With a banner width of 200, firstWidth is 100 and the strip starts at 1870: the first banner
    // spans 1870 to 1970 and crosses the edge at 1920, while the second starts beyond 1970.
    viewer().onContentResize(QPointF(1920 - firstWidth / 2, 200), 0.5);
    const QRectF window(0, 0, 1920, 1080);
    for (int i = 0; i < 5; ++i) {
        // Proves that there is something to decode, so an undecoded face means off screen and not
        // a missing image.
        ASSERT_TRUE(bannerOf(i).hasImages()) << i;
        EXPECT_EQ(bannerOf(i).facesDecoded(), i == 0) << i;
        EXPECT_EQ(strip.getChildAt(i)->getBounds(run.stage.get()).intersects(window), i == 0) << i;
    }
    // Moving the strip back inside the window is enough to decode the remaining faces; the module
    // is not opened again.
    viewer().onContentResize(QPointF(100, 200), 0.5);
    for (int i = 0; i < 5; ++i) EXPECT_TRUE(bannerOf(i).facesDecoded()) << i;

    // Taking the app down hides the strip, and the decoded faces go at once, without the clock
    // being moved.
    viewer().removeApp();
    for (int i = 0; i < 5; ++i) EXPECT_FALSE(bannerOf(i).facesDecoded()) << i;
}
