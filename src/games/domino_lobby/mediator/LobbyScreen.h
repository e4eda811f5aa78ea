#pragma once

#include <vector>

#include "link/codec/Json.h"

namespace domlobby {

struct ToggleBody;

// What the application mediator asks of the lobby screen: the lists, the tournament details
// and the layout. The screen library implements it; bodies come as the senders posted them.
class LobbyScreen {
public:
    virtual ~LobbyScreen() = default;

    virtual void updateTablesGrid(const std::vector<link::Json>& rows, int page) = 0;
    virtual void addRowToGrid(const link::Json& row) = 0;
    virtual void updateTable(const link::Json& row) = 0;
    virtual void newTournamentTables(const std::vector<link::Json>& rows) = 0;
    virtual void addTournamentRows(const std::vector<link::Json>& rows) = 0;
    virtual void removeTournamentRow(int tournamentId) = 0;
    virtual void invalidateTournamentRow(const link::Json& row) = 0;
    virtual void newSaGTables(const std::vector<link::Json>& rows) = 0;
    virtual void addSaGRows(const std::vector<link::Json>& rows) = 0;
    virtual void removeSaGRow(int tournamentId) = 0;
    virtual void invalidateSaGRow(const link::Json& row) = 0;
    virtual void resetTournamentChosenRow() = 0;
    virtual void openTournamentDetails() = 0;
    virtual void updateTournamentDetails(const link::Json& details) = 0;
    virtual void tournamentDetailsToggleRegButton() = 0;
    virtual void tournamentDetailsToggleButtonTo(const ToggleBody& body) = 0;
    virtual void tournamentDetailsToggleRefButtonTo(const ToggleBody& body) = 0;
    virtual void tournamentDetailsPopupAddPlayers(const link::Json& page) = 0;
    virtual void tournamentDetailsPopupAddOrRemoveUser(const link::Json& body) = 0;
    virtual void tournamentDetailsPopupUpdateTournamentInfo(const link::Json& body) = 0;
    // The lobby's area (the display less the launcher's side bar) and the message box's.
    virtual void resize(double width, double height) = 0;
};

}  // namespace domlobby
