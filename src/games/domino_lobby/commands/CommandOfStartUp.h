#pragma once

#include <QString>

#include "platform/bus/SimpleCommand.h"

namespace domlobby {

// The lobby's start-up: registers the lobby model unless one is registered, then the
// application mediator on the module (the body) unless one is registered, so a later start
// finds both and the screens keep their state.
class CommandOfStartUp : public platform::SimpleCommand {
public:
    static inline const QString STARTUP = QStringLiteral("domino.lobby.Startup");
    static constexpr bool REUSABLE = true;

    void execute(const platform::Notification& notification) override;
};

}  // namespace domlobby
