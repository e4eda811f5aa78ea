#pragma once

#include <memory>
#include <vector>

#include "games/domino_lobby/view/ViewContext.h"
#include "kit/lobbyview/BaseView.h"
#include "link/codec/Json.h"

namespace kit {
class CreateTableButton;
class Tabs;
}  // namespace kit

namespace domlobby {

class TablesGrid;

// The games screen: the create-table button, the stake-limit tabs and the open-tables list.
// A limit tab asks for the list from the start; the list's near-end asks for the next page,
// and from then on every table list is appended until a limit tab is chosen again.
class Lobby : public kit::BaseView {
public:
    Lobby(const ViewContext& context);
    ~Lobby() override;

    kit::CreateTableButton* createTableButton() const { return m_createBtn.get(); }
    kit::Tabs* limitTabs() const { return m_limitTabs.get(); }
    TablesGrid* tablesGrid() const { return m_tablesGrid.get(); }
    int pageMark() const { return m_index; }

    void updateTablesGrid(const std::vector<link::Json>& rows, int page = 0);
    void addRowToGrid(const link::Json& row);
    void updateTable(const link::Json& row);
    void updateLimits(double /*minBet*/, double /*maxBet*/) {}
    void updateBallanceTab(double till);
    void resize(double yPos, double width, double height) override;

private:
    void limitChosen(int id);
    void nextPage();

    const ViewContext& m_context;
    std::shared_ptr<kit::CreateTableButton> m_createBtn;
    std::shared_ptr<kit::Tabs> m_limitTabs;
    std::shared_ptr<TablesGrid> m_tablesGrid;
    int m_index = 0;
};

}  // namespace domlobby
