#pragma once

#include <memory>

#include "launcher/IApp.h"
#include "platform/display/Sprite.h"

namespace platform {
class TextField;
}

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

    // The version at the stage's bottom-right corner, once the texts are in.
    platform::TextField* versionLabel() const { return m_versionLabel.get(); }

private:
    void startUp();
    void removal();
    void addVersionLabel();
    void followStageForLabel(bool on);
    void placeVersionLabel();

    std::shared_ptr<platform::TextField> m_versionLabel;
    platform::DisplayObject* m_labelStage = nullptr;
    std::weak_ptr<const void> m_labelStageLife;
};

}  // namespace dom
