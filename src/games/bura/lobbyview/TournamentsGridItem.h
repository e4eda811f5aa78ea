#pragma once

#include <QRgb>
#include <QString>

#include <utility>
#include <vector>

#include "kit/lobbyview/BaseGridItem.h"
#include "kit/lobbyview/LobbyKitSettings.h"

namespace platform {
class TextField;
}

namespace bura {

// A tournament card in the lobby's list: name, date, game, buy-in and fee, prize, players and
// state. Two taps within half a second of the first open it once (the click callback).
class TournamentsGridItem : public kit::BaseGridItem {
public:
    inline static const QString ART = QStringLiteral("bura.lobby.tournamentRow");
    static constexpr int kTextSize = 44;
    static constexpr double kClickWindowSeconds = 0.5;
    static constexpr double kGap = 10;
    static constexpr QRgb kRegOpen = 0x149652;
    static constexpr QRgb kOtherState = 0xEC1C24;

    TournamentsGridItem(const kit::LobbyKitSettings& settings, const link::Json& record, Click onClick);
    ~TournamentsGridItem() override;

    void bindData() override;
    // Takes the record and draws it.
    void updateObject(const link::Json& record);
    // Unbinds the localised fields, calls off a pending tap check, then the kit's disposal.
    void dispose() override;
    void resize(double width, const std::vector<double>& itemPositions) override;
    // The card and the gap below it.
    double rowHeight() const override;

    // The record's TournamentId as a text.
    const QString& ID() const { return m_id; }
    platform::TextField* field(const QString& name) const;

    // The text key of a tournament state, empty for a state outside 1..7.
    static QString stateKey(int state);

private:
    void clicked();
    void releaseTexts();
    // The text drawn smaller while wider than its field, from fullSize down.
    static void fitToField(platform::TextField& field, double fullSize);

    const kit::LobbyKitSettings& m_settings;
    QString m_id;
    int m_clicks = 0;
    // The fields the record writes, with the size their art gives them.
    std::vector<std::pair<platform::TextField*, double>> m_valueSizes;
};

}  // namespace bura
