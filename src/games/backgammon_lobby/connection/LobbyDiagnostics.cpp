/*
 * Writes the message to the local trace first, then gives it to the log sender of the backgammon
 * lobby module.
 */
#include "games/backgammon_lobby/connection/LobbyDiagnostics.h"

#include "link/diagnostics/FlashLogSender.h"
#include "link/utils/ModuleId.h"
#include "platform/Trace.h"

namespace bglobby {

void LobbyDiagnostics::reportError(const QString& message) {
    platform::trace("bglobby", message);
    link::FlashLogSender::instance(link::ModuleId::BackgammonLobby).sendErrorMessage(message, {});
}

}  // namespace bglobby
