#include "games/bura/lobbyview/RowSyncGrid.h"

#include <unordered_map>

#include "kit/lobbyview/BaseGridHeader.h"

#include "platform/tween/Tweens.h"

namespace bura {

void RowSyncGrid::showRows(const std::vector<link::Json>& records) {
    std::unordered_map<int, std::shared_ptr<kit::BaseGridItem>> held;
    std::vector<std::shared_ptr<kit::BaseGridItem>> dropped;
    for (const auto& item : m_items) {
        const std::optional<int> key = keyOf(item->bindObj());
        if (key && held.emplace(*key, item).second) continue;
        dropped.push_back(item);
    }
    std::vector<std::shared_ptr<kit::BaseGridItem>> next;
    next.reserve(records.size());
    std::vector<kit::BaseGridItem*> redrawn;
    for (const link::Json& record : records) {
        const std::optional<int> key = keyOf(record);
        if (key) {
            if (auto it = held.find(*key); it != held.end()) {
                std::shared_ptr<kit::BaseGridItem> item = std::move(it->second);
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
    const bool sameRows = next == m_items;
    m_items = std::move(next);
    if (!sameRows) {
        resize();
        return;
    }
    // The same rows in the same places: only the redrawn ones are laid out again, so that an
    // event about one table costs one row however long the list.
    const std::vector<double> positions = header() ? header()->itemPositions() : std::vector<double>();
    for (kit::BaseGridItem* item : redrawn) item->resize(storedWidth(), positions);
}

void RowSyncGrid::scrollToTop() {
    platform::tweens().killTweensOf(itemsContainer());
    itemsContainer()->setY(headerBottom());
    resize();
}

}  // namespace bura
