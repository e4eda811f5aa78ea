#pragma once

#include <QString>

namespace bg {

// Bodies of the player-box notifications; `current` is true for the user's box.

// UPDATE_TIME: one clock of a box, the action clock or the time bank.
struct TimeBody {
    bool current = false;
    bool actionTime = false;
    double ratio = 1;
    int time = 0;
    bool isReset = false;
};

// UPDATE_USER_NAME.
struct UserNameBody {
    bool current = false;
    QString name;
};

// UPDATE_RANK.
struct RankBody {
    bool current = false;
    int rank = 0;
    QString rankColor;
};

}  // namespace bg
