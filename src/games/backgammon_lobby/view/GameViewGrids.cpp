/*
 * Fills the table grid from server records, which RowParser turns into rows, and drives paging
 * from the grid's scroll event. onScrollEnd switches that event off and newTables switches it on
 * again, so scrolling can't ask twice for the same page. The view also lends TableSide the grid's
 * unscrolled row count while it lives.
 */
#include "games/backgammon_lobby/view/GameViewGrids.h"

#include "games/backgammon_lobby/connection/LobbySession.h"
#include "games/backgammon_lobby/connection/ServerCommunication.h"
#include "games/backgammon_lobby/connection/TableSide.h"
#include "games/backgammon_lobby/controller/RowParser.h"
#include "games/backgammon_lobby/model/ModelOfLobby.h"
#include "games/backgammon_lobby/view/LobbyLook.h"
#include "games/backgammon_lobby/view/grids/ConfigOfGridTablesMobile.h"
#include "kit/datagrid/Grid.h"
#include "platform/tween/Durations.h"

namespace bglobby {

GameViewGrids::GameViewGrids() {
    m_grid = std::make_shared<kit::Grid>(LobbyLook::grid(), ConfigOfGridTablesMobile::config());
    m_grid->setGaph(1);
    m_grid->setTop(2);
    m_grid->scrollLocation(kit::Grid::XLOC_RIGHT, kit::Grid::YLOC_HEADER_Y);
    m_grid->setScrollAtTheEndEvent(true);
    m_grid->addEventListener(kit::Grid::SCROLL, this, [this](platform::Event&) { onScrollEnd(); });
    addChild(m_grid);
    // The first page asks for the rows this list shows unscrolled.
    TableSide::setUnscrollableRows([grid = std::weak_ptr<kit::Grid>(m_grid)] {
        // TableSide keeps this callback, so it holds the grid weakly and doesn't prolong its life;
        // once the grid is gone the answer is 0.
        const auto held = grid.lock();
        return held ? held->unScrollableCellAmount() : 0;
    });
}

GameViewGrids::~GameViewGrids() {
    TableSide::setUnscrollableRows({});
}

void GameViewGrids::onScrollEnd() {
    // Switched off before the checks, so it also stays off when there is no model or the last
    // table is loaded, until newTables or a new grid turns it on.
    m_grid->setScrollAtTheEndEvent(false);
    const auto lobby = LobbySession::model();
    if (!lobby || lobby->isAllTablesLoaded()) return;
    ServerCommunication::instance().getTable(lobby->selectedFilter());
}

void GameViewGrids::newTables(const std::vector<link::Json>& records) {
    // Done for an empty page too, so paging doesn't stay blocked after a reply without tables.
    m_grid->setScrollAtTheEndEvent(true);
    for (const link::Json& record : records) m_grid->addRowToEnd(RowParser::parseTableRowMob(record));
}

void GameViewGrids::addRows(const std::vector<link::Json>& records) {
    const double seconds = records.size() == 1 ? platform::durations::gridRowSlide : 0;
    // addRow puts a row on top, hence the walk from the back: A, B, C go in as C, B, A and A ends
    // up first.
    for (auto it = records.rbegin(); it != records.rend(); ++it)
        m_grid->addRow(RowParser::parseTableRowMob(*it), seconds);
}

void GameViewGrids::removeAllRow() {
    m_grid->removeAllRows();
    m_grid->resetScrollLocation();
}

void GameViewGrids::removeRow(const QString& tableId) {
    m_grid->removeRowByTableId(tableId, 0);
}

void GameViewGrids::invalidateRow(const link::Json& record) {
    m_grid->invalidateRow(RowParser::parseTableRowMob(record));
}

void GameViewGrids::invalidateRowAtEnd(const link::Json& record) {
    // Goes in by addRow, like a single record in addRows, so it slides in on top.
    m_grid->addRow(RowParser::parseTableRowMob(record), platform::durations::gridRowSlide);
}

void GameViewGrids::resizeWidth(double w) {
    // A width of 540 lays the list out at 1080 and scales it by 0.5; from 1080 up it is laid out
    // at the real width, unscaled.
    if (w < DESIGN_WIDTH) {
        m_grid->xScale(w / DESIGN_WIDTH);
        m_grid->resizeW(DESIGN_WIDTH);
    } else {
        m_grid->xScale(1);
        m_grid->resizeW(w);
    }
}

void GameViewGrids::resizeHeight(double h) {
    m_grid->resizeH(h, h);
}

int GameViewGrids::getTableGridMaxUnScrollableRowAmount() const {
    return m_grid->unScrollableCellAmount();
}

}  // namespace bglobby
