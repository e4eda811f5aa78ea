#pragma once

namespace bglobby {

// The launch link's "Status" value: how the game module opens the table. The lobby sends 0, 1,
// 3 and 5; 2 and 4 are never sent from here.
class Status {
public:
    static constexpr int CREATE = 0;
    static constexpr int JOIN = 1;
    static constexpr int ALLOW_CHANGE_JOIN = 2;
    static constexpr int RE_JOIN = 3;
    static constexpr int GUEST_JOIN = 4;
    static constexpr int JOIN_TOURNAMENT_GAME = 5;
};

}  // namespace bglobby
