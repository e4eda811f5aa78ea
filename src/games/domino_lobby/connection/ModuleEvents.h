#pragma once

#include "launcher/windows/ExternalEventSender.h"

namespace domlobby {

// The lobby's one module-event sender; the entry gives it the display root at each start.
class ModuleEvents {
public:
    static launcher::ExternalEventSender& sender();
};

}  // namespace domlobby
