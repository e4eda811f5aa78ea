/*
 * Names the integers that select an operation, as compile-time constants without state. A number
 * has meaning only once it is known to be an operation code: 1 is AUTHENTIFICATION here,
 * BALANCE_UPDATE among the events and OPERATOR_ID among the parameter keys.
 */
#pragma once

namespace domlobby {

// Operation codes of the lobby protocol with the game-lobby and tournament servers.
class OpCodes {
public:
    static constexpr int AUTHENTIFICATION = 1;
    static constexpr int JOIN_LOBBY = 2;
    static constexpr int CREATE_TABLE = 3;
    static constexpr int GET_TABLE = 4;
    static constexpr int JOIN_TABLE = 11;
    static constexpr int START_GAME = 15;
    static constexpr int REJOIN_TABLE = 20;
    // Distinct from GET_GAMES_HISTORY, which is 23; the similar names are not aliases.
    static constexpr int GAMES_HISTORY = 21;
    static constexpr int GET_GAMES_HISTORY = 23;
    static constexpr int GET_ACTIVE_GAMES = 24;
    static constexpr int CHANGE_AVATAR = 28;
    static constexpr int GET_TOURNAMENT_DETAILS = 104;
    static constexpr int GET_TOURNAMENTS = 105;
    static constexpr int GET_TOURNAMENT_PLAYERS_INFO = 106;
    static constexpr int REGISTER_TO_TOURNAMENT = 107;
    static constexpr int GET_TOURNAMENT_INFO = 110;
    static constexpr int FLASH_ERROR = 200;
};

}  // namespace domlobby
