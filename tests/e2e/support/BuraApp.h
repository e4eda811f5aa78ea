#pragma once

#include <QSize>
#include <QString>

#include "AppHarness.h"
#include "games/bura/entry/Bura.h"
#include "games/bura/game/controller/StartupCommand.h"
#include "games/bura/view/ScreenBuilder.h"
#include "support/SandboxGameServer.h"

namespace e2e {

// The card game as the app hosts it, with its real screens, against the sandbox servers that the
// harness runs with these options; the icon opens what the sandbox document says.
inline bool startBuraApp(AppHarness& app, const testing_support::SandboxGameServer::Options& options, QString* error,
                         QSize size = QSize(1280, 720)) {
    bura::ScreenBuilder::install();
    return app.startGameServer(options, error) &&
           app.startLauncher(QStringLiteral("Bura"), &bura::Bura::create, app.games().documentValues(), size, error);
}

// The app gone, and no screens left for the next module the process makes.
inline void stopBuraApp(AppHarness& app) {
    app.stop();
    bura::StartupCommand::viewBuilder() = {};
}

}  // namespace e2e
