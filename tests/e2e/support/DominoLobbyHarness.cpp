/*
 * Brings up the launcher with the domino lobby and the table module, and reaches the lobby through
 * its icon. The two start variants differ in where the servers run: one starts the game server in
 * this process first, the other takes the address and login of servers elsewhere. Both register
 * the table module and install the lobby screen before the launcher starts. Opening the lobby then
 * works through pointer events, and the sign that it has joined depends on which variant was used.
 */
#include "DominoLobbyHarness.h"

#include "games/domino_game/entry/Domino.h"
#include "games/domino_lobby/entry/DominoLobby.h"
#include "games/domino_lobby/mediator/MediatorOfApplication.h"
#include "games/domino_lobby/view/Lobby.h"
#include "games/domino_lobby/view/LobbyView.h"
#include "games/domino_lobby/view/TablesGrid.h"
#include "games/domino_lobby/view/LobbyViewScreen.h"
#include "launcher/views/AppsLobbyView.h"
#include "launcher/views/LauncherScreen.h"
#include "launcher/views/MainView.h"
#include "platform/bus/Facade.h"

namespace e2e {

using testing_support::waitFor;

bool DominoLobbyHarness::start(const testing_support::SandboxGameServer::Options& options, QSize size, QString* error) {
    if (!startGameServer(options, error)) return false;
    addModule(QStringLiteral("DominoGame"), &dom::Domino::create);
    domlobby::LobbyViewScreen::install();
    // The table's own icon joins the sandbox opponent's open table.
    auto values = games().documentValues();
    // The values are a copy, so this entry reaches the launcher without changing what the game
    // server reports.
    values[QStringLiteral("DOMINO_TABLE_ID")] = QStringLiteral("201");
    return startLauncher(QStringLiteral("DominoLobby"), &domlobby::DominoLobby::create, values, size, error);
}

bool DominoLobbyHarness::startAgainst(const QString& contentUrl, const QString& caFile, const QString& storagePath,
                                      const QString& user, const QString& key, QSize size, QString* error) {
    addModule(QStringLiteral("DominoGame"), &dom::Domino::create);
    domlobby::LobbyViewScreen::install();
    return startLauncherAgainst(QStringLiteral("DominoLobby"), &domlobby::DominoLobby::create, contentUrl, caFile,
                                storagePath, user, key, size, error);
}

domlobby::LobbyView* DominoLobbyHarness::lobby() const {
    // Looked up afresh on each call; a missing mediator, a screen of another type, a missing view
    // or a view off the stage gives null.
    const auto mediator = platform::Facade::getInstance().retrieveMediator<domlobby::MediatorOfApplication>(
        domlobby::MediatorOfApplication::NAME);
    auto* screen = mediator ? dynamic_cast<domlobby::LobbyViewScreen*>(mediator->screen()) : nullptr;
    domlobby::LobbyView* view = screen ? screen->view() : nullptr;
    return view && view->stage() ? view : nullptr;
}

int DominoLobbyHarness::lobbyJoins() {
    return games().logLines(QStringLiteral("domino lobby join user=player1")).size();
}

QString DominoLobbyHarness::openLobby() {
    launcher::AppsLobbyView& panel = screen().mainView()->iconPanel();
    // LOBBY_ICON is an index, so index 2 needs at least three children.
    if (panel.iconContainer().numChildren() <= LOBBY_ICON) return QStringLiteral("the icon panel has no lobby icon");
    // An icon whose centre is within 40 of the right edge, or past it, is swiped in first. At a
    // width of 1000 that means a centre beyond 960, and the drag runs from 800 to 400. The settle
    // gives the panel time to come to rest before the tap.
    if (centreOf(*panel.iconContainer().getChildAt(LOBBY_ICON)).x() > stage().stageWidth() - 40) {
        const double w = stage().stageWidth();
        const double h = stage().stageHeight();
        drag(QPointF(w * 0.8, h / 2), QPointF(w * 0.4, h / 2));
        settle(1500);
    }
    tapIcon(LOBBY_ICON);
    const auto joined = [this] {
        if (!lobby()) return false;
        // The join can be read from the log only when the server runs here; otherwise the first
        // grid row is the sign, so that server needs at least one table to list.
        if (m_games) return lobbyJoins() >= 1;
        return !lobby()->lobby()->tablesGrid()->gridItems().empty();
    };
    if (!waitFor(joined, 20'000))
        return QStringLiteral("the lobby did not open and join");
    settle(300);
    return QString();
}

}  // namespace e2e
