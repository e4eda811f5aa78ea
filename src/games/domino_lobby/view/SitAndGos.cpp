/*
 * Passes the tab's row operations straight to the one TournamentsGrid it owns, which holds the
 * rows; updateTablesGrid, addRowToGrid and updateTable end in the same grid calls as their
 * sit-and-go counterparts.
 */
#include "games/domino_lobby/view/SitAndGos.h"

#include "games/domino_lobby/view/TournamentsGrid.h"

namespace domlobby {

SitAndGos::SitAndGos(const ViewContext& context) : m_grid(std::make_shared<TournamentsGrid>(context)) {
    container()->addChild(m_grid);
}

SitAndGos::~SitAndGos() = default;

void SitAndGos::newSaGTables(const std::vector<link::Json>& rows) {
    m_grid->updateObjects(rows);
}

void SitAndGos::addSaGRows(const std::vector<link::Json>& rows) {
    m_grid->addObjects(rows);
}

void SitAndGos::removeSaGRow(int id) {
    m_grid->removeRow(id);
}

void SitAndGos::invalidateSaGRow(const link::Json& row) {
    m_grid->updateObject(row);
}

void SitAndGos::updateTablesGrid(const std::vector<link::Json>& records, int /*page*/) {
    m_grid->updateObjects(records);
}

void SitAndGos::addRowToGrid(const link::Json& record) {
    m_grid->addObject(record);
}

void SitAndGos::updateTable(const link::Json& record) {
    m_grid->updateObject(record);
}

void SitAndGos::resize(double yPos, double width, double height) {
    kit::BaseView::resize(yPos, width, height);
    // The grid gets 20 as its offset, so its height is 20 less: 500 becomes 480, and a height of
    // 15 becomes 0 rather than negative.
    m_grid->resize(20, width, std::max(0.0, height - 20));
}

}  // namespace domlobby
