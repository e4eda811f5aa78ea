#pragma once

#include <QString>

#include <memory>

#include "launcher/IApp.h"
#include "platform/Clock.h"
#include "platform/display/Sprite.h"

namespace domlobby {

// The domino lobby as the launcher hosts it. Every addition to the display runs the start:
// the texts of the locales document, then 500 ms later the start-up command and the connect
// of the router; a removal closes every server link and hides the message box, and a removal
// within the 500 ms cancels the pending start, so a hidden lobby never connects. The model and
// the screens made at the first start stay for the life of the app.
class DominoLobby : public platform::Sprite, public launcher::IApp {
public:
    static constexpr int START_DELAY_MS = 500;

    DominoLobby();
    ~DominoLobby() override;

    // The launcher's creator for "DominoLobby".
    static std::unique_ptr<launcher::IApp> create();

    void firstInit(const launcher::Flashvars& flashvars) override;
    void initialize(const launcher::Flashvars& flashvars) override;
    platform::DisplayObject* displayRoot() override { return this; }

    // A host page's report that it blocked the window of a link: posted for the screens.
    static void reOpen(const QString& link);
    // The host page's answer to "getBrowserVersion".
    static void identifyBrowserVersion(const QString& version);
    // A memory-release hint before a large reply; this runtime has no such request.
    static void clear() {}

    bool startPending() const { return m_start.isActive(); }

private:
    void startSequence();
    void removal();

    platform::ScopedTimer m_start;
};

}  // namespace domlobby
