/*
 * Drives the launcher through the modules by pointer and reports what is still running in the
 * process. The servers start first, then startApp() registers the modules and brings up the
 * launcher, and after that open() and leave() are called in pairs. Each of these returns false
 * with a reason in the error string, which has to be a real pointer because it is written without
 * a check. running() reads process-wide counts, so a caller takes one reading before the first
 * module and compares later ones with it.
 */
#include "AllModulesTour.h"

#include "games/backgammon_game/entry/BackgammonGame.h"
#include "games/backgammon_lobby/entry/BackgammonLobby.h"
#include "games/bura/entry/Bura.h"
#include "games/bura/view/ScreenBuilder.h"
#include "games/domino_game/entry/Domino.h"
#include "games/domino_lobby/entry/DominoLobby.h"
#include "games/domino_lobby/view/LobbyViewScreen.h"
#include "launcher/views/AppViewer.h"
#include "launcher/views/AppsLobbyView.h"
#include "launcher/views/LauncherScreen.h"
#include "launcher/views/MainView.h"
#include "platform/QtClock.h"
#include "platform/net/QtSocket.h"
#include "platform/tween/Tweens.h"

namespace e2e {

using testing_support::waitFor;

QString AllModulesTour::Running::text() const {
    return QStringLiteral("%1 timers, %2 tweens, %3 links").arg(timers).arg(tweens).arg(links);
}

// The order here is the order of the visits, not of the icons: BackgammonGame comes first but sits
// at index 1 of the panel, BackgammonLobby second at index 0.
const std::vector<AllModulesTour::Module>& AllModulesTour::modules() {
    static const std::vector<Module> all = {
        {QStringLiteral("BackgammonGame"), 1}, {QStringLiteral("BackgammonLobby"), 0},
        {QStringLiteral("DominoGame"), 3},     {QStringLiteral("DominoLobby"), 2},
        {QStringLiteral("Bura"), 4},
    };
    return all;
}

AllModulesTour::Running AllModulesTour::running() {
    Running now;
    // Only a QtClock can be asked for its count; with another clock installed, timers stays 0.
    if (const auto* real = dynamic_cast<const platform::QtClock*>(&platform::clock())) now.timers = real->activeCount();
    now.tweens = platform::tweens().activeCount();
    now.links = platform::QtSocket::openCount();
    return now;
}

bool AllModulesTour::startServers(QString* error) {
    testing_support::SandboxGameServer::Options options;
    options.opponentPauseMs = 20;
    // A seat the player left is held for a second only, so that the sandbox's own timer of it has
    // ended when the tour looks at what is still running.
    options.holdTime = 1;
    return startGameServer(options, error);
}

// As the app registers them; the card game goes with the launcher's start.
void AllModulesTour::registerModules() {
    addModule(QStringLiteral("BackgammonGame"), &bg::BackgammonGame::create);
    addModule(QStringLiteral("DominoGame"), &dom::Domino::create);
    domlobby::LobbyViewScreen::install();
    addModule(QStringLiteral("DominoLobby"), &domlobby::DominoLobby::create);
    addModule(QStringLiteral("BackgammonLobby"), &bglobby::BackgammonLobby::create);
    bura::ScreenBuilder::install();
}

bool AllModulesTour::startApp(QString* error, const std::map<QString, QString>& values, QSize size) {
    registerModules();
    std::map<QString, QString> document = games().documentValues();
    // A caller's value replaces the sandbox's under the same key, and a new key is added.
    for (const auto& [key, value] : values) document[key] = value;
    return startLauncher(QStringLiteral("Bura"), &bura::Bura::create, document, size, error);
}

bool AllModulesTour::startAppAgainst(const QString& contentUrl, const QString& caFile, const QString& storagePath,
                                     const QString& user, const QString& key, QSize size, QString* error) {
    registerModules();
    return startLauncherAgainst(QStringLiteral("Bura"), &bura::Bura::create, contentUrl, caFile, storagePath, user,
                                key, size, error);
}

void AllModulesTour::scrollTo(int icon) {
    launcher::AppsLobbyView& panel = screen().mainView()->iconPanel();
    // An index past the last icon leaves the panel where it is.
    if (panel.iconContainer().numChildren() <= icon) return;
    const double width = stage().stageWidth();
    for (int attempt = 0; attempt < 4; ++attempt) {
        // Measured anew on each pass, since the drag before it may have moved the icon. On a 1280
        // wide stage a centre between 60 and 1220 is close enough to tap.
        const double x = centreOf(*panel.iconContainer().getChildAt(icon)).x();
        if (x > 60 && x < width - 60) return;
        // An icon off to the right needs a drag to the left: at width 1280 the pointer goes from
        // 1090 to 190, and for one off to the left from 190 to 1090.
        const double shift = x >= width - 60 ? -900 : 900;
        drag(QPointF(width / 2 - shift / 2, 360), QPointF(width / 2 + shift / 2, 360));
        settle(500);
    }
}

bool AllModulesTour::open(const Module& module, int settleMs, QString* error) {
    scrollTo(module.icon);
    tapIcon(module.icon);
    launcher::AppViewer& viewer = screen().mainView()->viewer();
    if (!waitFor([&] { return viewer.shownApp() != nullptr && viewer.visible(); }, 30'000)) {
        *error = module.entry + QStringLiteral(" was not shown");
        return false;
    }
    // The count covers the whole process, so this proves the module's own link only if none was
    // open before the tap.
    if (!waitFor([] { return platform::QtSocket::openCount() > 0; }, 30'000)) {
        *error = module.entry + QStringLiteral(" opened no link");
        return false;
    }
    settle(settleMs);
    return true;
}

bool AllModulesTour::leave(QString* error) {
    launcher::MainView& main = *screen().mainView();
    // Checked once without waiting, so the module must already be showing with the button over it.
    if (!main.viewer().lobbyButton() || !main.viewer().lobbyButton()->visible()) {
        *error = QStringLiteral("no lobby button over the module");
        return false;
    }
    click(*main.viewer().lobbyButton());
    // Success means the panel is back, not that everything has ended; the module's timers, tweens
    // and links may take longer, so the caller waits for those itself.
    if (!waitFor([&] { return main.viewer().shownApp() == nullptr && main.iconPanel().visible(); }, 10'000)) {
        *error = QStringLiteral("the icon panel did not come back");
        return false;
    }
    return true;
}

}  // namespace e2e
