#pragma once

#include <QString>

#include "link/codec/Json.h"

namespace bglobby {

class LobbySession;

// The tournament protocol of a lobby session: the list of a type, a tournament's details, info,
// players and games pages, registration, and the tournament game opened through a launch link.
// Stateless; what it keeps lives in the lobby model.
class TournamentSide {
public:
    TournamentSide() = delete;

    static void getTournaments(LobbySession& session, int type);
    static void getTournamentDetails(LobbySession& session, int tournamentId);
    static void getTournamentInfo(LobbySession& session, int tournamentId);
    static void registerOnTournament(LobbySession& session, int tournamentId, bool isRegister);
    static void getTournamentGamesInfo(LobbySession& session, int tournamentId, int index, int count);
    static void getTournamentPlayersInfo(LobbySession& session, int tournamentId, int index, int count);
    static void openTournamentGame(LobbySession& session, const QString& tableId, int status);

    static void onReply(LobbySession& session, int operationCode, const link::Json& record);
    static void onEvent(LobbySession& session, int eventCode, const link::Json& record);
};

}  // namespace bglobby
