#pragma once

#include <QString>

#include "backgammon/TableSettings.h"

namespace sandbox::backgammon {

// One table as a lobby lists it: its conditions and its owner, and the second seat's player
// when it is taken (empty while free).
struct ListedTable {
    TableSettings settings;
    QString owner;
    int ownerRank = 0;
    QString second;
    int secondRank = 0;
};

}  // namespace sandbox::backgammon
