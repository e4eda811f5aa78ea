#pragma once

#include <memory>
#include <vector>

#include "games/bura/game/model/StakeLimits.h"
#include "kit/lobbyview/BaseView.h"
#include "kit/lobbyview/LobbyKitSettings.h"
#include "link/codec/Json.h"

namespace kit {
class CreateTableButton;
class Tabs;
}  // namespace kit

namespace bura {

class TablesGrid;
class TournamentsGrid;

// The lobby body: the mode tabs (three cards, five cards, tournaments); under a card mode the
// create-table button, the limit tabs and the open tables; under the tournament mode the
// tournament tabs and the tournaments. Its tabs ask for table pages ("bura.filterUpdate") and
// tournament lists; amounts in its requests are currency units.
class Lobby : public kit::BaseView {
public:
    static constexpr double kGap = 20;
    static constexpr double kAnyLimit = 1000;

    explicit Lobby(const kit::LobbyKitSettings& settings);
    ~Lobby() override;

    // Limit tabs from the currency's stake range: any, the balance tab, max / 100, max / 10, max.
    void updateLimits(StakeLimits limits);
    void updateBallanceTab(const QString& text);
    void showTables(const std::vector<link::Json>& rows);
    void tablePageArrived(int offset, int records);
    void showTournaments(const std::vector<link::Json>& rows);
    // Marks the tournament tab chosen, without an event.
    void chooseTournamentTab(int tab);
    void resize(double yPos, double width, double height) override;

    // The table list request from the offset (0 a first page) under the chosen limit tab.
    link::Json tableFilter(int offset) const;

    kit::Tabs* modeTabs() const { return m_modeTabs.get(); }
    kit::Tabs* limitTabs() const { return m_limitTabs.get(); }
    kit::Tabs* tournamentTabs() const { return m_tournamentTabs.get(); }
    kit::CreateTableButton* createTableButton() const { return m_createBtn.get(); }
    TablesGrid* tablesGrid() const { return m_tablesGrid.get(); }
    TournamentsGrid* tournamentsGrid() const { return m_tournamentsGrid.get(); }
    bool tournamentMode() const { return m_tournamentMode; }

private:
    void modeChosen(int tab);
    void requestTables(int offset);
    void showMode();
    void layout();

    const kit::LobbyKitSettings& m_settings;
    std::shared_ptr<kit::Tabs> m_modeTabs;
    std::shared_ptr<kit::CreateTableButton> m_createBtn;
    std::shared_ptr<kit::Tabs> m_limitTabs;
    std::shared_ptr<TablesGrid> m_tablesGrid;
    std::shared_ptr<kit::Tabs> m_tournamentTabs;
    std::shared_ptr<TournamentsGrid> m_tournamentsGrid;
    bool m_tournamentMode = false;
};

}  // namespace bura
