#pragma once

#include "platform/bus/SimpleCommand.h"

namespace bura {

// The table's reaction to each table notification, told apart by the relayed type: a fixed
// sequence of drawing, locking, message and request calls. Keeps nothing between runs.
class TableCommand : public platform::SimpleCommand {
public:
    static constexpr bool REUSABLE = true;
    void execute(const platform::Notification& notification) override;
};

}  // namespace bura
