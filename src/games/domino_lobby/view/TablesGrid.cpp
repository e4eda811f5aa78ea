/*
 * Fills the kit's grid with open tables: records arrive as pages or singly, those with a taken
 * second seat are skipped, and the others become rows that are found again by the text of their
 * id. A later update either rewrites its row in place or removes it once the table is closed or
 * full. The load state is reset when further rows may be requested.
 */
#include "games/domino_lobby/view/TablesGrid.h"

#include "games/domino_lobby/controller/CellRows.h"
#include "games/domino_lobby/view/TablesGridItem.h"
#include "kit/lobbyview/TablesGridHeader.h"

namespace domlobby {

namespace {
QString idOf(const link::Json& record) {
    return TablesGridItem::keyOf(record);
}
// The row's status flag: a table whose flag is set leaves the list.
bool closed(const link::Json& record) {
    const link::Json& info = CellRows::member(record, "RowInfo");
    const link::Json& flag = CellRows::member(info, "Status");
    // The flag may sit directly in RowInfo or inside its "value"; the inner one is read only when
    // the direct one is null.
    return CellRows::truthy(flag.is_null() ? CellRows::member(CellRows::member(info, "value"), "Status") : flag);
}
}  // namespace

TablesGrid::TablesGrid(const ViewContext& context, const QStringList& items)
    : kit::BaseGrid(std::make_shared<kit::TablesGridHeader>(context.kit, items, kCaptionSize), true, 200, 200,
                    kit::BaseGridSettings{context.kit.loadMargin, 80}),
      m_context(context) {}

TablesGrid::~TablesGrid() = default;

bool TablesGrid::freeSeat(const link::Json& record) {
    return CellRows::text(CellRows::value(record, "PlayerTwo")).isEmpty();
}

std::shared_ptr<kit::BaseGridItem> TablesGrid::instantiateItem(const link::Json& record,
                                                               kit::BaseGridItem::Click onClick) {
    return std::make_shared<TablesGridItem>(m_context, record, std::move(onClick));
}

TablesGridItem* TablesGrid::rowOf(const QString& tableId) const {
    if (tableId.isEmpty()) return nullptr;
    for (const auto& item : m_items) {
        // The cast relies on m_items holding what instantiateItem makes, which is always a
        // TablesGridItem.
        auto* row = static_cast<TablesGridItem*>(item.get());
        if (row->tableID() == tableId) return row;
    }
    return nullptr;
}

void TablesGrid::updateObjects(const std::vector<link::Json>& records) {
    clearGrid();
    if (records.empty()) {
        // The near-end callback keeps its state: spent stays spent.
        resize();
        return;
    }
    for (const link::Json& record : records) {
        if (freeSeat(record)) appendRow(record);
    }
    resetLoadState();
    resize();
}

void TablesGrid::addObjects(const std::vector<link::Json>& records) {
    if (records.empty()) {
        resize();
        return;
    }
    for (const link::Json& record : records) {
        // A record without a usable id matches no row, so it is added.
        if (freeSeat(record) && !rowOf(idOf(record))) appendRow(record);
    }
    // Counts the records received, not the rows added: 20 records with 15 full tables still allow
    // another request, while 19 records with free seats do not.
    if (static_cast<int>(records.size()) >= kRequestTablesCount) resetLoadState();
    resize();
}

void TablesGrid::addObject(const link::Json& record) {
    if (freeSeat(record)) appendRow(record);
    resize();
}

void TablesGrid::updateObject(const link::Json& record) {
    TablesGridItem* row = rowOf(idOf(record));
    // An update never adds a row; one for a table that isn't listed is ignored.
    if (!row) return;
    if (!closed(record) && freeSeat(record)) {
        // The row keeps its height: only it is laid out again, however long the list.
        row->updateObject(record);
        layoutRow(*row);
    } else {
        removeObject(row);
    }
}

}  // namespace domlobby
