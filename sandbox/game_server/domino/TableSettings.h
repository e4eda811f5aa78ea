#pragma once

#include <QString>

namespace sandbox::kit {
class LinkChaos;
}

namespace sandbox::domino {

// The conditions of one domino table; times in seconds.
struct TableSettings {
    QString id;
    int matchPoints = 30;  // the first to this score wins the match
    double stake = 1;      // in currency units
    bool doubling = true;
    int actionTime = 30;
    int timeBank = 120;
    int holdTime = 60;  // a dropped player's seat is kept this long
    int waitTime = 30;  // the joiner's countdown for the owner's answer
    int nextHandPauseMs = 3000;
    // Tests: every Nth stone a person plays is refused by a reply code alone (11, 14 or 18, drawn
    // from the seeded source), without the hand sent back; 0: never.
    int refusePlayEvery = 0;
    // Tests: the sandbox opponent offers a double at its first turn of each hand where one is due.
    bool opponentDoubles = false;
    kit::LinkChaos* chaos = nullptr;  // tests: link drops at chosen moments
};

}  // namespace sandbox::domino
