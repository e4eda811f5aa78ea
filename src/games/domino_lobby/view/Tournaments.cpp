#include "games/domino_lobby/view/Tournaments.h"

#include "games/domino_lobby/enums/Notifications.h"
#include "games/domino_lobby/model/ModelOfLobby.h"
#include "games/domino_lobby/view/TournamentsGrid.h"

namespace domlobby {

Tournaments::Tournaments(const ViewContext& context)
    : m_context(context), m_grid(std::make_shared<TournamentsGrid>(context)) {
    container()->addChild(m_grid);
}

Tournaments::~Tournaments() = default;

void Tournaments::newTables(const std::vector<link::Json>& rows) {
    m_grid->removeAllRows();
    addRows(rows);
}

void Tournaments::addRows(const std::vector<link::Json>& rows) {
    if (m_context.actions.post) m_context.actions.post(Notifications::RESET_TOURNAMENT_CHOSEN_ROW, 0, 0);
    // Each row goes on top, so the list shows the rows in reverse order.
    for (const link::Json& row : rows) m_grid->addObjectOnTop(row);
}

void Tournaments::removeRow(int tournamentId) {
    m_grid->removeRow(tournamentId);
}

void Tournaments::invalidateRow(const link::Json& row) {
    m_grid->updateObject(row);
}

void Tournaments::resetTournamentChosenRow() {
    if (m_context.model) m_context.model->selectedTournamentId = -1;
}

void Tournaments::removeAllRow() {
    m_grid->removeAllRows();
}

void Tournaments::invalidateRowAtEnd(const link::Json& row) {
    m_grid->addObjectOnTop(row);
}

void Tournaments::resize(double yPos, double width, double height) {
    kit::BaseView::resize(yPos, width, height);
    if (width <= 0 || height <= 0) return;
    // Laid out at the design width and scaled down below it.
    const double scale = width < kDesignWidth ? width / kDesignWidth : 1;
    m_grid->setScale(scale);
    m_grid->resize(20, width / scale, (height - 20) / scale);
}

}  // namespace domlobby
