#pragma once

#include <QRgb>
#include <QString>

#include "kit/lobbyview/BaseGridItem.h"
#include "kit/lobbyview/LobbyKitSettings.h"

namespace platform {
class Sprite;
class TextField;
}  // namespace platform

namespace bura {

// An open table in the lobby's list: the owner, the score to play to, the stake, the
// three-of-a-kind rule over the crown of the row's option, and the play button, each on its
// column's centre. A name too long for its column is cut short with an ellipsis. Its art and
// texts are built when the row first shows (or a part is read).
class TablesGridItem : public kit::BaseGridItem {
public:
    inline static const QString ART = QStringLiteral("bura.lobby.tableRow");
    inline static const QString ELLIPSIS = QStringLiteral("\u2026");
    static constexpr double kMaxHeight = 80;
    // Kept free between the name and its column's edges, in the row art's units.
    static constexpr double kColumnGap = 12;
    static constexpr int kRuleSize = 44;
    static constexpr QRgb kCrownOn = 0xFF6600;
    static constexpr QRgb kCrownOff = 0x7A7A7A;

    TablesGridItem(const kit::LobbyKitSettings& settings, const link::Json& record, Click onClick);
    ~TablesGridItem() override;

    void bindData() override;
    // Takes the record and draws it.
    void updateObject(const link::Json& record);
    void dispose() override;
    void resize(double width, const std::vector<double>& itemPositions) override;
    double rowHeight() const override;

    // The record's RowInfo.TableId as text; "" when it has none.
    const QString& tableID() const { return m_tableID; }
    platform::TextField* user() const { ensureBuilt(); return m_user; }
    platform::TextField* score() const { ensureBuilt(); return m_score; }
    platform::TextField* amount() const { ensureBuilt(); return m_amount; }
    platform::TextField* maliutka() const { ensureBuilt(); return m_maliutka; }
    platform::Sprite* crown() const { ensureBuilt(); return m_crown; }
    platform::Sprite* playBtn() const { ensureBuilt(); return m_playBtn; }

    // A record's RowInfo.TableId as text (a number or a text id); "" for anything else.
    static QString idOf(const link::Json& record);
    // "True" and "true" (or a boolean true) are the row texts that count as true.
    static bool rowFlag(const link::Json& value);

    // The width the owner's name may take on the row (0 before the first layout).
    double userRoom() const { return m_userRoom; }

protected:
    void build() override;

private:
    void showUser();

    const kit::LobbyKitSettings& m_settings;
    QString m_tableID;
    double m_userRoom = 0;  // in the row's units
    platform::TextField* m_user = nullptr;
    platform::TextField* m_score = nullptr;
    platform::TextField* m_amount = nullptr;
    platform::TextField* m_maliutka = nullptr;
    platform::Sprite* m_crown = nullptr;
    platform::Sprite* m_playBtn = nullptr;
};

}  // namespace bura
