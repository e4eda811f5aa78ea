#pragma once

#include "platform/bus/SimpleCommand.h"

namespace bura {

// Lobby notifications, told apart by the relayed type: the host's wait list and its answers.
class LobbyCommand : public platform::SimpleCommand {
public:
    static constexpr bool REUSABLE = true;
    void execute(const platform::Notification& notification) override;
};

}  // namespace bura
