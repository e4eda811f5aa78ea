#pragma once

#include "games/domino_lobby/view/ViewContext.h"
#include "kit/lobbyview/BaseGridItem.h"

namespace platform {
class Sprite;
class TextField;
}  // namespace platform

namespace domlobby {

// An open table in the list: first player, point, buy-in and score, and the join button.
class TablesGridItem : public kit::BaseGridItem {
public:
    inline static const QString ART = QStringLiteral("domino.lobby.assets.lobby.tableGrid.item");
    static constexpr double viewHeight = 80;

    TablesGridItem(const ViewContext& context, const link::Json& record, Click onClick);
    ~TablesGridItem() override;

    void bindData() override;
    void updateObject(const link::Json& record);
    void resize(double width, const std::vector<double>& itemPositions) override;
    double rowHeight() const override;

    int tableID() const { return m_tableID; }
    platform::TextField* user() const { return m_user; }
    platform::TextField* score() const { return m_score; }
    platform::TextField* amount() const { return m_amount; }
    platform::TextField* hand() const { return m_hand; }
    platform::Sprite* playBtn() const { return m_playBtn; }

private:
    void writeTexts();

    const ViewContext& m_context;
    int m_tableID = -1;
    platform::TextField* m_user = nullptr;
    platform::TextField* m_score = nullptr;
    platform::TextField* m_amount = nullptr;
    platform::TextField* m_hand = nullptr;
    platform::Sprite* m_playBtn = nullptr;
    bool m_bound = false;
};

}  // namespace domlobby
