#pragma once

#include <functional>
#include <vector>

#include "games/domino_lobby/view/DetailsGridItem.h"
#include "games/domino_lobby/view/ViewContext.h"
#include "kit/lobbyview/BaseGrid.h"

namespace domlobby {

// One of the tournament details' lists (facts, prizes, players): rows of cells. Its scroll-end callback runs once per switch-on when a drag reaches the rows' end.
class DetailsGrid : public kit::BaseGrid {
public:
    DetailsGrid(const ViewContext& context, std::vector<DetailsGridItem::Column> columns);
    ~DetailsGrid() override;

    std::shared_ptr<kit::BaseGridItem> instantiateItem(const link::Json& record,
                                                       kit::BaseGridItem::Click onClick) override;
    // At position 0; the others move down one.
    void addRow(const link::Json& record);
    void addRowToEnd(const link::Json& record);
    void removeAllRows();
    // Ignored when out of range.
    void removeRowById(int position);
    void resetScrollLocation();
    void setScrollAtTheEndEvent(bool on);
    bool scrollAtTheEndEvent() const { return m_scrollEvent; }
    void setOnScroll(std::function<void()> onScroll) { m_onScroll = std::move(onScroll); }
    int unScrollableCellAmount() const;
    int rowCount() const { return static_cast<int>(m_items.size()); }
    DetailsGridItem* row(int position) const;

private:
    const ViewContext& m_context;
    std::vector<DetailsGridItem::Column> m_columns;
    bool m_scrollEvent = false;
    std::function<void()> m_onScroll;
};

}  // namespace domlobby
