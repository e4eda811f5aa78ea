/*
 * Passes a server return code on unchanged as a notification and leaves its display to the
 * receivers.
 */
#include "games/bura/game/GameManager/ErrorManager.h"

#include "games/bura/game/notify.h"
#include "platform/bus/Facade.h"

namespace bura {

void ErrorManager::serverErrors(int code) {
    platform::Facade::getInstance().sendNotification(notify::SERVER_ERROR, code);
}

}  // namespace bura
