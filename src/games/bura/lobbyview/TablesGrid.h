#pragma once

#include <QStringList>

#include "games/bura/lobbyview/RowSyncGrid.h"
#include "kit/lobbyview/LobbyKitSettings.h"

namespace bura {

class TablesGridItem;

// The lobby's open tables under the column captions, paged 20 at a time: a drag that leaves the
// rows' end near the bottom asks its owner once for the next page; a first page, or a further
// page that came full, lets it ask again. A row's play button asks to join its table.
class TablesGrid : public RowSyncGrid {
public:
    static constexpr int kPageSize = 20;
    static constexpr int kCaptionSize = 42;
    static constexpr double kTopAfterClear = 80;

    TablesGrid(const kit::LobbyKitSettings& settings, const QStringList& captions);
    ~TablesGrid() override;

    std::shared_ptr<kit::BaseGridItem> instantiateItem(const link::Json& record,
                                                       kit::BaseGridItem::Click onClick) override;
    // Sends "bura.joinToTable" with the row's table id.
    void onPlayClick(const link::Json& record) override;

    // A table list reply arrived for the offset (0 a first page) with that many records.
    void pageArrived(int offset, int records);

    int maxItemCountView() const { return kPageSize; }
    // The rows shown: the offset of the next page.
    int loadIndex() const { return static_cast<int>(m_items.size()); }
    TablesGridItem* row(size_t index) const;

protected:
    std::optional<QString> keyOf(const link::Json& record) const override;
    void redraw(kit::BaseGridItem& item, const link::Json& record) override;

private:
    const kit::LobbyKitSettings& m_settings;
};

}  // namespace bura
