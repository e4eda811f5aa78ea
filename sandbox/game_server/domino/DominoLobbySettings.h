#pragma once

#include <QString>

#include <vector>

#include "domino/DominoTournament.h"

namespace sandbox::kit {
class LinkChaos;
}

namespace sandbox::domino {

// The sandbox's domino lobby and tournament servers: the lobby's facts, the pause before sandbox
// players fill a sit-and-go that a person joined, and the tournaments at the start.
struct DominoLobbySettings {
    kit::LinkChaos* chaos = nullptr;  // tests: link drops at chosen moments
    int thinkTime = 15;
    QString dateTime = QStringLiteral("2026-12-28 12:00");
    int fillPauseMs = 3000;
    std::vector<DominoTournament> tournaments = standardTournaments();

    static std::vector<DominoTournament> standardTournaments() {
        auto make = [](int id, const char* name, const char* type, const char* status, const char* start,
                       double buyIn, double prize, int players) {
            DominoTournament t;
            t.id = id;
            t.name = QString::fromLatin1(name);
            t.type = QString::fromLatin1(type);
            t.status = QString::fromLatin1(status);
            t.startDate = QString::fromLatin1(start);
            t.buyIn = buyIn;
            t.prize = prize;
            t.maxPlayers = players;
            return t;
        };
        return {make(301, "Domino Cup", "Regular", "RegistrationOpened", "2026-12-30 20:00", 5, 100, 8),
                make(302, "Sit and Go 4", "SitAndGo", "RegistrationOpened", "2026-12-28 12:00", 1, 3.5, 4),
                make(303, "Weekly Final", "Regular", "Announced", "2027-01-03 18:00", 10, 250, 16)};
    }
};

}  // namespace sandbox::domino
