#pragma once

#include <QString>

#include "domino/TableSettings.h"

namespace sandbox::domino {

// The domino game server's sandbox: the opponent's name and pause, and the open table it owns
// (a join on it seats the player at a new table of its kind). Players' own tables take the
// same conditions.
struct ServiceSettings {
    QString opponentName = QStringLiteral("sandbox");
    int opponentPauseMs = 800;
    TableSettings openTable = standardTable();

    static TableSettings standardTable() {
        TableSettings table;
        table.id = QStringLiteral("201");
        return table;
    }
};

}  // namespace sandbox::domino
