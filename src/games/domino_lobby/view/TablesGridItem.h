#pragma once

#include "games/domino_lobby/view/ViewContext.h"
#include "kit/lobbyview/BaseGridItem.h"

namespace platform {
class Sprite;
class TextField;
}  // namespace platform

namespace domlobby {

// An open table in the list: first player, point, buy-in and score, and the join button. Its art
// and texts are built when the row first shows (or a part is read).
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

    // The record's id as text; "" when it has none.
    const QString& tableID() const { return m_tableID; }
    static QString keyOf(const link::Json& record);
    platform::TextField* user() const { ensureBuilt(); return m_user; }
    platform::TextField* score() const { ensureBuilt(); return m_score; }
    platform::TextField* amount() const { ensureBuilt(); return m_amount; }
    platform::TextField* hand() const { ensureBuilt(); return m_hand; }
    platform::Sprite* playBtn() const { ensureBuilt(); return m_playBtn; }

protected:
    void build() override;

private:
    void writeTexts();

    const ViewContext& m_context;
    QString m_tableID;
    platform::TextField* m_user = nullptr;
    platform::TextField* m_score = nullptr;
    platform::TextField* m_amount = nullptr;
    platform::TextField* m_hand = nullptr;
    platform::Sprite* m_playBtn = nullptr;
    bool m_bound = false;
};

}  // namespace domlobby
