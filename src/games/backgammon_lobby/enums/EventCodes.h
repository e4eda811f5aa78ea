/*
 * Names the numbers by which the server tells its events apart. They are fixed by the protocol, so
 * an entry can be renamed or moved, but its value has to stay. They are a separate set from the
 * return codes in ErrorTexts: 32 is REMOVE_PLAY_REQUEST here and a blocked table creation there.
 */
#pragma once

namespace bglobby {

// Server event codes of the lobby protocol. 19 and 30 carry two names each; 47, 49, 51 to 53
// are not defined. Most codes belong to the table and are ignored by the lobby.
class EventCodes {
public:
    // 0 is a real event here, so it cannot stand for "no event"; among the return codes it means
    // no error.
    static constexpr int NEW_BALANCE = 0;
    static constexpr int ADD_TABLE = 1;
    static constexpr int INVALIDATE_ROW = 2;
    static constexpr int CANCEL_TABLE = 3;
    static constexpr int FINISH_TABLE = 4;
    static constexpr int CLOSE_TAB = 5;
    static constexpr int COMPLETE_TABLE = 6;
    static constexpr int UPDATE_ACTIVE_TABLES = 7;
    static constexpr int DISABLE_CREATE_TABLE = 8;
    static constexpr int GAME_ID = 9;
    static constexpr int FINISH_GAME = 10;
    static constexpr int UPDATE_USER_INFO = 11;
    static constexpr int USER_HAS_DISCONNECTED = 12;
    static constexpr int CONFIRM = 13;
    static constexpr int START_GAME_CONFIRMATION = 14;
    static constexpr int DENY_PLAY_OFFER = 15;
    static constexpr int SURRENDER_OFFER = 16;
    static constexpr int SURRENDER_DENY = 17;
    static constexpr int DOUBLE_OFFER = 18;
    static constexpr int ACCEPT_DOUBLE_OFFER = 19;
    // Same value as the name above, so a switch can have a case for just one of the two; the same
    // holds for the pair at 30.
    static constexpr int DOUBLE_RESULT = 19;
    static constexpr int OPPONENT_OFFERS_PLAY_AGAING = 20;
    static constexpr int DENY_PLAY_AGAIN_OFFER = 21;
    static constexpr int DICE_NUMBERS = 22;
    static constexpr int NEW_ROLL = 23;
    static constexpr int CLEAR_DICES = 24;
    static constexpr int START_ACTION_TIME = 25;
    static constexpr int START_TIME_BANK = 26;
    static constexpr int START_PLAY_AGAIN = 27;
    static constexpr int OPPONENT_MOVES = 28;
    static constexpr int UPDATE_PIPS = 29;
    static constexpr int NEW_BOARD_STATE = 30;
    static constexpr int RESTORE_BOARD_STATE = 30;
    static constexpr int GAMBLER_REJOIN = 31;
    static constexpr int REMOVE_PLAY_REQUEST = 32;
    static constexpr int UPDATE_PING = 33;
    static constexpr int NEW_TOURNAMENT_ROW = 34;
    static constexpr int INVALIDATE_TOURNAMENT = 35;
    // Easy to mix up with 41: the plural PLAYERS is 36, the singular PLAYER is 41. The games have
    // the same pair, 37 and 40.
    static constexpr int UPDATE_TOURNAMENT_PLAYERS_INFO = 36;
    static constexpr int UPDATE_TOURNAMENT_GAMES_INFO = 37;
    // In the add and update pairs the game comes before the player (38 and 39, 40 and 41), the
    // reverse of 36 and 37.
    static constexpr int ADD_TOURNAMENT_GAME_INFO = 38;
    static constexpr int ADD_TOURNAMENT_PLAYER_INFO = 39;
    static constexpr int UPDATE_TOURNAMENT_GAME_INFO = 40;
    static constexpr int UPDATE_TOURNAMENT_PLAYER_INFO = 41;
    static constexpr int REMOVE_TOURNAMENT = 42;
    static constexpr int START_TOURNAMENT_GAME = 43;
    static constexpr int TOURNAMENT_RESULTS = 44;
    static constexpr int FLASH_UPDATE = 45;
    static constexpr int TABLE_CREATION_STARTED = 46;
    // The numbering has gaps from here on, so a value cannot be worked out from its neighbour.
    static constexpr int REJOIN_TOURNAMENT_GAME = 48;
    static constexpr int UPDATE_REGISTRATION_BUTTON = 50;
    static constexpr int HAS_ACTIVE_TABLE = 54;
};

}  // namespace bglobby
