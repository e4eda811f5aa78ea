#include "games/bura/game/controller/LobbyCommand.h"

#include "games/bura/game/GameManager/MessageBoxManager.h"
#include "games/bura/game/GameManager/MessageManager.h"
#include "games/bura/game/notify.h"
#include "link/codec/Json.h"
#include "platform/Trace.h"
#include "platform/bus/Notification.h"

namespace bura {

void LobbyCommand::execute(const platform::Notification& notification) {
    const QString& type = notification.type();
    const link::Json* body = notification.bodyAs<link::Json>();
    if (type == notify::GAME_OFFER) {
        if (body) MessageBoxManager::showOfferList(*body);
    } else if (type == notify::GAME_OFFER_ANSWER) {
        if (body) MessageManager::sendOfferAnswer(*body);
    } else if (type == notify::FILTER_UPDATE || type == notify::NEW_TABLE || type == notify::JOIN_TO_TABLE) {
        platform::trace("bura", QStringLiteral("%1: the lobby screen is not part of this build").arg(type));
    }
}

}  // namespace bura
