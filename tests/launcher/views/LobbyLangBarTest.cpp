/*
 * Checks the language bar, first on its own and then inside the running launcher. Alone, it must
 * report its starting language while it is being built. On screen, a tap on a flag has to move the
 * marker, change the view's language and reach the flashvars of each entry, which languageOf()
 * reads back.
 */
#include <gtest/gtest.h>

#include "SandboxLauncher.h"
#include "launcher/loader/app_objects/AppObject.h"
#include "launcher/views/LobbyLangBar.h"
#include "platform/display/Stage.h"

using launcher_views_test::near;
using launcher_views_test::SandboxLauncher;

namespace {

// An entry may carry its code under either key; `language` wins whenever it is present, even with
// an empty value.
QString languageOf(const launcher::Flashvars& flashvars) {
    return flashvars.contains(QStringLiteral("language")) ? flashvars.value(QStringLiteral("language"))
                                                          : flashvars.value(QStringLiteral("Lang"));
}

void tap(platform::Stage& stage, QPointF at) {
    stage.pointerDown(at);
    stage.pointerUp(at);
}

}  // namespace

TEST(LobbyLangBar, ReportsGeorgianAtStartWithTheMarkerWhereTheArtworkPutsIt) {
    QStringList reported;
    // The callback already runs inside the constructor, so the list it fills must exist before the
    // bar.
    auto bar = std::make_shared<launcher::LobbyLangBar>([&](const QString& code) { reported << code; });
    EXPECT_EQ(reported, QStringList{"ka_GE"});
    ASSERT_NE(bar->marker(), nullptr);
    for (const QString& code : launcher::LobbyLangBar::languages)
        ASSERT_NE(bar->flag(code), nullptr) << code.toStdString();
    EXPECT_DOUBLE_EQ(bar->marker()->x(), bar->flag("ka_GE")->x());
}

TEST(LobbyLangBarOnScreen, FlagTapMovesTheMarkerAndChangesEveryEntrysLanguage) {
    SandboxLauncher& run = SandboxLauncher::instance();
    ASSERT_TRUE(run.started) << run.failure.toStdString();
    run.reset();
    run.showAt(1920, 1080);
    launcher::LobbyLangBar& bar = run.view().flagBar();
    ASSERT_TRUE(bar.visible());

    // Turned and scaled to the footer band: its right edge at the band's end, 20 * scale down.
    const QRectF bounds = bar.getBounds(run.stage.get());
    // A tenth of the height is 108 and the right edge is at 1870, so the bar covers x from 1762 to
    // 1870.
    EXPECT_NEAR(bounds.width(), 1080.0 / 10, 0.5);
    EXPECT_NEAR(bounds.right(), 1920 - 50, 0.5);
    EXPECT_NEAR(bounds.top(), 20 * bar.scaleX(), 0.5);

    // Starts with a language other than the bar's first one, so the first tap must change
    // something, and ends on ka_GE, so later tests find the shared launcher in its starting
    // language.
    for (const QString& code : {QStringLiteral("en_US"), QStringLiteral("ru_RU"), QStringLiteral("ka_GE")}) {
        SCOPED_TRACE(code.toStdString());
        platform::DisplayObject* flag = bar.flag(code);
        // The point is in the flag's own units; localToGlobal() adds the bar's turn and scale.
        tap(*run.stage, flag->localToGlobal(QPointF(60, 40)));
        EXPECT_DOUBLE_EQ(bar.marker()->x(), flag->x());
        EXPECT_EQ(run.view().language(), code);
        for (launcher::AppObject* entry : run.entries())
            EXPECT_EQ(languageOf(entry->content().flashvars()), code) << entry->appName().toStdString();

        // The marker's frame is drawn around the tapped flag.
        const QImage shot = run.stage->renderToImage();
        // With y at -6 the point lies just off the flag, so it samples the marker's frame and not
        // the flag's picture.
        const QPointF frame = flag->localToGlobal(QPointF(60, -6));
        EXPECT_TRUE(near(shot.pixelColor(frame.toPoint()), QColor(0xf6d37a), 40));
    }
}
