#pragma once

#include <QString>

#include <memory>

#include "launcher/IApp.h"
#include "platform/Clock.h"
#include "platform/display/Sprite.h"

namespace bglobby {

// The backgammon lobby as the launcher hosts it: copies the flashvars, loads the texts and
// connects 500 ms after they are complete; runs the start-up the first time it stands on a
// stage; connects anew 500 ms after a re-show that follows an initialize; and on every removal
// stops its own tweens, resets the lobby views and disconnects.
class BackgammonLobby : public platform::Sprite, public launcher::IApp {
public:
    static constexpr int CONNECT_DELAY_MS = 500;

    BackgammonLobby();
    ~BackgammonLobby() override;

    // The launcher's creator for "BackgammonLobby".
    static std::unique_ptr<launcher::IApp> create();

    void firstInit(const launcher::Flashvars& flashvars) override;
    void initialize(const launcher::Flashvars& flashvars) override;
    platform::DisplayObject* displayRoot() override { return this; }

    // The host page's answer to "getBrowserVersion".
    static void identifyBrowserVersion(const QString& version);
    // Asks the runtime to reclaim memory at once; this runtime has no such request.
    static void clear() {}

private:
    void startUp();
    void reShow();
    void removal();
    void connectLater();

    platform::ScopedTimer m_connect;
};

}  // namespace bglobby
