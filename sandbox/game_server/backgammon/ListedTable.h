#pragma once

#include <QString>

#include "backgammon/TableSettings.h"

namespace sandbox::backgammon {

// One table as a lobby lists it: its conditions and its owner, the second seat free.
struct ListedTable {
    TableSettings settings;
    QString owner;
    int ownerRank = 0;
};

}  // namespace sandbox::backgammon
