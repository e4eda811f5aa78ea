#pragma once

#include <QStringList>

#include "games/domino_lobby/view/ViewContext.h"
#include "kit/lobbyview/BaseGrid.h"

namespace domlobby {

class TablesGridItem;

// The open-tables list: only tables with a free second seat, paged 20 at a time. A page that
// repeats shown tables adds only the new ones; a page of fewer than 20 ends the paging until the
// list is replaced.
class TablesGrid : public kit::BaseGrid {
public:
    static constexpr int kRequestTablesCount = 20;
    static constexpr int kCaptionSize = 42;

    TablesGrid(const ViewContext& context, const QStringList& items);
    ~TablesGrid() override;

    std::shared_ptr<kit::BaseGridItem> instantiateItem(const link::Json& record,
                                                       kit::BaseGridItem::Click onClick) override;
    void updateObjects(const std::vector<link::Json>& records) override;
    void addObjects(const std::vector<link::Json>& records);
    void addObject(const link::Json& record) override;
    void updateObject(const link::Json& record);

    int maxItemCountView() const { return kRequestTablesCount; }
    int loadIndex() const { return static_cast<int>(m_items.size()); }
    // The row of the table id's text; none for "".
    TablesGridItem* rowOf(const QString& tableId) const;

    // Whether the record's second seat is free.
    static bool freeSeat(const link::Json& record);

private:
    const ViewContext& m_context;
};

}  // namespace domlobby
