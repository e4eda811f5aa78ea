#pragma once

#include "platform/bus/Notification.h"
#include "platform/bus/Notifier.h"

namespace platform {

// Work run for a notification name. The facade makes a new instance for every notification,
// so a command keeps no state between runs.
class SimpleCommand : public Notifier {
public:
    virtual void execute(const Notification& notification) = 0;
};

}  // namespace platform
