#pragma once

#include <memory>

#include "games/backgammon_game/connection/FlashLogDiagnostics.h"
#include "games/backgammon_game/model/BoardStringContext.h"
#include "launcher/IApp.h"
#include "platform/display/Sprite.h"

namespace bg {

// The backgammon table module as the launcher hosts it: copies the launch parameters, loads the
// texts and then connects the session, runs the start-up command the first time it stands on a
// stage, reconnects each time a reused module is shown again, and resets views, clocks and the
// connection each time it leaves the display.
class BackgammonGame : public platform::Sprite, public launcher::IApp {
public:
    BackgammonGame();
    ~BackgammonGame() override;

    // The launcher's creator for "BackgammonGame": the module held as the display tree needs.
    static std::unique_ptr<launcher::IApp> create();

    void firstInit(const launcher::Flashvars& flashvars) override;
    void initialize(const launcher::Flashvars& flashvars) override;
    platform::DisplayObject* displayRoot() override { return this; }

    // The host page's answer to "getBrowserVersion".
    static void identifyBrowserVersion(const QString& version);

private:
    void startUp();
    void removal();

    FlashLogDiagnostics m_diagnostics;
    // What the board and move strings are decoded and written for: the user's colour, the game
    // type, watching and the shown board. Attached for the module's life.
    BoardStringContext m_boardStrings;
};

}  // namespace bg
