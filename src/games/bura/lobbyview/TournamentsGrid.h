#pragma once

#include <functional>

#include "games/bura/lobbyview/RowSyncGrid.h"
#include "kit/lobbyview/LobbyKitSettings.h"

namespace bura {

class TournamentsGridItem;

// The lobby's tournaments as cards 10 px apart, without a header or paging. A card tapped twice
// within half a second goes to the owner's callback with its record.
class TournamentsGrid : public RowSyncGrid {
public:
    using ItemClick = std::function<void(const link::Json& record)>;

    TournamentsGrid(const kit::LobbyKitSettings& settings, ItemClick onItemClick);
    ~TournamentsGrid() override;

    std::shared_ptr<kit::BaseGridItem> instantiateItem(const link::Json& record,
                                                       kit::BaseGridItem::Click onClick) override;
    void onPlayClick(const link::Json& record) override;

    TournamentsGridItem* row(size_t index) const;

protected:
    std::optional<QString> keyOf(const link::Json& record) const override;
    void redraw(kit::BaseGridItem& item, const link::Json& record) override;

private:
    const kit::LobbyKitSettings& m_settings;
    ItemClick m_onItemClick;
};

}  // namespace bura
