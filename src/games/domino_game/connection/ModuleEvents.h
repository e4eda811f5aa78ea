#pragma once

#include "launcher/windows/ExternalEventSender.h"

namespace dom {

// The domino table's one module-event sender; the entry gives it the stage at each display.
class ModuleEvents {
public:
    static launcher::ExternalEventSender& sender();
};

}  // namespace dom
