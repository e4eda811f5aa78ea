#pragma once

#include <QString>

#include <optional>
#include <vector>

#include "domino/Stone.h"
#include "kit/SeatClock.h"
#include "kit/SeatHold.h"

namespace sandbox::kit {
class ClientConnection;
struct SandboxUser;
}  // namespace sandbox::kit

namespace sandbox::domino {

// One of the two seats of a domino table: a person on a link (which may be dropped and held
// for a rejoin) or the sandbox opponent.
struct DominoSeat {
    QString name;
    const kit::SandboxUser* user = nullptr;       // null for the sandbox opponent
    kit::ClientConnection* connection = nullptr;  // null while dropped, and for the opponent
    std::vector<Stone> hand;
    int score = 0;              // the match score
    int points = 0;             // the points of the last hand
    std::optional<bool> again;  // the answer to play again
    kit::SeatClock clock;
    kit::SeatHold hold;

    bool isOpponent() const { return user == nullptr; }
    bool present() const { return isOpponent() || connection != nullptr; }
    int handPips() const {
        int total = 0;
        for (const Stone& stone : hand) total += stone.pips();
        return total;
    }
    void clearPlayer() {
        name.clear();
        user = nullptr;
        connection = nullptr;
        hand.clear();
        score = points = 0;
        again.reset();
    }
};

}  // namespace sandbox::domino
