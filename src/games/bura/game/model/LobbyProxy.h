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

    // Open tables, by the text of RowInfo.TableId.
    LobbyRowList tables{
        [](const link::Json& row) { return idText(WireValues::member(WireValues::member(row, "RowInfo"), "TableId")); },
        "table"};
    // Tournaments, by the text of TournamentId.
    LobbyRowList tournaments{[](const link::Json& row) { return idText(WireValues::member(row, "TournamentId")); },
                             "tournament"};

private:
    // A number or a text id (a GUID, a 64-bit id) as its text.
    static std::optional<QString> idText(const link::Json& value) {
        if (!value.is_string() && !value.is_number()) return std::nullopt;
        const QString text = WireValues::toText(value).trimmed();
        return text.isEmpty() ? std::nullopt : std::optional<QString>(text);
    }
};

}  // namespace bura
