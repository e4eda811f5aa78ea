#pragma once

#include <memory>

#include "launcher/IApp.h"
#include "platform/display/Sprite.h"

namespace dom {

// The domino table module as the launcher hosts it: copies the start values, loads the texts and
// then connects the session, runs the start-up the first time it stands on a stage, reconnects
// each time the reused module is shown again, and on every removal closes a running game,
// clears the views and the model and disconnects.
class Domino : public platform::Sprite, public launcher::IApp {
public:
    Domino();
    ~Domino() override;

    // The launcher's creator for "DominoGame".
    static std::unique_ptr<launcher::IApp> create();

    void firstInit(const launcher::Flashvars& flashvars) override;
    void initialize(const launcher::Flashvars& flashvars) override;
    platform::DisplayObject* displayRoot() override { return this; }

    // The host page's answer to "getBrowserVersion".
    static void identifyBrowserVersion(const QString& version);

private:
    void startUp();
    void removal();
};

}  // namespace dom
