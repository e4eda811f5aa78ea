#pragma once

#include "games/domino_lobby/view/ViewContext.h"
#include "kit/lobbyview/BaseGrid.h"

namespace domlobby {

class TournamentsGridItem;

// A headerless list of tournament cards, matched by tournament id: the tournaments tab and the
// sit-and-go tab. A double tap on a card posts the double-click notification with {position, id}.
class TournamentsGrid : public kit::BaseGrid {
public:
    static constexpr int kRequestTablesCount = 20;

    explicit TournamentsGrid(const ViewContext& context);
    ~TournamentsGrid() override;

    std::shared_ptr<kit::BaseGridItem> instantiateItem(const link::Json& record,
                                                       kit::BaseGridItem::Click onClick) override;
    void onPlayClick(const link::Json& record) override;
    void updateObjects(const std::vector<link::Json>& records) override;
    void addObjects(const std::vector<link::Json>& records);
    // At position 0; the others move down one.
    void addObjectOnTop(const link::Json& record);
    void updateObject(const link::Json& record);
    void removeRow(int id);
    void removeAllRows() { updateObjects({}); }

    int maxItemCountView() const { return kRequestTablesCount; }
    int loadIndex() const { return static_cast<int>(m_items.size()); }
    TournamentsGridItem* rowOf(int id) const;

private:
    const ViewContext& m_context;
};

}  // namespace domlobby
