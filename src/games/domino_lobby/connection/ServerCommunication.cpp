/*
 * Single entry point through which the lobby reaches its servers. Connecting reads the mode from
 * Config and opens either one full session or a games and a tournaments session. Table, history
 * and avatar requests then go to whatever tableSession() returns and tournament requests to
 * tournamentSession(), with arguments passed on unchanged. No state is kept here about the
 * requests themselves.
 */
#include "games/domino_lobby/connection/ServerCommunication.h"

#include "games/domino_lobby/model/Config.h"
#include "games/domino_lobby/model/MessageBoxModel.h"
#include "link/diagnostics/FlashLogSender.h"
#include "link/utils/ModuleId.h"
#include "platform/Trace.h"

namespace domlobby {

// Both lambdas are evaluated when the sender calls them, so they see the connector and session key
// of that moment. The captured this stays valid because the instance is never destroyed.
ServerCommunication::ServerCommunication(Token) {
    // The lobby's diagnostics travel over the game-lobby session of two-server mode only.
    link::FlashLogSender::instance(link::ModuleId::DominoLobby)
        .bind([this] { return m_games.connector(); }, [] { return Config::instance().sessionKey; });
}

ServerCommunication& ServerCommunication::instance() {
    // Never destroyed: a connector going down with the statics would reach for a gone clock.
    static ServerCommunication* const router = new ServerCommunication(Token{});
    return *router;
}

void ServerCommunication::connectToAllServer() {
    const Config& config = Config::instance();
    // The mode is copied so that disconnectFromAllServer picks its sessions by the value used
    // here, even if Config changes in between.
    m_twoServerMode = config.multiServerConnectionEnabled;
    // Without a usable key no session is touched; the player gets a message box without an OK
    // button.
    if (!config.hasSessionKey()) {
        platform::trace("domlobby", QStringLiteral("not connecting: the launch values hold no usable session key"));
        MessageBoxModel::instance().showMessage(QStringLiteral("words.unknownSession"), false);
        return;
    }
    if (m_twoServerMode) {
        m_games.connectToServer();
        m_tournaments.connectToServer();
    } else {
        m_full.connectToServer();
    }
}

// A session that has never connected holds no connector and is skipped, so this may be called
// before any connect, or after one that stopped for lack of a key. The connectors stay in place,
// disconnected, until the next connectToServer.
void ServerCommunication::disconnectFromAllServer() {
    if (m_twoServerMode) {
        if (m_games.connector()) m_games.disconnect();
        if (m_tournaments.connector()) m_tournaments.disconnect();
    } else if (m_full.connector()) {
        m_full.disconnect();
    }
}

void ServerCommunication::getTable(const Filter& filter, bool firstLoad, int index) {
    tableSession().getTable(filter, firstLoad, index);
}

void ServerCommunication::joinTable(const QString& tableId) {
    tableSession().joinTable(tableId);
}

void ServerCommunication::createTable(const QString& userName, int operatorId, double stake, double score,
                                      double point, bool isDouble, bool dry, bool isAvailble) {
    tableSession().createTable(userName, operatorId, stake, score, point, isDouble, dry, isAvailble);
}

void ServerCommunication::reJoinTable(const QString& tableId) {
    tableSession().reJoinTable(tableId);
}

void ServerCommunication::getHistory() {
    tableSession().getHistory();
}

void ServerCommunication::getActiveGames() {
    tableSession().getActiveGames();
}

void ServerCommunication::changeAvatar(int avatarId) {
    tableSession().changeAvatar(avatarId);
}

void ServerCommunication::openGameHistory(const QString& tableId) {
    tableSession().openGameHistory(tableId);
}

// From here on, requests go through the tournament session instead of the table session.
void ServerCommunication::getTournaments() {
    tournamentSession().getTournaments();
}

void ServerCommunication::getTournamentDetails(int tournamentId) {
    tournamentSession().getTournamentDetails(tournamentId);
}

void ServerCommunication::getTournamentInfo(int tournamentId) {
    tournamentSession().getTournamentInfo(tournamentId);
}

void ServerCommunication::registerOnTournament(int tournamentId) {
    tournamentSession().registerOnTournament(tournamentId);
}

void ServerCommunication::getTournamentPlayersInfo(int tournamentId, int index, int count) {
    tournamentSession().getTournamentPlayersInfo(tournamentId, index, count);
}

void ServerCommunication::openTournamentGame(const QString& tableId) {
    tournamentSession().openTournamentGame(tableId);
}

}  // namespace domlobby
