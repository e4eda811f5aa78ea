/*
 * Checks the loading screen first on its own and then among the other screens. The layout tests
 * size a view directly and compare its bounds and a few rendered pixels with values worked out
 * from the design size. The fixture tests let a mediator build the screens on a stage and look at
 * which of them is attached to it. There the session's window type, registered before the build,
 * decides the first orientation, and later calls to showLoading pass their own.
 */
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>

#include <algorithm>
#include <cstdlib>

#include <memory>
#include <optional>

#include "games/bura/Config.h"
#include "games/bura/game/model/UserSessionProxy.h"
#include "games/bura/game/view/GameMediator.h"
#include "games/bura/view/PreloaderView.h"
#include "games/bura/view/ScreenBuilder.h"
#include "platform/bus/Facade.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Stage.h"
#include "support/ManualClock.h"

// The card game's loading screen on the offscreen platform: the artwork stretched over the
// screen, the logo centred, scaled by the horizontal stretch and turned for the portrait lobby,
// checked by positions and pixel probes; and the screen's place among the module's screens.
namespace {

using bura::PreloaderView;

// The logo's dark face; its frame spans 440 x 300 design units about the logo's origin, drawn
// with a 6 unit stroke.
const QColor logoFace(0x0d, 0x24, 0x18);
constexpr double logoHalfWidth = 220;
constexpr double logoHalfHeight = 150;
constexpr double logoStroke = 6;

// Compares colour channels one by one with a tolerance below 12, so small rendering differences do
// not matter. Alpha is not compared.
bool near(QRgb got, const QColor& want) {
    const QColor g(got);
    return std::abs(g.red() - want.red()) < 12 && std::abs(g.green() - want.green()) < 12 &&
           std::abs(g.blue() - want.blue()) < 12;
}

// The vertical flag means the portrait lobby, not the shape of the screen: those cases are still
// wider than high, and just the logo is turned.
struct LayoutCase {
    const char* name;
    double width;
    double height;
    bool vertical;
};

TEST(PreloaderViewTest, ArtworkStretchesOverTheScreenAndTheLogoStaysCentredScaledAndTurned) {
    const LayoutCase cases[] = {
        {"landscape table at the design size", 1280, 720, false},
        {"wide phone, landscape", 1688, 780, false},
        {"wide phone, portrait lobby", 1688, 780, true},
        {"small window, portrait lobby", 844, 390, true},
    };
    for (const LayoutCase& c : cases) {
        auto stage = std::make_shared<platform::Stage>(c.width, c.height);
        auto view = std::make_shared<PreloaderView>();
        stage->addChild(view);
        view->setPortrait(c.vertical);
        view->resize(c.width, c.height, 0);
        ASSERT_NE(view->logo(), nullptr) << c.name;
        // The logo hangs beside the artwork and not inside it, so the uneven stretch of the
        // artwork does not distort it.
        EXPECT_EQ(view->logo()->parent(), view->container()) << c.name << ": taken out of the artwork";
        EXPECT_EQ(view->artwork()->getChildByName(QStringLiteral("logo")), nullptr) << c.name;

        // Bounds carry the drawing's unit of padding, stretched with it.
        const double scale = c.width / PreloaderView::designWidth;
        // The tolerance follows the larger of the two stretches. At 1688 x 780 these are about
        // 1.32 and 1.08, which gives a slack of just under 4 pixels.
        const double slack = 3 * std::max(scale, c.height / PreloaderView::designHeight);
        const QRectF art = view->artwork()->getBounds(stage.get());
        EXPECT_NEAR(art.left(), 0, slack) << c.name;
        EXPECT_NEAR(art.top(), 0, slack) << c.name;
        EXPECT_NEAR(art.width(), c.width, slack) << c.name;
        EXPECT_NEAR(art.height(), c.height, slack) << c.name;

        // Both logo axes take the horizontal scale, so its proportions hold even where the height
        // is stretched by a different factor.
        EXPECT_DOUBLE_EQ(view->logo()->scaleX(), scale) << c.name;
        EXPECT_DOUBLE_EQ(view->logo()->scaleY(), scale) << c.name;
        EXPECT_DOUBLE_EQ(view->logo()->rotation(), c.vertical ? -90 : 0) << c.name;
        const QRectF logo = view->logo()->getBounds(stage.get());
        EXPECT_NEAR(logo.center().x(), c.width / 2, 4) << c.name;
        EXPECT_NEAR(logo.center().y(), c.height / 2, 12) << c.name;
        // A quarter turn puts the logo's height along the screen's x. At scale 1 that is 2 * 150 +
        // 6 = 306 units, against 2 * 220 + 6 = 446 when upright.
        const double across = ((c.vertical ? logoHalfHeight : logoHalfWidth) * 2 + logoStroke) * scale;
        EXPECT_NEAR(logo.width(), across, 10 * scale) << c.name;

        // Along the screen's x the face reaches 220 units when upright and 150 when turned.
        const QImage image = stage->renderToImage();
        const QPointF centre(c.width / 2, c.height / 2);
        // 185 lies between the half height of 150 and the half width of 220. A point that far to
        // the side hits the face only when the logo is upright, and one that far above the centre
        // only when it is turned, so the two probes tell the orientations apart.
        const QPointF probe = centre + QPointF(185 * scale, 0);
        EXPECT_EQ(near(image.pixel(probe.toPoint()), logoFace), !c.vertical) << c.name;
        const QPointF above = centre + QPointF(0, -185 * scale);
        EXPECT_EQ(near(image.pixel(above.toPoint()), logoFace), c.vertical) << c.name;
        EXPECT_FALSE(near(image.pixel(QPoint(4, 4)), logoFace)) << c.name << ": the backdrop at a corner";
    }
}

TEST(PreloaderViewTest, TurningBeforeTheFirstSizeAndSizesThatKeepTheStoredOnes) {
    auto view = std::make_shared<PreloaderView>();
    view->setPortrait(true);  // no size yet: nothing to place, the turn is kept
    EXPECT_TRUE(view->isVertical());
    EXPECT_DOUBLE_EQ(view->logo()->rotation(), -90);
    // Twice the design size gives a scale of 2 and a centre at (1280, 720). The call with -1 must
    // leave both as they are.
    view->resize(2560, 1440, 0);
    view->resize(-1, -1, 0);  // keeps the stored size
    EXPECT_DOUBLE_EQ(view->logo()->x(), 1280);
    EXPECT_DOUBLE_EQ(view->logo()->y(), 720);
    EXPECT_DOUBLE_EQ(view->logo()->scaleX(), 2);
    // Turning back changes the rotation alone; the scale from the last valid size stays.
    view->setPortrait(false);
    EXPECT_DOUBLE_EQ(view->logo()->rotation(), 0);
    EXPECT_DOUBLE_EQ(view->logo()->scaleX(), 2);
}

// The module's screens as the start-up builds them, under the mediator on a 1280 x 720 stage.
class LoadingScreenFixture : public ::testing::Test {
protected:
    // The facade and the configuration are shared by the process, so they are reset both before
    // and after each test to keep a session or a setting from leaking into the next one.
    LoadingScreenFixture() {
        platform::Facade::getInstance().reset();
        bura::Config::reset();
        stage->addChild(root);
    }
    ~LoadingScreenFixture() override {
        platform::Facade::getInstance().reset();
        bura::Config::reset();
    }
    // Registers a session only when a window type is given, and does so before the screens are
    // built, because the loading screen takes its first orientation from it. The loader pointer is
    // borrowed from the mediator's views and is valid only as long as they keep that screen.
    void start(std::optional<int> windowType) {
        if (windowType) {
            auto session = std::make_shared<bura::UserSessionProxy>();
            session->windowType = *windowType;
            platform::Facade::getInstance().registerProxy(session);
        }
        mediator.initVisualElements();
        loader = dynamic_cast<PreloaderView*>(mediator.views().loaderView.get());
        ASSERT_NE(loader, nullptr);
    }
    // The pointer must have been converted to DisplayObject before it becomes void, since the cast
    // back does not adjust addresses. That is why shown() uses dynamic_cast first. A null, also
    // from a failed cast, counts as not on the stage.
    bool onStage(const void* screen) const {
        return screen && static_cast<const platform::DisplayObject*>(screen)->stage() == stage.get();
    }
    // Which of the four screens stand on the stage.
    QString shown() const {
        // Names are joined in a fixed order, so comparing the result with a single name also
        // proves that no other screen is up.
        const bura::ViewSet& v = mediator.views();
        QStringList out;
        if (onStage(dynamic_cast<const platform::DisplayObject*>(v.lobbyView.get()))) out << "lobby";
        if (onStage(dynamic_cast<const platform::DisplayObject*>(v.tournamentView.get()))) out << "tournament";
        if (onStage(dynamic_cast<const platform::DisplayObject*>(v.tableView.get()))) out << "table";
        if (onStage(dynamic_cast<const platform::DisplayObject*>(v.loaderView.get()))) out << "loading";
        return out.join(',');
    }

    testing_support::ManualClock clock;
    std::shared_ptr<platform::Stage> stage = std::make_shared<platform::Stage>(1280, 720);
    std::shared_ptr<platform::Sprite> root = std::make_shared<platform::Sprite>();
    // Built from root, so root has to be declared above it. The size callback reports a constant
    // 1280 x 720, equal to the stage.
    bura::GameMediator mediator{static_cast<platform::DisplayObject*>(root.get()), &bura::ScreenBuilder::build,
                                [] { return std::optional<QSizeF>(QSizeF(1280, 720)); }};
    PreloaderView* loader = nullptr;
};

TEST_F(LoadingScreenFixture, OnlyTheLoadingScreenShowsAtStartPortraitInTheLobbyWindowOnly) {
    struct Case {
        const char* name;
        std::optional<int> windowType;
        bool vertical;
    };
    const Case cases[] = {
        {"lobby window", bura::Config::LOBBY, true},
        {"game window", bura::Config::GAME, false},
        {"no session yet", std::nullopt, false},
    };
    for (const Case& c : cases) {
        // Drops the session of the case before; without this the last case would still find one.
        // Each round uses its own mediator, not the fixture's.
        platform::Facade::getInstance().reset();
        bura::GameMediator fresh{static_cast<platform::DisplayObject*>(root.get()), &bura::ScreenBuilder::build,
                                 [] { return std::optional<QSizeF>(QSizeF(1280, 720)); }};
        if (c.windowType) {
            auto session = std::make_shared<bura::UserSessionProxy>();
            session->windowType = *c.windowType;
            platform::Facade::getInstance().registerProxy(session);
        }
        fresh.initVisualElements();
        auto* view = dynamic_cast<PreloaderView*>(fresh.views().loaderView.get());
        ASSERT_NE(view, nullptr) << c.name;
        EXPECT_EQ(view->stage(), stage.get()) << c.name;
        EXPECT_TRUE(view->viewActive()) << c.name;
        EXPECT_EQ(view->isVertical(), c.vertical) << c.name;
        // The other three screens are already built at this point, but stay inactive and off the
        // stage until they are asked for.
        for (const bura::IScreen* other : {static_cast<const bura::IScreen*>(fresh.views().lobbyView.get()),
                                           static_cast<const bura::IScreen*>(fresh.views().tableView.get()),
                                           static_cast<const bura::IScreen*>(fresh.views().tournamentView.get())}) {
            ASSERT_NE(other, nullptr) << c.name;
            EXPECT_FALSE(other->viewActive()) << c.name;
            EXPECT_EQ(dynamic_cast<const platform::DisplayObject*>(other)->stage(), nullptr) << c.name;
        }
        // Cleared for the next case: a fresh build adds its own layer.
        while (root->numChildren() > 0) root->removeChildAt(0);
    }
}

TEST_F(LoadingScreenFixture, ShowingAnotherScreenReplacesItAndShowingLoadingBringsItBack) {
    start(bura::Config::LOBBY);
    EXPECT_EQ(shown(), "loading");
    mediator.showLobby();
    EXPECT_EQ(shown(), "lobby");
    // The argument sets the orientation: the logo is now upright although the session still says
    // lobby window.
    mediator.showLoading(false);
    EXPECT_EQ(shown(), "loading");
    EXPECT_FALSE(loader->isVertical());
    EXPECT_DOUBLE_EQ(loader->logo()->x(), 640) << "laid out at the stage size";
    mediator.showTable();
    EXPECT_EQ(shown(), "table");
    mediator.showLoading(true);
    EXPECT_EQ(shown(), "loading");
    EXPECT_TRUE(loader->isVertical());
    // The picture is the loading screen's: the turned logo's face above the centre.
    const QImage image = stage->renderToImage();
    // The scale is 1 on this stage. A point 180 above the centre lies within the 220 reach of the
    // turned logo but beyond the 150 of an upright one, so it proves the turn as well as the
    // screen.
    EXPECT_TRUE(near(image.pixel(640, 360 - 180), logoFace));
    mediator.showTournament();
    EXPECT_EQ(shown(), "tournament");
}

}  // namespace
