#pragma once

#include <QString>

#include <functional>

#include "link/codec/Json.h"
#include "link/realtime/ServerEventRecord.h"

namespace bg {

// What the session asks of the parts built around it: the turn clocks, the popup overlay, the
// server-event handler and the table restore. An unset hook does nothing (a query answers false).
struct SessionHooks {
    // Stops the action clock and the time bank.
    std::function<void()> stopClocks;
    // The popup overlay shows a waiting popup.
    std::function<bool()> isWaitingPopupShown;
    // Stops the countdown of the countdown popup, when one exists.
    std::function<void()> stopCountdown;
    // Every server event, as the connector delivers it.
    std::function<void(const link::ServerEventRecord&)> serverEvent;
    // The answer objects that carry table data: the joiner's (JOIN_TABLE), the general one
    // (GUEST_JOIN's and JOIN_TOURNAMENT_GAME's `Table`), and a rejoined table (REJOIN_TABLE).
    std::function<void(const link::Json&)> joinerTableData;
    std::function<void(const link::Json&)> tableData;
    std::function<void(const link::Json&)> restoreTable;
    // The opponent is back after return code 34: the remembered request may be repeated.
    std::function<void()> askedForStaying;
    // The owner's wait list of join offers: whether it exists, add an offer (the event object),
    // remove a player's offer, and how many offers are left.
    std::function<bool()> waitListExists;
    std::function<void(const link::Json&)> addWaitListRow;
    std::function<void(const QString&)> removeWaitListRow;
    std::function<int()> waitListOfferAmount;
};

}  // namespace bg
