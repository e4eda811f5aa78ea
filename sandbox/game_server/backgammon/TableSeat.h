#pragma once

#include <QString>

#include "backgammon/Variant.h"
#include "kit/SeatClock.h"
#include "kit/SeatHold.h"

namespace sandbox::kit {
class ClientConnection;
struct SandboxUser;
}  // namespace sandbox::kit

namespace sandbox::backgammon {

// One of the two seats of a table: a person on a link (which may be dropped and held for a
// rejoin) or the sandbox opponent.
struct TableSeat {
    QString name;
    const kit::SandboxUser* user = nullptr;       // null for the sandbox opponent
    kit::ClientConnection* connection = nullptr;  // null while dropped, and for the opponent
    Colour colour = Colour::White;
    int rank = 0;
    int avatarId = 0;
    int score = 0;
    kit::SeatClock clock;
    kit::SeatHold hold;

    bool isOpponent() const { return user == nullptr; }
    // Empties the seat for another player (its clocks stay wired to the table).
    void clearPlayer() {
        name.clear();
        user = nullptr;
        connection = nullptr;
        rank = avatarId = score = 0;
    }
    bool present() const { return isOpponent() || connection != nullptr; }
};

}  // namespace sandbox::backgammon
