#pragma once

namespace dom {

// How the table was opened; arrives as the "Status" start value and is kept by the session.
class Status {
public:
    static constexpr int JOIN_GAME = 0;        // the player created the table
    static constexpr int JOIN_TABLE = 1;       // the player joins an open table
    static constexpr int REJOIN_GAME = 2;      // back to a running game (also after a lost link)
    static constexpr int TOURNAMENT_JOIN = 3;  // a tournament game
};

}  // namespace dom
