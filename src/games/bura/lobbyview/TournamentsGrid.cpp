/*
 * Fills the row-syncing grid with tournament cards, keyed by the record's TournamentId, and passes
 * an opened card's record to the callback given at construction. The double-tap test is made in
 * the card itself, so onPlayClick runs only after it has passed.
 */
#include "games/bura/lobbyview/TournamentsGrid.h"

#include <cmath>

#include "games/bura/game/model/WireValues.h"
#include "games/bura/lobbyview/TournamentsGridItem.h"

namespace bura {

TournamentsGrid::TournamentsGrid(const kit::LobbyKitSettings& settings, ItemClick onItemClick)
    : RowSyncGrid(nullptr, true, 200, 200, kit::BaseGridSettings{settings.loadMargin, 0}),
      m_settings(settings),
      m_onItemClick(std::move(onItemClick)) {}

TournamentsGrid::~TournamentsGrid() = default;

std::shared_ptr<kit::BaseGridItem> TournamentsGrid::instantiateItem(const link::Json& record,
                                                                    kit::BaseGridItem::Click onClick) {
    return std::make_shared<TournamentsGridItem>(m_settings, record, std::move(onClick));
}

void TournamentsGrid::onPlayClick(const link::Json& record) {
    if (m_onItemClick) m_onItemClick(record);
}

// A number or a text counts as an id; anything else, or a text that is blank once trimmed, gives
// no key, so such a card is never matched to a later record.
std::optional<QString> TournamentsGrid::keyOf(const link::Json& record) const {
    const link::Json& id = WireValues::member(record, "TournamentId");
    if (!id.is_string() && !id.is_number()) return std::nullopt;
    const QString key = WireValues::toText(id).trimmed();
    return key.isEmpty() ? std::nullopt : std::optional<QString>(key);
}

void TournamentsGrid::redraw(kit::BaseGridItem& item, const link::Json& record) {
    static_cast<TournamentsGridItem&>(item).updateObject(record);
}

TournamentsGridItem* TournamentsGrid::row(size_t index) const {
    // Null past the end; otherwise the cast holds because instantiateItem makes only tournament
    // cards.
    return index < m_items.size() ? static_cast<TournamentsGridItem*>(m_items[index].get()) : nullptr;
}

}  // namespace bura
