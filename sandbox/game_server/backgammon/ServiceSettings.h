#pragma once

#include <QString>

#include <vector>

#include "backgammon/TableSettings.h"

namespace sandbox::backgammon {

// The backgammon game server's sandbox: the opponent's name and pause, and the open tables it
// owns (one per variant; a join on one seats the player at a new table of its kind).
struct ServiceSettings {
    QString opponentName = QStringLiteral("sandbox");
    int opponentRank = 1500;
    int opponentPauseMs = 800;
    int nextGamePauseMs = 3000;  // between two games of a series
    std::vector<TableSettings> openTables;

    // Tables 101 (International), 102 (Long) and 103 (Georgian) with the given clocks.
    static std::vector<TableSettings> standardTables(int actionTime, int timeBank, int holdTime);
};

inline std::vector<TableSettings> ServiceSettings::standardTables(int actionTime, int timeBank,
                                                                  int holdTime) {
    std::vector<TableSettings> tables;
    const std::pair<const char*, Variant> kinds[] = {
        {"101", Variant::International}, {"102", Variant::Long}, {"103", Variant::Georgian}};
    for (const auto& [id, variant] : kinds) {
        TableSettings table;
        table.id = QString::fromLatin1(id);
        table.variant = variant;
        table.actionTime = actionTime;
        table.timeBank = timeBank;
        table.holdTime = holdTime;
        tables.push_back(table);
    }
    return tables;
}

}  // namespace sandbox::backgammon
