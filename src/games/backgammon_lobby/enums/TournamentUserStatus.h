#pragma once

namespace bglobby {

// A tournament player's state; the details tab drops a player in state CANCELED.
class TournamentUserStatus {
public:
    static constexpr int ACTIVE = 1;
    static constexpr int OUT = 2;
    static constexpr int BLOCKED = 3;
    static constexpr int CANCELED = 4;
    static constexpr int WAITING = 5;
    static constexpr int PLAYING = 6;
};

}  // namespace bglobby
