#pragma once

#include "games/domino_lobby/view/ViewContext.h"
#include "kit/lobbyview/BaseGridItem.h"

namespace domlobby {

class SkinOfTournaments;

// A tournament card in the sit-and-go list: the card drawn at the design width over the card
// row's art, scaled with the row.
class TournamentsGridItem : public kit::BaseGridItem {
public:
    static constexpr double viewHeight = 80;
    static constexpr double kDesignWidth = 1080;
    static constexpr double kGap = 15;

    TournamentsGridItem(const ViewContext& context, const link::Json& record, Click onClick);
    ~TournamentsGridItem() override;

    void bindData() override;
    void updateObject(const link::Json& record);
    void dispose() override;
    void resize(double width, const std::vector<double>& itemPositions) override;
    double rowHeight() const override;

    int tableID() const { return m_tableID; }
    SkinOfTournaments* cell() const { return m_cell.get(); }

private:
    const ViewContext& m_context;
    std::shared_ptr<SkinOfTournaments> m_cell;
    int m_tableID = -1;
};

}  // namespace domlobby
