#pragma once

#include <QSize>
#include <QString>

#include "AppHarness.h"

namespace domlobby {
class LobbyView;
}

namespace e2e {

// The app with the domino lobby and its table module, as the app wires them, against the sandbox
// servers in-process.
class DominoLobbyHarness : public AppHarness {
public:
    // The lobby's place in the content document's icon panel.
    static constexpr int LOBBY_ICON = 2;

    bool start(const testing_support::SandboxGameServer::Options& options, QSize size, QString* error);
    // The app alone, against the servers of another process (see AppHarness::startLauncherAgainst).
    bool startAgainst(const QString& contentUrl, const QString& caFile, const QString& storagePath,
                      const QString& user, const QString& key, QSize size, QString* error);
    // The lobby screen while it stands on the stage.
    domlobby::LobbyView* lobby() const;
    // How often the player's lobby has joined its server (only where the servers run in-process).
    int lobbyJoins();
    // Taps the lobby's icon (swiping the panel first when it stands past the window's edge) and
    // waits for the lobby to join its server (against another process's servers: for the list's
    // first rows); "" or what went wrong.
    QString openLobby();
};

}  // namespace e2e
