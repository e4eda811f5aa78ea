#pragma once

#include "launcher/windows/ExternalEventSender.h"

namespace bglobby {

// The lobby's one module-event sender; the entry gives it the stage at the first display.
class ModuleEvents {
public:
    static launcher::ExternalEventSender& sender();
};

}  // namespace bglobby
