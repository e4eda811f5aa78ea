#pragma once

#include <QString>

#include <any>
#include <functional>

#include "platform/bus/SimpleCommand.h"

namespace bglobby {

// The lobby's start-up: registers the lobby model, then the main screen's mediator on the
// lobby's root (the body). The screen installs its creator; without one the model stands alone.
class CommandOfStartUp : public platform::SimpleCommand {
public:
    inline static const QString NAME = QStringLiteral("BGLobbyCommpanOfStartup");
    inline static const QString STARTUP = QStringLiteral("BGLobbyCommpanOfStartupStartup");

    using MediatorCreator = std::function<void(const std::any& root)>;
    static void setApplicationMediatorCreator(MediatorCreator creator);

    void execute(const platform::Notification& notification) override;
};

}  // namespace bglobby
