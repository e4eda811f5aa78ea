#pragma once

#include "platform/bus/Notification.h"
#include "platform/bus/Notifier.h"

namespace platform {

// Work run for a notification name. The facade makes a new instance for every notification,
// so a command keeps no state between runs. A class that leaves nothing behind from one run
// to the next may declare
//     static constexpr bool REUSABLE = true;
// and the facade keeps its instance for the next run instead (a fresh one still for a run
// nested in a running one).
class SimpleCommand : public Notifier {
public:
    virtual void execute(const Notification& notification) = 0;
};

}  // namespace platform
