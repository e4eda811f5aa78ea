/*
 * Opens and closes the lobby's server sessions and passes each request on to the session that
 * carries its side of the protocol. connectToAll() fixes the mode, and from then on tableSession()
 * and tournamentSession() pick the target afresh at each call. The requests themselves are built
 * and sent by TableSide and TournamentSide, so no protocol knowledge lives here. Before the first
 * successful pass through connectToAll() the two-server default is in force.
 */
#include "games/backgammon_lobby/connection/ServerCommunication.h"

#include "games/backgammon_lobby/connection/ErrorPolicy.h"
#include "games/backgammon_lobby/connection/TableSide.h"
#include "games/backgammon_lobby/connection/TournamentSide.h"
#include "games/backgammon_lobby/enums/Notifications.h"
#include "games/backgammon_lobby/model/Config.h"
#include "link/diagnostics/FlashLogSender.h"
#include "link/utils/ModuleId.h"
#include "platform/Trace.h"
#include "platform/bus/Facade.h"

namespace bglobby {

// Getters are bound instead of values, because the connector and the session key can change
// between connects. Capturing this is sound since Token is private: only instance() can build the
// object, and it never deletes it.
ServerCommunication::ServerCommunication(Token) {
    // The lobby's diagnostics travel over the table session of two-server mode only.
    link::FlashLogSender::instance(link::ModuleId::BackgammonLobby)
        .bind([this] { return m_games.connector(); }, [] { return Config::instance().sessionKey; });
}

ServerCommunication& ServerCommunication::instance() {
    // Never destroyed: a connector going down with the statics would reach for a gone clock.
    static ServerCommunication* const router = new ServerCommunication(Token{});
    return *router;
}

void ServerCommunication::connectToAll() {
    // Runs before the key check, so a call without a usable key still leaves every session closed.
    // The mode then keeps its earlier value.
    disconnectAll();
    const Config& config = Config::instance();
    if (!config.hasSessionKey()) {
        platform::trace("bglobby", QStringLiteral("not connecting: the launch values hold no usable session key"));
        platform::Facade::getInstance().sendNotification(Notifications::ACTION_OPEN_SIMPLE_POPUP,
                                                         QStringLiteral("words.unknownSession"));
        return;
    }
    // Must be set before any request is forwarded, as both session pickers read it.
    m_twoServerMode = config.multiServerConnectionEnabled;
    if (m_twoServerMode) {
        m_games.connectToServer();
        m_tournaments.connectToServer();
    } else {
        m_full.connectToServer();
    }
}

void ServerCommunication::disconnectAll() {
    ErrorPolicy::cancelAll();
    // Goes through all three sessions whatever the mode, because Config may name another mode than
    // the one the open sessions were made under.
    for (LobbySession* session : {&m_games, &m_tournaments, &m_full}) {
        if (session->connector()) session->disconnect();
    }
}

void ServerCommunication::getTable(const Filter& filter) {
    TableSide::getTable(tableSession(), filter);
}

void ServerCommunication::createTable(int /*operatorId: not sent*/, int gameType, double stake, double limit,
                                      bool isAvailble, int timeTypeId, bool isAllowChange, int tableTypeId,
                                      const QString& userName, const QString& terms, int score) {
    // The game type moves from second place to fifth here. Numbers and flags convert into each
    // other silently, so a slip in this order would still compile.
    TableSide::createTable(tableSession(), stake, limit, isAvailble, gameType, timeTypeId, isAllowChange, tableTypeId,
                           userName, terms, score);
}

void ServerCommunication::joinTable(const QString& tableId, int status, double /*stake: not used*/) {
    TableSide::joinTable(tableSession(), tableId, status);
}

void ServerCommunication::getTournaments(int type) {
    TournamentSide::getTournaments(tournamentSession(), type);
}

void ServerCommunication::getTournamentDetails(int tournamentId) {
    TournamentSide::getTournamentDetails(tournamentSession(), tournamentId);
}

void ServerCommunication::getTournamentInfo(int tournamentId) {
    TournamentSide::getTournamentInfo(tournamentSession(), tournamentId);
}

void ServerCommunication::registerOnTournament(int tournamentId, bool isRegister) {
    TournamentSide::registerOnTournament(tournamentSession(), tournamentId, isRegister);
}

void ServerCommunication::getTournamentGamesInfo(int tournamentId, int index, int count) {
    TournamentSide::getTournamentGamesInfo(tournamentSession(), tournamentId, index, count);
}

void ServerCommunication::getTournamentPlayersInfo(int tournamentId, int index, int count) {
    TournamentSide::getTournamentPlayersInfo(tournamentSession(), tournamentId, index, count);
}

void ServerCommunication::openTournamentGame(const QString& tableId, int status) {
    TournamentSide::openTournamentGame(tournamentSession(), tableId, status);
}

}  // namespace bglobby
