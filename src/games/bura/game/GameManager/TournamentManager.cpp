/*
 * Passes tournament messages on to whoever shows them and sends the player's registration request.
 * List events become row changes through LobbyManager, while the players' and tables' replies go
 * straight to the tournament screen if one exists. Nothing is stored here, so a reply that arrives
 * without that screen is dropped.
 */
#include "games/bura/game/GameManager/TournamentManager.h"

#include <vector>

#include "games/bura/com/Access.h"
#include "games/bura/connection/ServerCommunication.h"
#include "games/bura/game/GameManager/LobbyManager.h"
#include "games/bura/game/GameManager/MessageBoxManager.h"
#include "games/bura/game/model/UserSessionProxy.h"
#include "games/bura/game/model/WireValues.h"
#include "games/bura/game/view/ITournamentView.h"
#include "games/bura/utils/connection/op/OpCodes.h"
#include "games/bura/utils/connection/op/OpParams.h"
#include "platform/Trace.h"

namespace bura {

using link::Json;
using W = WireValues;

namespace {

// A list member as its entries; anything but a list is traced and reads empty.
std::vector<Json> entriesOf(const Json& d, const char* name) {
    const Json& list = W::member(d, name);
    if (list.is_array()) return {list.begin(), list.end()};
    // A null member also reads as empty but leaves no trace; only a value of some other kind, such
    // as a number or an object, is reported.
    if (!list.is_null())
        platform::trace("bura", QStringLiteral("%1 is no list; shown empty").arg(QLatin1String(name)));
    return {};
}

}  // namespace

void TournamentManager::newTournamentCreated(const Json& d) {
    LobbyManager::tournamentRow(d);
}

void TournamentManager::tournamentUpdated(const Json& d) {
    MessageBoxManager::hideMessage();
    LobbyManager::updateTournamentRow(d);
}

void TournamentManager::removeTournament(const Json& d) {
    MessageBoxManager::hideMessage();
    // A removal needs only the id, whereas the new and updated events hand over their whole body.
    LobbyManager::removeTournamentRow(W::toInt(W::member(d, "tournamentID")));
}

void TournamentManager::tournamentPlayersUpdate(const Json& d) {
    // The view is looked up on each call and tested, since the screen may not exist when the reply
    // comes in.
    if (ITournamentView* view = Access::tournamentView())
        view->addPlayers(entriesOf(d, "tournamentPlayerView"));
}

void TournamentManager::tournamentTablesUpdate(const Json& d) {
    if (ITournamentView* view = Access::tournamentView())
        view->addTables(entriesOf(d, "tournamentTableView"));
}

// Without a session there is no operator id to send, so the call ends silently; a bad tournament
// id is traced.
void TournamentManager::sendRegistration(int tournamentId, bool isRegistering) {
    const auto session = Access::userSessionProxy();
    if (!session) return;
    if (tournamentId <= 0) {
        platform::trace("bura", QStringLiteral("registration for no tournament not sent"));
        return;
    }
    // The request's keys are the parameter numbers written as decimal text, as JSON object keys
    // must be strings.
    Json p = Json::object();
    p[std::to_string(OpParams::TOURNAMENT_ID)] = tournamentId;
    p[std::to_string(OpParams::OPERATOR_ID)] = session->operatorId;
    p[std::to_string(OpParams::IS_REGISTERING)] = isRegistering;
    // The session's table id changes only once sendOnce reports success. For tournament 42 it
    // becomes "42"; if the request is not sent, the id of the current table or tournament is left
    // alone.
    if (!ServerCommunication::instance().sendOnce(OpCodes::TOURNAMENT_REGISTRATION, p)) return;
    session->tableID = QString::number(tournamentId);
}

}  // namespace bura
