#pragma once

#include "launcher/view/IModuleContainer.h"
#include "platform/display/Sprite.h"

namespace platform {
class Stage;
}

namespace launcher {

// The app viewer's module container: the shown module's display root is its only child. Module
// events are raised and heard on the stage. Build with std::make_shared.
class ModuleContainer : public platform::Sprite, public IModuleContainer {
public:
    explicit ModuleContainer(platform::Stage& stage) : m_stage(stage) {}

    platform::EventDispatcher& stage() override;
    // A module without a display root (or one not held by a shared_ptr) is traced and left off.
    void addModule(IApp& module) override;
    void removeModule(IApp& module) override;
    bool containsModule(const IApp& module) const override;

private:
    platform::Stage& m_stage;
};

}  // namespace launcher
