#pragma once

namespace platform {
class EventDispatcher;
}

namespace launcher {

class IApp;

// The app viewer's module container as the hosting logic sees it. addModule puts the module's
// display root into the container, so the module's added-to-display handling runs inside the
// call; removeModule takes it out again, running its removal handling. The container never
// owns the module.
class IModuleContainer {
public:
    virtual ~IModuleContainer() = default;

    // The stage on which modules raise their module events and the launcher listens.
    virtual platform::EventDispatcher& stage() = 0;
    virtual void addModule(IApp& module) = 0;
    virtual void removeModule(IApp& module) = 0;
    virtual bool containsModule(const IApp& module) const = 0;
};

}  // namespace launcher
