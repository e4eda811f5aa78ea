#pragma once

#include <QString>
#include <QtGlobal>

#include <functional>

#include "games/domino_lobby/model/Filter.h"

namespace domlobby {

// A new table as the create-table form sets it up; the stake in whole hundredths.
struct CreateTableRequest {
    qint64 stakeHundredths = 0;
    int score = 1;
    int point = 75;
    bool davi = false;
    bool dry = false;
    bool available = true;
};

// What the lobby's screens ask of the rest of the module: the session router's requests, the
// launcher's go-to-lobby, the diagnostics line and the bus. Unset entries do nothing.
struct LobbyViewActions {
    std::function<void(const Filter&, bool firstLoad, int startIndex)> getTable;
    std::function<void(const QString& tableId)> joinTable;
    std::function<void(const CreateTableRequest&)> createTable;
    std::function<void(int tournamentId)> getTournamentDetails;
    std::function<void(int tournamentId)> getTournamentInfo;
    std::function<void(int tournamentId, int index, int count)> getTournamentPlayersInfo;
    std::function<void(int tournamentId)> registerOnTournament;
    std::function<void()> gotoLobby;
    std::function<void(const QString&)> sendLog;
    // Posts a notification without a body, or with the tap body {id, rowId}.
    std::function<void(const QString& name, int id, int rowId)> post;
    // The logged-in user's name.
    std::function<QString()> userName;
};

}  // namespace domlobby
