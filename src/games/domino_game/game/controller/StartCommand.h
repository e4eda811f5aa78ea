#pragma once

#include "platform/bus/SimpleCommand.h"

namespace dom {

// The table's start-up, once per process at the module's first display: registers the player
// proxy and the table model on the shared bus. The body is the module's root.
class StartCommand : public platform::SimpleCommand {
public:
    void execute(const platform::Notification& notification) override;
};

}  // namespace dom
