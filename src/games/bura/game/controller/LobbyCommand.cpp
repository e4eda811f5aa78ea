/*
 * Turns lobby notifications into manager calls, choosing by the notification's type and then by
 * what its body holds. Offers go to the message box, answers to MessageManager, and filter,
 * new-table and join requests to LobbyManager. The command holds no state of its own between
 * calls.
 */
#include "games/bura/game/controller/LobbyCommand.h"

#include "games/bura/game/GameManager/LobbyManager.h"
#include "games/bura/game/GameManager/MessageBoxManager.h"
#include "games/bura/game/GameManager/MessageManager.h"
#include "games/bura/game/model/WireValues.h"
#include "games/bura/game/notify.h"
#include "link/codec/Json.h"
#include "platform/bus/Notification.h"

namespace bura {

void LobbyCommand::execute(const platform::Notification& notification) {
    const QString& type = notification.type();
    // Null when the body is not JSON; each branch tests it, so such a notification is ignored
    // without a trace.
    const link::Json* body = notification.bodyAs<link::Json>();
    if (type == notify::GAME_OFFER) {
        if (body) MessageBoxManager::showOfferList(*body);
    } else if (type == notify::GAME_OFFER_ANSWER) {
        if (body) MessageManager::sendOfferAnswer(*body);
    } else if (type == notify::FILTER_UPDATE) {
        if (body) LobbyManager::filterUpdate(*body);
    } else if (type == notify::NEW_TABLE) {
        if (body) LobbyManager::createNewTable(*body);
    } else if (type == notify::JOIN_TO_TABLE) {
        // A join may carry the table id as plain text or as a JSON value. Text is tried first, and
        // JSON is converted to text so that both reach joinToTable alike.
        if (const QString* id = notification.bodyAs<QString>())
            LobbyManager::joinToTable(*id);
        else if (body)
            LobbyManager::joinToTable(WireValues::toText(*body));
    }
}

}  // namespace bura
