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
// column's centre. A name too long for its column is cut short with an ellipsis.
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

    // The record's RowInfo.TableId; -1 when it has none that is a whole number.
    int tableID() const { return m_tableID; }
    platform::TextField* user() const { return m_user; }
    platform::TextField* score() const { return m_score; }
    platform::TextField* amount() const { return m_amount; }
    platform::TextField* maliutka() const { return m_maliutka; }
    platform::Sprite* crown() const { return m_crown; }
    platform::Sprite* playBtn() const { return m_playBtn; }

    // A record's RowInfo.TableId as a whole number of 0 or more; -1 for anything else.
    static int idOf(const link::Json& record);
    // "True" and "true" (or a boolean true) are the row texts that count as true.
    static bool rowFlag(const link::Json& value);

    // The width the owner's name may take on the row (0 before the first layout).
    double userRoom() const { return m_userRoom; }

private:
    void showUser();

    const kit::LobbyKitSettings& m_settings;
    int m_tableID = -1;
    double m_userRoom = 0;  // in the row's units
    platform::TextField* m_user = nullptr;
    platform::TextField* m_score = nullptr;
    platform::TextField* m_amount = nullptr;
    platform::TextField* m_maliutka = nullptr;
    platform::Sprite* m_crown = nullptr;
    platform::Sprite* m_playBtn = nullptr;
};

}  // namespace bura
