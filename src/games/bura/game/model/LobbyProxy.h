#pragma once

#include <QList>
#include <QString>

#include <cmath>

#include "games/bura/game/model/LobbyRowList.h"
#include "games/bura/game/model/WireValues.h"
#include "platform/bus/Proxy.h"

namespace bura {

// The lobby's chosen game, its grids' rows and the tournaments the player is registered in.
// One for the module's life, so a return to the lobby keeps the chosen game.
class LobbyProxy : public platform::Proxy {
public:
    inline static const QString NAME = QStringLiteral("Bura.lobbyProxy");

    LobbyProxy() : platform::Proxy(NAME) {}

    // 1 the three-card tab, 2 the five-card tab; the lobby opens on the three-card tab.
    int gameType = 1;
    QList<int> regTournaments;
    // Rows the tables grid already shows; a filter reply replaces the grid when 0.
    int loadOffset = 0;

    // Open tables, by RowInfo.TableId.
    LobbyRowList tables{[](const link::Json& row) { return wholeNumber(WireValues::member(
                                                         WireValues::member(row, "RowInfo"), "TableId")); },
                        "table"};
    // Tournaments, by TournamentId.
    LobbyRowList tournaments{
        [](const link::Json& row) { return wholeNumber(WireValues::member(row, "TournamentId")); }, "tournament"};

private:
    static std::optional<int> wholeNumber(const link::Json& value) {
        const double number = WireValues::toNumber(value);
        if (value.is_null() || value.is_boolean() || !std::isfinite(number) || number != std::trunc(number) ||
            std::abs(number) > 2147483647.0)
            return std::nullopt;
        return static_cast<int>(number);
    }
};

}  // namespace bura
