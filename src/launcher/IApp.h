#pragma once

#include "launcher/Flashvars.h"

namespace platform {
class DisplayObject;
}

namespace launcher {

// The module contract: the main class of every game module implements it (and is a display
// object, reached through displayRoot()). The launcher creates each module once, through the
// AppFactory, while it is off the display, and never destroys it.
//
// What the launcher relies on:
// - firstInit and initialize take the flashvars at once and never need the module on the
//   display; both may also come while it is shown, and the launcher then takes it off the
//   display and puts it back at once;
// - being put on the display (IModuleContainer::addModule) after either call starts or
//   reconnects the module's sessions; being taken off (removeModule) disconnects them and
//   resets its views, and the instance stays usable for a later initialize;
// - it talks to the launcher only through module events on the stage (ExternalEventSender).
// An exception thrown by firstInit or initialize is caught and traced by the launcher, which
// then shows nothing of that module.
class IApp {
public:
    virtual ~IApp() = default;

    // The first start values of this instance for a pool.
    virtual void firstInit(const Flashvars& flashvars) = 0;
    // New start values for a pooled instance that is shown again.
    virtual void initialize(const Flashvars& flashvars) = 0;
    // The display object the app viewer puts into its module container; the module keeps
    // ownership. Headless fakes return nullptr.
    virtual platform::DisplayObject* displayRoot() = 0;
};

}  // namespace launcher
