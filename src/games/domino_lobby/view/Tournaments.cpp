/*
 * Shows the tournament list on one shared grid. Raw records pass through RowParser on their way
 * in, whether added or refreshed, and removal goes by tournament id. The chosen row is kept in two
 * places, the model's selectedTournamentId and the grid's selection, and resetTournamentChosenRow
 * clears both.
 */
#include "games/domino_lobby/view/Tournaments.h"

#include "games/domino_lobby/controller/RowParser.h"
#include "games/domino_lobby/enums/Notifications.h"
#include "games/domino_lobby/model/ModelOfLobby.h"
#include "games/domino_lobby/view/ConfigOfTournamentGrids.h"
#include "kit/datagrid/Grid.h"

namespace domlobby {

Tournaments::Tournaments(const ViewContext& context) : m_context(context) {
    kit::GridSettings settings;
    settings.texts = context.store;
    settings.traceCategory = "domlobby";
    m_grid = std::make_shared<kit::Grid>(settings, ConfigOfTournamentGrids::tournaments(context));
    m_grid->setGaph(kRowGap);
    m_grid->scrollLocation(kit::Grid::XLOC_RIGHT, kit::Grid::YLOC_HEADER_Y);
    container()->addChild(m_grid);
}

Tournaments::~Tournaments() {
    m_grid->clear();
}

void Tournaments::newTables(const std::vector<link::Json>& rows) {
    m_grid->removeAllRows();
    addRows(rows);
}

void Tournaments::addRows(const std::vector<link::Json>& rows) {
    if (m_context.actions.post) m_context.actions.post(Notifications::RESET_TOURNAMENT_CHOSEN_ROW, 0, 0);
    // Each row goes on top, so the list shows the rows in reverse order.
    const double seconds = rows.size() > 1 ? 0 : 0.3;
    // A single new row is added with 0.3 seconds, while a batch gets 0 so that its rows don't each
    // take that time.
    for (const link::Json& row : rows) m_grid->addRow(RowParser::parseTournamentRow(row), seconds);
}

void Tournaments::removeRow(int tournamentId) {
    m_grid->removeRowByTableId(QString::number(tournamentId), 0);
}

void Tournaments::invalidateRow(const link::Json& row) {
    m_grid->invalidateRow(RowParser::parseTournamentRow(row));
}

void Tournaments::resetTournamentChosenRow() {
    // -1 stands for no selection; the model may be absent, and the grid is cleared either way.
    if (m_context.model) m_context.model->selectedTournamentId = -1;
    m_grid->unSelectAll();
}

void Tournaments::removeAllRow() {
    m_grid->removeAllRows();
    m_grid->resetScrollLocation();
}

void Tournaments::invalidateRowAtEnd(const link::Json& row) {
    // Uses the same addRow call as addRows, so the row goes on top here too.
    m_grid->addRow(RowParser::parseTournamentRow(row), 0.3);
}

void Tournaments::resize(double yPos, double width, double height) {
    kit::BaseView::resize(yPos, width, height);
    if (width <= 0 || height <= 0) return;
    // Laid out at the design width and scaled down below it.
    const double scale = width < kDesignWidth ? width / kDesignWidth : 1;
    m_grid->setPosition(0, kTop);
    // The grid is laid out before scaling: a width of 540 gives scale 0.5 and a layout width of
    // 1080, which xScale brings back to 540.
    m_grid->resizeW(width / scale);
    m_grid->xScale(scale);
    // Views lower than kTop get a grid of height 0 instead of a negative one.
    const double h = std::max(0.0, height - kTop);
    m_grid->resizeH(h, h);
}

}  // namespace domlobby
