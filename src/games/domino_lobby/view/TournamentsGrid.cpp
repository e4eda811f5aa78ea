/*
 * Keeps a list of tournament cards in which each is found by its tournament id. Records with an id
 * of zero or less are left out on every way in, and changes to the rows end in a layout pass or go
 * through the base grid's removeObject. updateObjects replaces the list, addObjects extends it by
 * a page, and both decide whether the base grid's load state is reset.
 */
#include "games/domino_lobby/view/TournamentsGrid.h"

#include "games/domino_lobby/controller/CellRows.h"
#include "games/domino_lobby/enums/Notifications.h"
#include "games/domino_lobby/view/TournamentsGridItem.h"

namespace domlobby {

namespace {
int idOf(const link::Json& record) {
    return CellRows::integer(CellRows::member(record, "id"));
}
}  // namespace

TournamentsGrid::TournamentsGrid(const ViewContext& context)
    : kit::BaseGrid(nullptr, true, 200, 200, kit::BaseGridSettings{context.kit.loadMargin, 0}), m_context(context) {}

TournamentsGrid::~TournamentsGrid() = default;

std::shared_ptr<kit::BaseGridItem> TournamentsGrid::instantiateItem(const link::Json& record,
                                                                    kit::BaseGridItem::Click onClick) {
    return std::make_shared<TournamentsGridItem>(m_context, record, std::move(onClick));
}

void TournamentsGrid::onPlayClick(const link::Json& record) {
    // A double tap on a card: the application mediator asks for its details.
    const int id = idOf(record);
    // Position of the card with this id; if none matches, the search ends at the number of rows,
    // and that is what gets posted.
    int position = 0;
    while (position < static_cast<int>(m_items.size()) &&
           static_cast<TournamentsGridItem&>(*m_items[position]).tableID() != id)
        ++position;
    if (id > 0 && m_context.actions.post)
        m_context.actions.post(Notifications::ACTION_TOURNAMENT_ROW_DOUBLE_CLICKED, position, id);
}

void TournamentsGrid::addObjectOnTop(const link::Json& record) {
    if (idOf(record) <= 0) return;
    insertRow(0, record);
    resize();
}

// Linear search giving the first match, or null. The cast holds because instantiateItem creates
// only TournamentsGridItem rows.
TournamentsGridItem* TournamentsGrid::rowOf(int id) const {
    for (const auto& item : m_items) {
        auto* row = static_cast<TournamentsGridItem*>(item.get());
        if (row->tableID() == id) return row;
    }
    return nullptr;
}

void TournamentsGrid::updateObjects(const std::vector<link::Json>& records) {
    clearGrid();
    for (const link::Json& record : records) {
        if (idOf(record) > 0) appendRow(record);
    }
    // An empty list leaves the load state alone, so removeAllRows doesn't reset it.
    if (!records.empty()) resetLoadState();
    resize();
}

void TournamentsGrid::addObjects(const std::vector<link::Json>& records) {
    for (const link::Json& record : records) {
        // An id already in the list is skipped, not refreshed, so overlapping pages add no second
        // card.
        if (idOf(record) > 0 && !rowOf(idOf(record))) appendRow(record);
    }
    // Counts the records received, not those added: 20 with 3 duplicates still make a full page
    // and reset the load state, while 19 don't.
    if (static_cast<int>(records.size()) >= kRequestTablesCount) resetLoadState();
    resize();
}

void TournamentsGrid::updateObject(const link::Json& record) {
    // An id without a card is ignored; no row is added for it.
    if (TournamentsGridItem* row = rowOf(idOf(record))) {
        row->updateObject(record);
        resize();
    }
}

void TournamentsGrid::removeRow(int id) {
    if (TournamentsGridItem* row = rowOf(id)) removeObject(row);
}

}  // namespace domlobby
