#pragma once

#include <memory>
#include <vector>

#include "games/domino_lobby/view/ViewContext.h"
#include "kit/lobbyview/BaseView.h"
#include "link/codec/Json.h"

namespace domlobby {

class TournamentsGrid;

// The sit-and-go tab: the model's sit-and-go rows as tournament cards; a double tap on a card
// opens its details.
class SitAndGos : public kit::BaseView {
public:
    explicit SitAndGos(const ViewContext& context);
    ~SitAndGos() override;

    void newSaGTables(const std::vector<link::Json>& rows);
    void addSaGRows(const std::vector<link::Json>& rows);
    void removeSaGRow(int id);
    void invalidateSaGRow(const link::Json& row);
    void resetTournamentChosenRow() {}

    void updateTablesGrid(const std::vector<link::Json>& records, int page = 0);
    void addRowToGrid(const link::Json& record);
    void updateTable(const link::Json& record);
    void resize(double yPos, double width, double height) override;

    TournamentsGrid* grid() const { return m_grid.get(); }

private:
    std::shared_ptr<TournamentsGrid> m_grid;
};

}  // namespace domlobby
