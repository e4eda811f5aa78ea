#pragma once

namespace bg {

// Operation codes of the table protocol (requests with responses). The payload format each is
// sent in: login and roll 4, diagnostics 2, every other request 3.
class OpCodes {
public:
    static constexpr int AUTHENTIFICATION = 1;
    static constexpr int JOIN_LOBBY = 2;
    static constexpr int CREATE_TABLE = 3;
    static constexpr int GET_TABLE = 4;
    static constexpr int JOIN_GAME = 5;
    static constexpr int JOIN_TABLE = 6;
    static constexpr int JOIN_GAME_CONFIRMATION = 7;
    static constexpr int NEW_ROLL = 8;
    static constexpr int NEW_ACTION = 9;
    static constexpr int SURRENDER = 10;
    static constexpr int SURRENDER_CONFIRMATION = 11;
    static constexpr int DOUBLE = 12;
    static constexpr int DOUBLE_CONFIRMATION = 13;
    static constexpr int REJOIN_TABLE = 14;
    static constexpr int RECREATE_TABLE = 16;
    static constexpr int GUEST_JOIN = 17;
    static constexpr int PLAY_AGAIN = 20;
    static constexpr int FLASH_ERROR = 21;
    static constexpr int JOIN_TOURNAMENT_GAME = 22;
    static constexpr int START_TABLE_CREATION = 27;
    static constexpr int TABLE_CLOSING_IN_STARTED = 33;
};

}  // namespace bg
