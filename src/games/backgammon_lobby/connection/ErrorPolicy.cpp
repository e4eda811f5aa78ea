#include "games/backgammon_lobby/connection/ErrorPolicy.h"

#include "games/backgammon_lobby/enums/ErrorTexts.h"
#include "games/backgammon_lobby/enums/Notifications.h"
#include "platform/Clock.h"
#include "platform/bus/Facade.h"

namespace bglobby {

namespace {

void notify(const QString& name, std::any body = {}) {
    platform::Facade::getInstance().sendNotification(name, std::move(body));
}

}  // namespace

void ErrorPolicy::apply(int returnCode) {
    const QString key = ErrorTexts::textKey(returnCode);
    if (returnCode == ErrorTexts::TABLE_CREATION_IS_BLOCKED) {
        notify(Notifications::ACTION_OPEN_SIMPLE_POPUP, key);
        platform::clock().callLater(CLOSE_DELAY_MS, [] { notify(Notifications::ACTION_CLOSE_POPUP); });
        return;
    }
    platform::clock().callLater(SHOW_DELAY_MS, [key] { notify(Notifications::ACTION_OPEN_SIMPLE_POPUP, key); });
    const bool stays = returnCode == ErrorTexts::USER_ALREADY_LOGGED_IN || returnCode == ErrorTexts::USER_BLOCKED ||
                       returnCode == ErrorTexts::USER_DOESNOT_EXISTS;
    if (!stays) platform::clock().callLater(CLOSE_DELAY_MS, [] { notify(Notifications::ACTION_CLOSE_POPUP); });
}

}  // namespace bglobby
