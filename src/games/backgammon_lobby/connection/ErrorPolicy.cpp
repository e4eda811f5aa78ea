/*
 * Turns a return code into popup notifications, sent at once or through the platform clock. Each
 * apply call takes a fresh ticket that travels in both its open and its close, so the two can be
 * matched. The timer ids go into one list shared by every caller, which cancelAll empties.
 */
#include "games/backgammon_lobby/connection/ErrorPolicy.h"

#include <algorithm>
#include <functional>
#include <vector>

#include "games/backgammon_lobby/enums/ErrorTexts.h"
#include "games/backgammon_lobby/enums/Notifications.h"
#include "platform/Clock.h"
#include "platform/bus/Facade.h"

namespace bglobby {

namespace {

void notify(const QString& name, std::any body = {}) {
    platform::Facade::getInstance().sendNotification(name, std::move(body));
}

std::vector<platform::TimerId>& pending() {
    static std::vector<platform::TimerId> timers;
    return timers;
}

void later(int delayMs, std::function<void()> callback) {
    std::vector<platform::TimerId>& timers = pending();
    // Ids of timers no longer active are dropped first, which keeps the list from growing with
    // each refused reply.
    std::erase_if(timers, [](platform::TimerId id) { return !platform::clock().isActive(id); });
    timers.push_back(platform::clock().callLater(delayMs, std::move(callback)));
}

}  // namespace

void ErrorPolicy::apply(int returnCode) {
    static quint64 lastTicket = 0;
    const quint64 ticket = ++lastTicket;
    const QString key = ErrorTexts::textKey(returnCode);
    const auto open = [key, ticket] { notify(Notifications::ACTION_OPEN_SIMPLE_POPUP, TicketedPopup{key, ticket}); };
    const auto close = [ticket] { notify(Notifications::ACTION_CLOSE_POPUP, PopupTicket{ticket}); };
    if (returnCode == ErrorTexts::TABLE_CREATION_IS_BLOCKED) {
        open();
        later(CLOSE_DELAY_MS, close);
        return;
    }
    later(SHOW_DELAY_MS, open);
    const bool stays = returnCode == ErrorTexts::USER_ALREADY_LOGGED_IN || returnCode == ErrorTexts::USER_BLOCKED ||
                       returnCode == ErrorTexts::USER_DOESNOT_EXISTS;
    // Both timers start now, so this popup stands for 3000 - 500 = 2500 ms.
    if (!stays) later(CLOSE_DELAY_MS, close);
}

void ErrorPolicy::cancelAll() {
    for (const platform::TimerId id : pending()) platform::clock().cancel(id);
    pending().clear();
}

}  // namespace bglobby
