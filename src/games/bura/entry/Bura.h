#pragma once

#include <memory>

#include "launcher/Flashvars.h"
#include "launcher/IApp.h"
#include "platform/display/Sprite.h"

namespace launcher {
class ExternalEventSender;
}

namespace bura {

// The card-game module as the launcher hosts it: on its first display it registers its state,
// commands and mediator, loads its texts, applies its start values (or the developer account),
// builds its views and connects; each re-show resets the table and reconnects with the new start
// values; leaving the display disconnects both links.
class Bura : public platform::Sprite, public launcher::IApp {
public:
    Bura();
    ~Bura() override;

    // The launcher's creator for "Bura".
    static std::unique_ptr<launcher::IApp> create();
    // The module events it raises ("externalEvent", "externalEvent_goToLobby").
    static launcher::ExternalEventSender& events();

    void firstInit(const launcher::Flashvars& flashvars) override;
    void initialize(const launcher::Flashvars& flashvars) override;
    platform::DisplayObject* displayRoot() override { return this; }

    // Applies start values to the settings and the state holders.
    void setFlashvars(const launcher::Flashvars& flashvars);
    // Closes both links when the session has them and lets their connection go, its reconnect
    // check with it; the next show makes a new one.
    static void closeConnection();

private:
    void startUp();
    void onTextsComplete();
    void applyDeveloperAccount();

    launcher::Flashvars m_flashvars;
    bool m_started = false;
};

}  // namespace bura
