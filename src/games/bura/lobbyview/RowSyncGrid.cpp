/*
 * Reconciles a grid's row items with the records it is handed, matching the two by the key a
 * subclass reads from each record. showRows takes the whole list and rebuilds the key index
 * m_byKey, while showRow and dropRow use that index to reach a single row. The index holds plain
 * pointers into m_items, so the two have to change together. Drawing a record is left to the
 * subclass's redraw, and placing rows to the base grid.
 */
#include "games/bura/lobbyview/RowSyncGrid.h"

#include "platform/tween/Tweens.h"

namespace bura {

void RowSyncGrid::showRows(const std::vector<link::Json>& records) {
    ByKey<std::shared_ptr<kit::BaseGridItem>> held;
    std::vector<std::shared_ptr<kit::BaseGridItem>> dropped;
    for (const auto& item : m_items) {
        const std::optional<QString> key = keyOf(item->bindObj());
        // A row without a key, or a second row with a key already held, cannot be matched again
        // and is disposed below.
        if (key && held.emplace(*key, item).second) continue;
        dropped.push_back(item);
    }
    std::vector<std::shared_ptr<kit::BaseGridItem>> next;
    next.reserve(records.size());
    std::vector<kit::BaseGridItem*> redrawn;
    for (const link::Json& record : records) {
        const std::optional<QString> key = keyOf(record);
        if (key) {
            if (auto it = held.find(*key); it != held.end()) {
                std::shared_ptr<kit::BaseGridItem> item = std::move(it->second);
                // Taken out of held, so a second record with the same id gets a row of its own
                // instead of sharing this one.
                held.erase(it);
                if (item->bindObj() != record) {
                    redraw(*item, record);
                    redrawn.push_back(item.get());
                }
                next.push_back(std::move(item));
                continue;
            }
        }
        if (auto item = instantiateItem(record, clickCallback())) next.push_back(std::move(item));
    }
    for (auto& [key, item] : held) dropped.push_back(std::move(item));
    platform::DisplayObjectContainer* rows = itemsContainer();
    for (const auto& item : dropped) {
        if (item->parent() == rows) rows->removeChild(item.get());
        item->dispose();
    }
    // Compares item pointers, so a redrawn row still counts as the same row.
    const bool sameRows = next == m_items;
    m_items = std::move(next);
    m_byKey.clear();
    for (const auto& item : m_items) {
        if (const std::optional<QString> key = keyOf(item->bindObj())) m_byKey.emplace(*key, item.get());
    }
    if (!sameRows) {
        resize();
        return;
    }
    // The same rows in the same places: only the redrawn ones are laid out again, so that an
    // event about one table costs one row however long the list.
    for (kit::BaseGridItem* item : redrawn) layoutRow(*item);
}

void RowSyncGrid::showRow(const link::Json& record) {
    const std::optional<QString> key = keyOf(record);
    if (!key) return;
    if (const auto it = m_byKey.find(*key); it != m_byKey.end()) {
        if (it->second->bindObj() == record) return;
        redraw(*it->second, record);
        layoutRow(*it->second);
        return;
    }
    appendRow(record);
    if (!m_items.empty() && keyOf(m_items.back()->bindObj()) == key) m_byKey.emplace(*key, m_items.back().get());
    resize();
}

void RowSyncGrid::dropRow(const QString& key) {
    const auto it = m_byKey.find(key);
    if (it == m_byKey.end()) return;
    kit::BaseGridItem* item = it->second;
    // The index entry goes first, so that no plain pointer outlives the row.
    m_byKey.erase(it);
    removeObject(item);
}

void RowSyncGrid::scrollToTop() {
    // A running scroll would overwrite the y set next.
    platform::tweens().killTweensOf(itemsContainer());
    itemsContainer()->setY(headerBottom());
    resize();
}

}  // namespace bura
