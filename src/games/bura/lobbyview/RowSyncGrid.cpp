#include "games/bura/lobbyview/RowSyncGrid.h"

#include <unordered_map>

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
    for (const link::Json& record : records) {
        const std::optional<int> key = keyOf(record);
        if (key) {
            if (auto it = held.find(*key); it != held.end()) {
                std::shared_ptr<kit::BaseGridItem> item = std::move(it->second);
                held.erase(it);
                if (item->bindObj() != record) redraw(*item, record);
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
    m_items = std::move(next);
    resize();
}

void RowSyncGrid::scrollToTop() {
    platform::tweens().killTweensOf(itemsContainer());
    itemsContainer()->setY(headerBottom());
    resize();
}

}  // namespace bura
