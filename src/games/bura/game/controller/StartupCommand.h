#pragma once

#include "games/bura/game/view/GameMediator.h"
#include "platform/bus/SimpleCommand.h"

namespace bura {

// Registers the module's state holders, its mediator and its two commands on the bus, once.
// The body is the module's root display object; the view builder and the stage size come from
// the entry.
class StartupCommand : public platform::SimpleCommand {
public:
    inline static const QString STARTUP = QStringLiteral("Bura.Startup");
    inline static const QString TABLE_COMMAND = QStringLiteral("Bura.tableCommand");
    inline static const QString LOBBY_COMMAND = QStringLiteral("Bura.lobbyCommand");

    // What the mediator is made with (the entry sets it before the start-up).
    static ViewSet::Builder& viewBuilder();
    static GameMediator::StageSize& stageSize();

    void execute(const platform::Notification& notification) override;
};

}  // namespace bura
