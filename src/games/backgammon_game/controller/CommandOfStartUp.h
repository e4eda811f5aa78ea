#pragma once

#include <QString>

#include <any>
#include <functional>

#include "platform/bus/SimpleCommand.h"

namespace bg {

// The module's start-up: registers the board, checker-place and game models, then the
// application mediator on the module's root (the body), which builds the table screen. The
// mediator comes from the table view, which installs its creator; without one the models stand
// alone.
class CommandOfStartUp : public platform::SimpleCommand {
public:
    inline static const QString NAME = QStringLiteral("BGGameCommandOfStartUp");
    inline static const QString STARTUP = QStringLiteral("BGGameCommandOfStartUpStartup");

    // Registers the application mediator for the module's root; nullptr removes the creator.
    using MediatorCreator = std::function<void(const std::any& root)>;
    static void setApplicationMediatorCreator(MediatorCreator creator);

    void execute(const platform::Notification& notification) override;
};

}  // namespace bg
