#pragma once

#include <vector>

#include "games/backgammon_lobby/model/FilterLimit.h"
#include "kit/RadioRecord.h"

namespace bglobby {

// The lobby's radio lists: the stake filters (until the first join-lobby reply brings the
// server's ranges), the games/tournaments switch and the tournament types.
class FilterConfig {
public:
    FilterConfig() = delete;

    // The stake radios before the server's ranges arrive. Radios 2 and 3 filter 5.01 to 15 and
    // 15.01 to 25, whatever their labels read.
    static const std::vector<FilterLimit>& limits();
    static const std::vector<kit::RadioRecord>& gameTournamets();
    static const std::vector<kit::RadioRecord>& tournametFilter();

    // One radio per stake range, in order.
    static std::vector<kit::RadioRecord> radiosOf(const std::vector<FilterLimit>& limits);
};

}  // namespace bglobby
