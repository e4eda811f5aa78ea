/*
 * Keeps one grid of tournament rows, parsing each record into a row before it is added or updated.
 * newTables() replaces the whole list by emptying the grid first, while addRows() alone adds to
 * what is there. Removal goes by tournament id.
 */
#include "games/backgammon_lobby/view/TournamentViewGrids.h"

#include "games/backgammon_lobby/connection/LobbySession.h"
#include "games/backgammon_lobby/controller/RowParser.h"
#include "games/backgammon_lobby/enums/Notifications.h"
#include "games/backgammon_lobby/model/ModelOfLobby.h"
#include "games/backgammon_lobby/view/LobbyLook.h"
#include "games/backgammon_lobby/view/grids/ConfigOfGridTournaments.h"
#include "kit/datagrid/Grid.h"
#include "platform/bus/Facade.h"
#include "platform/tween/Durations.h"

namespace bglobby {

TournamentViewGrids::TournamentViewGrids() {
    m_grid = std::make_shared<kit::Grid>(LobbyLook::grid(), ConfigOfGridTournaments::config());
    m_grid->setGaph(15);
    m_grid->scrollLocation(kit::Grid::XLOC_RIGHT, kit::Grid::YLOC_HEADER_Y);
    m_grid->setScrollAtTheEndEvent(false);
    addChild(m_grid);
}

TournamentViewGrids::~TournamentViewGrids() = default;

void TournamentViewGrids::newTables(const std::vector<link::Json>& records) {
    removeAllRow();
    addRows(records);
}

void TournamentViewGrids::addRows(const std::vector<link::Json>& records) {
    // Sent on every call, even for an empty list, and before any row goes in.
    platform::Facade::getInstance().sendNotification(Notifications::RESET_TOURNAMENT_CHOSEN_ROW);
    // A single record slides in; a list of two or more appears at once, with a duration of 0.
    const double seconds = records.size() == 1 ? platform::durations::gridRowSlide : 0;
    for (const link::Json& record : records) {
        const link::Json row = RowParser::parseTournamentRow(record);
        // A record that parses to an empty row is skipped, so the grid may gain fewer rows than
        // the list has records.
        if (row.empty()) continue;
        m_grid->addRow(row, seconds);
    }
}

void TournamentViewGrids::removeAllRow() {
    m_grid->removeAllRows();
    m_grid->resetScrollLocation();
}

void TournamentViewGrids::removeRow(int tournamentId) {
    // The grid looks rows up by a string id, hence the conversion.
    m_grid->removeRowByTableId(QString::number(tournamentId), 0);
}

void TournamentViewGrids::invalidateRow(const link::Json& record) {
    const link::Json row = RowParser::parseTournamentRow(record);
    if (!row.empty()) m_grid->invalidateRow(row);
}

void TournamentViewGrids::resetTournamentChosenRow() {
    // -1 stands for no chosen tournament. The grid is unselected even when there is no model.
    if (const auto lobby = LobbySession::model()) lobby->selectedTournamentId(-1);
    m_grid->unSelectAll();
}

void TournamentViewGrids::resizeWidth(double w) {
    // Below the design width the layout stays at 1080 and is squeezed: a width of 810 gives a
    // scale of 0.75.
    if (w < DESIGN_WIDTH) {
        m_grid->xScale(w / DESIGN_WIDTH);
        m_grid->resizeW(DESIGN_WIDTH);
    } else {
        // Undoes the squeeze left by an earlier, narrower width.
        m_grid->xScale(1);
        m_grid->resizeW(w);
    }
}

void TournamentViewGrids::resizeHeight(double h) {
    m_grid->resizeH(h, h);
}

}  // namespace bglobby
