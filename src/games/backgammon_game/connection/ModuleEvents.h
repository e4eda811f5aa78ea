#pragma once

#include "launcher/windows/ExternalEventSender.h"

namespace bg {

// The module's one module-event sender; the entry gives it the stage at start-up.
class ModuleEvents {
public:
    static launcher::ExternalEventSender& sender();
};

}  // namespace bg
