// Shows the app with the domino table in a window (under Xvfb) and takes the screen when the
// sandbox opponent asks to join the player's own table: the join request popup over the table.
// Beside the PNG it writes the screen boxes of the popup's parts, one "name x y width height" a
// line. Usage: dom_table_screens --locale ka_GE|en_US|ru_RU --size 1280x720 --out DIR
#include <QApplication>

#include "games/domino_game/entry/Domino.h"
#include "games/domino_game/view/UserSettingsMediator.h"
#include "games/domino_game/view/popup/ButtonsPopup.h"
#include "kit/ViewOfPopupBackground.h"
#include "link/widgets/ButtonSimple.h"
#include "platform/display/StageView.h"
#include "platform/display/TextField.h"
#include "support/AppHarness.h"
#include "support/DominoTableDriver.h"
#include "support/ScreenShots.h"
#include "support/ScreenToolOptions.h"
#include "support/WaitFor.h"

namespace {

using testing_support::waitFor;
const auto fail = &e2e::failScreenTool;

}  // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    e2e::ScreenToolOptions tool;
    QString error;
    if (!e2e::ScreenToolOptions::read(application, &tool, &error)) return fail(error);

    e2e::AppHarness app;
    testing_support::SandboxGameServer::Options options;
    options.opponentPauseMs = 20;
    if (!app.startGameServer(options, &error)) return fail(error);
    auto values = app.games().documentValues();
    values[QStringLiteral("DOMINO_STATUS")] = QStringLiteral("0");
    if (!app.startLauncher(QStringLiteral("DominoGame"), &dom::Domino::create, values, tool.size, &error))
        return fail(error);
    platform::StageView window(app.stage());
    window.setWindowTitle(QStringLiteral("Games"));
    window.move(0, 0);
    window.resize(tool.size);
    window.show();
    e2e::ScreenShots shots(app.stage(), window, tool.dir);

    app.settle(500);
    app.pickLanguage(tool.locale);
    app.settle(1500);
    // The domino table's icon stands past the window's right edge: the panel is swiped first.
    const double w = tool.size.width(), h = tool.size.height();
    app.drag(QPointF(w * 0.78, h / 2), QPointF(w * 0.23, h / 2));
    app.settle(1500);
    app.tapIcon(3);
    e2e::DominoTableDriver driver(app);
    if (!waitFor([&] { return driver.question() && driver.question() == driver.flow()->joinGamePopUp(); }, 30'000))
        return fail(QStringLiteral("no join request shown"));
    app.settle(800);
    dom::ButtonsPopup& popup = *driver.flow()->joinGamePopUp();
    const auto boxes = [&] {
        shots.box(QStringLiteral("popup"), popup.frame());
        shots.box(QStringLiteral("text"), popup.textLabel());
        shots.box(QStringLiteral("yes"), popup.confirmButton.get());
        shots.box(QStringLiteral("no"), popup.cancelButton.get());
    };
    if (!shots.take(QStringLiteral("join-request"), boxes)) return fail(QStringLiteral("no join request shot"));
    app.stop();
    return 0;
}
