#pragma once

#include <QString>

#include <vector>

#include "backgammon/Tournament.h"

namespace sandbox::backgammon {

// The backgammon tournament server of the sandbox: its tournaments at the start, the pause
// before sandbox players fill a tournament that a person joined (and it starts), and how long
// a game between two sandbox players takes.
struct TournamentSettings {
    int startPauseMs = 5000;
    int sandboxGameMs = 2000;
    int actionTime = 30;
    int timeBank = 120;
    int holdTime = 60;
    QString startBoard;  // tests: the games of people start from this board (TableSettings)
    QString currency = QStringLiteral("GEL");
    bool rejoinNotice = false;  // tests: LobbyOptions::tournamentRejoinNotice
    std::vector<Tournament> tournaments = standardTournaments();

    static std::vector<Tournament> standardTournaments();
};

inline std::vector<Tournament> TournamentSettings::standardTournaments() {
    auto make = [](int id, const char* name, int type, Variant variant, double buyIn, double prize, int players,
                   const char* state, const char* day) {
        Tournament t;
        t.id = id;
        t.name = QString::fromLatin1(name);
        t.type = type;
        t.variant = variant;
        t.buyIn = buyIn;
        t.prize = prize;
        t.maxPlayers = players;
        t.minPlayers = players;
        t.state = QString::fromLatin1(state);
        const QString date = QString::fromLatin1(day);
        t.registrationOpenDate = date + QStringLiteral(" 10:00");
        t.registrationCloseDate = date + QStringLiteral(" 19:55");
        t.startDate = date + QStringLiteral(" 20:00");
        return t;
    };
    std::vector<Tournament> list;
    list.push_back(make(501, "Sandbox Cup", Tournament::Regular, Variant::Long, 10, 36, 4, "RegistrationOpened",
                        "2026-12-28"));
    list.push_back(make(502, "Sandbox Freeroll", Tournament::FreeRoll, Variant::International, 0, 10, 4,
                        "RegistrationOpened", "2026-12-29"));
    list.push_back(make(503, "Georgian Guaranteed", Tournament::Guaranteed, Variant::Georgian, 5, 100, 8,
                        "Announced", "2026-12-30"));
    Tournament done = make(504, "Last Week's Cup", Tournament::Regular, Variant::Long, 10, 36, 4, "Finished",
                           "2026-12-20");
    done.finishDate = QStringLiteral("2026-12-20 21:40");
    for (int i = 0; i < 4; ++i) {
        Tournament::Player player;
        player.name = QStringLiteral("sandbox%1").arg(i + 2);
        player.state = i == 0 ? Tournament::Active : Tournament::Out;
        player.place = i + 1;
        player.prize = i == 0 ? 36 : 0;
        done.players.push_back(player);
    }
    list.push_back(done);
    return list;
}

}  // namespace sandbox::backgammon
