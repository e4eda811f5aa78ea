#pragma once

#include <QString>

#include <vector>

#include "backgammon/TableOptions.h"
#include "backgammon/TableSettings.h"

namespace sandbox::kit {
class LinkChaos;
}  // namespace sandbox::kit

namespace sandbox::backgammon {

// The backgammon game server's sandbox: the opponent's name and pause, and the open tables it
// owns (one per variant; a join on one seats the player at a new table of its kind).
struct ServiceSettings {
    QString opponentName = QStringLiteral("sandbox");
    int opponentRank = 1500;
    int opponentPauseMs = 800;
    int nextGamePauseMs = 3000;  // between two games of a series
    // Tests: the sandbox opponent doubles on its roll whenever the table's terms let it.
    bool opponentDoubles = false;
    TableOptions tableOptions;
    kit::LinkChaos* chaos = nullptr;  // tests: link drops at chosen moments
    std::vector<TableSettings> openTables;

    // Tables 101 (International), 102 (Long) and 103 (Georgian) with the given clocks.
    static std::vector<TableSettings> standardTables(int actionTime, int timeBank, int holdTime);
    // More of the opponent's open tables for the lobby's list, from 111 on: each variant at
    // stakes from 1 to 500 (single games whose cube may double the stake once), and series of 3
    // and 5 at stake 5.
    static std::vector<TableSettings> lobbyTables(int actionTime, int timeBank, int holdTime);
};

inline std::vector<TableSettings> ServiceSettings::lobbyTables(int actionTime, int timeBank, int holdTime) {
    std::vector<TableSettings> tables;
    int id = 111;
    for (const Variant variant : {Variant::International, Variant::Long, Variant::Georgian}) {
        auto add = [&](double stake, double limit, int games, const char* rules, int timeType) {
            TableSettings table;
            table.id = QString::number(id++);
            table.variant = variant;
            table.stake = stake;
            table.limit = limit;
            table.matchLength = games;
            table.rules = QString::fromLatin1(rules);
            table.timeType = timeType;
            table.actionTime = actionTime;
            table.timeBank = timeBank;
            table.holdTime = holdTime;
            tables.push_back(table);
        };
        for (const double stake : {1.0, 2.0, 5.0, 10.0, 20.0, 50.0, 100.0, 500.0})
            add(stake, stake * 2, 1, "D|B|J|", stake >= 50 ? 2 : 1);
        add(5, 5, 3, "D|C|", 1);
        add(5, 5, 5, "D|C|", 3);
    }
    return tables;
}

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
