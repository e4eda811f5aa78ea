#pragma once

#include <memory>
#include <vector>

#include "games/domino_lobby/view/ViewContext.h"
#include "kit/lobbyview/BaseView.h"
#include "link/codec/Json.h"

namespace kit {
class LobbyHeader;
class Tabs;
}  // namespace kit

namespace domlobby {

class CreateTable;
class Lobby;
class SitAndGos;
class TournamentDetails;
class Tournaments;

// The whole visible lobby: a portrait design turned on the landscape stage, with the header,
// the mode tabs, one tab screen (games, tournaments or sit-and-go) and, when opened, the
// create-table form or a tournament's details above the tabs. Built once for the module's life.
class LobbyView : public kit::BaseView {
public:
    explicit LobbyView(const ViewContext& context);
    ~LobbyView() override;

    void showLobby();
    // Note the order: width first. The portrait design is the stage turned, so its width is
    // the stage's height.
    void resize(double width, double height, double yPos) override;

    void updateTablesGrid(const std::vector<link::Json>& rows, int page);
    void addRowToGrid(const link::Json& row);
    void updateTable(const link::Json& row);
    void newTournamentTables(const std::vector<link::Json>& rows);
    void addTournamentRows(const std::vector<link::Json>& rows);
    void removeTournamentRow(int id);
    void invalidateTournamentRow(const link::Json& row);
    void newSaGTables(const std::vector<link::Json>& rows);
    void addSaGRows(const std::vector<link::Json>& rows);
    void removeSaGRow(int id);
    void invalidateSaGRow(const link::Json& row);
    void resetTournamentChosenRow();
    void openTournamentDetails();
    // Ignored while the details are closed.
    void updateTournamentDetails(const link::Json& data);
    void tournamentDetailsToggleRegButton();
    void tournamentDetailsToggleButtonTo(int tournamentId, bool visible);
    void tournamentDetailsToggleRefButtonTo(int tournamentId, bool visible);
    void tournamentDetailsPopupAddPlayers(const link::Json& data);
    void tournamentDetailsPopupAddOrRemoveUser(const link::Json& data);
    void tournamentDetailsPopupUpdateTournamentInfo(const link::Json& data);
    void updateLimits(double minBet, double maxBet);
    void updateBallanceTab(double balance);

    kit::LobbyHeader* header() const { return m_header.get(); }
    kit::Tabs* modeTabs() const { return m_modeTabs.get(); }
    Lobby* lobby() const { return m_lobby.get(); }
    Tournaments* tournaments() const { return m_tournaments.get(); }
    SitAndGos* sitAndGos() const { return m_sitAndGos.get(); }
    CreateTable* createTable() const { return m_createTable.get(); }
    TournamentDetails* tourDetails() const { return m_tourDetails.get(); }
    platform::Sprite* turned() const { return m_turned.get(); }

private:
    void modeChosen(int id);
    void back();
    void openCreateTable();

    const ViewContext& m_context;
    std::shared_ptr<platform::Sprite> m_turned = std::make_shared<platform::Sprite>();
    std::shared_ptr<platform::Sprite> m_screens = std::make_shared<platform::Sprite>();
    std::shared_ptr<platform::Sprite> m_tabsLayer = std::make_shared<platform::Sprite>();
    std::shared_ptr<platform::Sprite> m_overlays = std::make_shared<platform::Sprite>();
    std::shared_ptr<kit::LobbyHeader> m_header;
    std::shared_ptr<kit::Tabs> m_modeTabs;
    std::shared_ptr<Lobby> m_lobby;
    std::shared_ptr<Tournaments> m_tournaments;
    std::shared_ptr<SitAndGos> m_sitAndGos;
    std::shared_ptr<CreateTable> m_createTable;
    std::shared_ptr<TournamentDetails> m_tourDetails;
};

}  // namespace domlobby
