#pragma once

#include <memory>
#include <vector>

#include "link/codec/Json.h"
#include "platform/display/Sprite.h"

namespace kit {
class Grid;
}

namespace bglobby {

// The tournaments tab's list of tournament cards. Not paged: each reply brings the whole list.
class TournamentViewGrids : public platform::Sprite {
public:
    static constexpr double DESIGN_WIDTH = 1080;

    TournamentViewGrids();
    ~TournamentViewGrids() override;

    void newTables(const std::vector<link::Json>& records);
    // Each record goes on top in list order, so the screen shows the list reversed.
    void addRows(const std::vector<link::Json>& records);
    void removeAllRow();
    void removeRow(int tournamentId);
    void invalidateRow(const link::Json& record);
    void resetTournamentChosenRow();
    void resizeWidth(double w);
    void resizeHeight(double h);

    kit::Grid* grid() const { return m_grid.get(); }

private:
    std::shared_ptr<kit::Grid> m_grid;
};

}  // namespace bglobby
