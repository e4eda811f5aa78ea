#pragma once

#include <memory>
#include <vector>

#include "games/domino_lobby/view/ViewContext.h"
#include "kit/lobbyview/BaseView.h"
#include "link/codec/Json.h"

namespace kit {
class Grid;
}

namespace domlobby {

// The tournaments tab: every tournament that is not a sit-and-go, one card per row, the list
// shown in reverse order of arrival, on the shared list grid. A tap marks a card; a double tap
// asks for its details.
class Tournaments : public kit::BaseView {
public:
    static constexpr double kDesignWidth = 1080;
    static constexpr double kTop = 20;
    static constexpr double kRowGap = 15;

    explicit Tournaments(const ViewContext& context);
    ~Tournaments() override;

    void newTables(const std::vector<link::Json>& rows);
    void addRows(const std::vector<link::Json>& rows);
    void removeRow(int tournamentId);
    void invalidateRow(const link::Json& row);
    void resetTournamentChosenRow();
    void removeAllRow();
    void invalidateRowAtEnd(const link::Json& row);
    void resize(double yPos, double width, double height) override;

    kit::Grid* grid() const { return m_grid.get(); }

private:
    const ViewContext& m_context;
    std::shared_ptr<kit::Grid> m_grid;
};

}  // namespace domlobby
