#pragma once

#include <QString>

#include <cstdint>
#include <optional>

#include "link/codec/Json.h"

namespace bura {

// The lobby's requests to the game server and its replies and events: lobby facts, the tables
// and tournaments grids' rows, joining and creating tables, registrations and the balance.
// Amounts in the records the screens give are in currency units; the wire's hundredths are made
// here.
class LobbyManager {
public:
    // Requests
    // The first page of tables of the chosen game, any limit.
    static void defaultfilterUpdate();
    // The lobby's filter record: free, royalBura, score, threeOfKind, minBet, maxBet (currency
    // units, -1 any), itemCount and index (-1 or 0 a first page, else the rows shown).
    static void filterUpdate(const link::Json& filter);
    // The create-table form's record: gameType, royalBura, scores, threeOfAKind, minBet (currency
    // units), time.
    static void createNewTable(const link::Json& create);
    // A table row's id; an id that is no whole number sends nothing.
    static void joinToTable(const QString& tableId);
    // Request 46 with the rematch form's record (gameType, royalBura, scores, minBet,
    // threeOfAKind, time) as the rematch table; the stake stays in currency units.
    static void reNewTable(const link::Json& rematch);

    // Mode tabs 0 (three cards) and 1 (five cards) choose the game of every table request.
    static void chooseMode(int tab);
    // Tournament tab 0 "all2", 1 "regular", 2 "guaranteed", 3 "freeRoll", 4 "sitAndGo"; another
    // tab sends nothing.
    static void selectTournamentFilter(int tab);
    static std::optional<QString> tournamentFilterName(int tab);

    // An amount in currency units as hundredths, rounded to the nearest whole number; -1 (any)
    // stays -1, and an amount that is no finite number reads -1 with a trace line.
    static std::int64_t hundredths(double amount);

    // Replies and events
    static void joinLobby(const link::Json& d);
    static void lobbyFilter(const link::Json& d);
    static void createTable(const link::Json& d);
    static void joinTableResponce(const link::Json& d);
    static void updateTournamentFilter(const link::Json& d);
    static void convertResponce(const link::Json& d);
    static void newTable(const link::Json& d);
    static void rejectedByTableHost(const link::Json& d);
    static void updateTable(const link::Json& d);
    static void updateBallance(const link::Json& d);
    static void vipPoints(const link::Json& d);
    static void ratingPoints(const link::Json& d);
    static void updateRegOnTournament(const link::Json& d);
    // A new or changed tournament (its tournamentInfo) for the tournaments grid.
    static void tournamentRow(const link::Json& d);
    // A change of a listed tournament: one not listed (another tab's, or id 0) is not added.
    static void updateTournamentRow(const link::Json& d);
    // Every row of the tournament leaves the tournaments grid.
    static void removeTournamentRow(int tournamentId);
    static void resetView();
};

}  // namespace bura
