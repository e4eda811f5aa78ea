/*
 * Builds the rows of one details list from a shared column layout and keeps the list laid out as
 * rows change. Adding a row or clearing the list ends in resize(), so callers need no layout call
 * of their own. The base grid's scrolled-down report reaches the owner's callback only while the
 * scroll event is switched on.
 */
#include "games/domino_lobby/view/DetailsGrid.h"

namespace domlobby {

namespace {
constexpr double kRowHeight = 71;
}  // namespace

DetailsGrid::DetailsGrid(const ViewContext& context, std::vector<DetailsGridItem::Column> columns)
    : kit::BaseGrid(nullptr, true, 200, 200, kit::BaseGridSettings{context.kit.loadMargin, std::nullopt}),
      m_context(context),
      m_columns(std::move(columns)) {
    // Matches m_scrollEvent, which is false until setScrollAtTheEndEvent(true).
    holdLoad();
    setOnScrolledDown([this] {
        if (m_scrollEvent && m_onScroll) m_onScroll();
    });
}

DetailsGrid::~DetailsGrid() = default;

std::shared_ptr<kit::BaseGridItem> DetailsGrid::instantiateItem(const link::Json& record,
                                                                kit::BaseGridItem::Click /*onClick*/) {
    return std::make_shared<DetailsGridItem>(m_context, m_columns, record);
}

void DetailsGrid::addRow(const link::Json& record) {
    insertRow(0, record);
    resize();
}

void DetailsGrid::addRowToEnd(const link::Json& record) {
    appendRow(record);
    resize();
}

void DetailsGrid::removeAllRows() {
    clearGrid();
    resize();
}

// With 3 rows, positions 0 to 2 pass; -1 and 3 return before m_items is indexed.
void DetailsGrid::removeRowById(int position) {
    if (position < 0 || position >= rowCount()) return;
    removeObject(m_items[position].get());
}

void DetailsGrid::resetScrollLocation() {
    itemsContainer()->setY(headerBottom());
}

void DetailsGrid::setScrollAtTheEndEvent(bool on) {
    m_scrollEvent = on;
    if (on) {
        resetLoadState();
    } else {
        holdLoad();
    }
}

int DetailsGrid::unScrollableCellAmount() const {
    return maxitemsInView(kRowHeight);
}

// The cast relies on instantiateItem, which makes DetailsGridItem rows.
DetailsGridItem* DetailsGrid::row(int position) const {
    return position >= 0 && position < rowCount() ? static_cast<DetailsGridItem*>(m_items[position].get()) : nullptr;
}

}  // namespace domlobby
