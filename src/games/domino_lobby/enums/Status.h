#pragma once

namespace domlobby {

// The "Status" value of a launch link: how the table opens.
class Status {
public:
    static constexpr int JOIN_GAME = 0;
    static constexpr int JOIN_TABLE = 1;
    static constexpr int REJOIN_GAME = 2;
    static constexpr int TOURNAMENT_JOIN = 3;
};

}  // namespace domlobby
