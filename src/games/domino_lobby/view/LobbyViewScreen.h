#pragma once

#include <memory>
#include <vector>

#include "games/domino_lobby/mediator/LobbyScreen.h"
#include "games/domino_lobby/view/ViewContext.h"

namespace platform {
class DisplayObject;
}

namespace domlobby {

class LobbyView;
class ModelOfLobby;

// The lobby screen the application mediator drives: the lobby view on the module's display with
// the message box above it, the view's requests going to the session router, the launcher and
// the bus, and the message box following the message model.
class LobbyViewScreen : public LobbyScreen {
public:
    explicit LobbyViewScreen(platform::DisplayObject* module);
    ~LobbyViewScreen() override;

    // Makes the application mediator build this screen.
    static void install();

    void updateTablesGrid(const std::vector<link::Json>& rows, int page) override;
    void addRowToGrid(const link::Json& row) override;
    void updateTable(const link::Json& row) override;
    void newTournamentTables(const std::vector<link::Json>& rows) override;
    void addTournamentRows(const std::vector<link::Json>& rows) override;
    void removeTournamentRow(int tournamentId) override;
    void invalidateTournamentRow(const link::Json& row) override;
    void newSaGTables(const std::vector<link::Json>& rows) override;
    void addSaGRows(const std::vector<link::Json>& rows) override;
    void removeSaGRow(int tournamentId) override;
    void invalidateSaGRow(const link::Json& row) override;
    void resetTournamentChosenRow() override;
    void openTournamentDetails() override;
    void updateTournamentDetails(const link::Json& details) override;
    void tournamentDetailsToggleRegButton() override;
    void tournamentDetailsToggleButtonTo(const ToggleBody& body) override;
    void tournamentDetailsToggleRefButtonTo(const ToggleBody& body) override;
    void tournamentDetailsPopupAddPlayers(const link::Json& page) override;
    void tournamentDetailsPopupAddOrRemoveUser(const link::Json& body) override;
    void tournamentDetailsPopupUpdateTournamentInfo(const link::Json& body) override;
    void resize(double width, double height) override;

    LobbyView* view() const { return m_view.get(); }
    // The context the screens are built with (the module's own settings).
    static ViewContext& moduleContext();

private:
    std::shared_ptr<ModelOfLobby> m_model;
    std::shared_ptr<LobbyView> m_view;
};

}  // namespace domlobby
