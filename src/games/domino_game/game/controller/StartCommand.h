#pragma once

#include <functional>

#include "platform/bus/SimpleCommand.h"

namespace platform {
class DisplayObject;
}

namespace dom {

// The table's start-up, once per process at the module's first display: registers the player
// proxy and the table model on the shared bus, then has the table screen built on the module's
// root (the body) by the builder the entry set.
class StartCommand : public platform::SimpleCommand {
public:
    using ScreenBuilder = std::function<void(platform::DisplayObject* root)>;
    static void setScreenBuilder(ScreenBuilder builder);

    void execute(const platform::Notification& notification) override;
};

}  // namespace dom
