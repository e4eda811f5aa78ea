#pragma once

namespace bglobby {

// Operation codes of the lobby protocol (the table protocol's numbering). The lobby issues
// 1 to 4, 21, 23 to 25, 28, 31 and 32; it handles replies to 6 and 15 as well.
class OpCodes {
public:
    static constexpr int AUTHENTIFICATION = 1;
    static constexpr int JOIN_LOBBY = 2;
    static constexpr int CREATE_TABLE = 3;
    static constexpr int GET_TABLE = 4;
    static constexpr int JOIN_GAME = 5;
    static constexpr int JOIN_TABLE = 6;
    static constexpr int REJOINT_TABLE = 14;
    static constexpr int ACTIVE_TABLES = 15;
    static constexpr int RECREATE_TABLE = 16;
    static constexpr int GET_HISTORY = 18;
    static constexpr int FLASH_ERROR = 21;
    static constexpr int REGISTER_ON_TOURNAMENT = 23;
    static constexpr int GET_TOURNAMENTS = 24;
    static constexpr int GET_TOURNAMENT_DETAILS = 25;
    static constexpr int CHANGE_AVATAR = 26;
    static constexpr int GET_TOURNAMENT_INFO = 28;
    static constexpr int GET_MY_TICKETS = 29;
    static constexpr int GET_MY_TOURNAMENTS = 30;
    static constexpr int GET_TOURNAMENT_PLAYERS_INFO = 31;
    static constexpr int GET_TOURNAMENT_GAMES_INFO = 32;
    static constexpr int JOIN_TOURNAMENT = 127;
    static constexpr int CANCEL_TOURNAMENT = 128;
};

}  // namespace bglobby
