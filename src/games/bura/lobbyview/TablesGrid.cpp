/*
 * Fills the row-syncing grid with open-table rows and turns a play click into a join notification
 * carrying the row's table id. Rows are matched by TablesGridItem::idOf, the same reading that a
 * click sends. The owner reports each list reply through pageArrived, which decides whether the
 * grid may ask for more.
 */
#include "games/bura/lobbyview/TablesGrid.h"

#include "games/bura/game/notify.h"
#include "games/bura/lobbyview/TablesGridItem.h"
#include "kit/lobbyview/TablesGridHeader.h"
#include "platform/Trace.h"
#include "platform/bus/Facade.h"

namespace bura {

TablesGrid::TablesGrid(const kit::LobbyKitSettings& settings, const QStringList& captions)
    : RowSyncGrid(std::make_shared<kit::TablesGridHeader>(settings, captions, kCaptionSize), true, 200, 200,
                  kit::BaseGridSettings{settings.loadMargin, kTopAfterClear}),
      m_settings(settings) {}

TablesGrid::~TablesGrid() = default;

std::shared_ptr<kit::BaseGridItem> TablesGrid::instantiateItem(const link::Json& record,
                                                               kit::BaseGridItem::Click onClick) {
    return std::make_shared<TablesGridItem>(m_settings, record, std::move(onClick));
}

std::optional<QString> TablesGrid::keyOf(const link::Json& record) const {
    const QString id = TablesGridItem::idOf(record);
    return id.isEmpty() ? std::nullopt : std::optional<QString>(id);
}

void TablesGrid::redraw(kit::BaseGridItem& item, const link::Json& record) {
    // The cast holds because instantiateItem makes every row a TablesGridItem.
    static_cast<TablesGridItem&>(item).updateObject(record);
}

TablesGridItem* TablesGrid::row(size_t index) const {
    return index < m_items.size() ? static_cast<TablesGridItem*>(m_items[index].get()) : nullptr;
}

void TablesGrid::onPlayClick(const link::Json& record) {
    const std::optional<QString> id = keyOf(record);
    if (!id) {
        platform::trace("bura", QStringLiteral("play on a table row without a table id: nothing sent"));
        return;
    }
    platform::Facade::getInstance().sendNotification(notify::JOIN_TO_TABLE, *id);
}

// With pages of 20, a reply of 20 records at offset 20 re-arms loading; one of 7 leaves it as it
// is, since a short page is the last.
void TablesGrid::pageArrived(int offset, int records) {
    if (offset <= 0) {
        scrollToTop();
        resetLoadState();
    } else if (records >= kPageSize) {
        resetLoadState();
    }
}

}  // namespace bura
