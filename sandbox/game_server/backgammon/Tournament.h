#pragma once

#include <QString>

#include <vector>

#include "backgammon/Variant.h"

namespace sandbox::kit {
struct SandboxUser;
}

namespace sandbox::backgammon {

// One knock-out tournament of the sandbox: its card, its players and its games, level by level
// ("1/4", "1/2", then the final "1/1").
struct Tournament {
    // The lobby's tournament kinds (the list's type filter) and its player states.
    enum Type { Regular = 1, Guaranteed = 2, FreeRoll = 3 };
    enum PlayerState { Active = 1, Out = 2, Canceled = 4, Playing = 6 };
    enum GameState { GameWaiting = 1, GamePlaying = 2, GameOver = 3 };

    struct Player {
        QString name;
        const kit::SandboxUser* user = nullptr;  // null for a sandbox player
        int rank = 0;
        int state = Active;
        int place = 0;
        double prize = 0;
    };
    struct Game {
        QString tableId;  // empty for a game between two sandbox players (settled without a table)
        QString level;
        int state = GameWaiting;
        int white = -1;  // indexes into players
        int black = -1;
        int winner = -1;  // a player index once over
    };

    int id = 0;
    QString name;
    int type = Regular;
    Variant variant = Variant::Long;
    double buyIn = 0;
    double prize = 0;
    int minPlayers = 2;
    int maxPlayers = 4;  // a power of two
    QString state = QStringLiteral("RegistrationOpened");
    QString registrationOpenDate;
    QString registrationCloseDate;
    QString startDate;
    QString finishDate;
    std::vector<Player> players;
    std::vector<Game> games;

    int registeredCount() const {
        int count = 0;
        for (const Player& player : players)
            if (player.state != Canceled) ++count;
        return count;
    }
};

}  // namespace sandbox::backgammon
