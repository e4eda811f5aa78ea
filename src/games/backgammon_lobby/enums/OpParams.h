/*
 * Gives the lobby protocol's parameter keys their numbers and declares the lookup from a number to
 * its field name. The numbers index the name table behind getPropertyName(), so a constant and its
 * table entry have to change together. A constant may exist without a name, in which case the
 * lookup yields nullopt.
 */
#pragma once

#include <QString>

#include <optional>

namespace bglobby {

// Parameter keys of the lobby protocol, and the names under which the top-level keys of a
// decoded payload are read. Requests put their fields by name into one record under OPERATION.
class OpParams {
public:
    // Zero is a real key with a name of its own, so it can't serve as a "no key" marker.
    static constexpr int BOOL = 0;
    static constexpr int OPERATION = 1;
    static constexpr int RESPONCE = 2;
    static constexpr int EVENT = 3;
    static constexpr int WONAMOUNT = 4;
    static constexpr int ACCOUNT_ID = 5;
    static constexpr int USER_NAME = 6;
    // Has no entry in the name table, so getPropertyName(7) gives nullopt. The same goes for
    // IS_VIEW.
    static constexpr int PIN_CODE = 7;
    static constexpr int BALANCE = 8;
    static constexpr int TABLES = 9;
    static constexpr int TABLE = 10;
    static constexpr int TABLE_ID = 11;
    static constexpr int TABLE_TYPE = 12;
    // A field name can differ from its constant: this one reads "tablesCount", and WAIT_TIME reads
    // "waitTimeAmount".
    static constexpr int TABLE_COUNT = 13;
    static constexpr int MATCH_ID = 14;
    static constexpr int GAME_TYPE = 15;
    static constexpr int STAKE = 16;
    static constexpr int LIMIT = 17;
    static constexpr int SCORE = 18;
    static constexpr int IS_VIEW = 19;
    static constexpr int TIME_TYPE = 20;
    static constexpr int IS_ALLOW_CHANGE = 21;
    static constexpr int MIN_LIMIT = 22;
    static constexpr int MAX_LIMIT = 23;
    static constexpr int IS_AVAILABLE = 24;
    static constexpr int TERMS = 25;
    static constexpr int PLAYER1 = 26;
    static constexpr int PLAYER2 = 27;
    static constexpr int PLAYER_1_SCORE = 28;
    static constexpr int PLAYER_2_SCORE = 29;
    static constexpr int PLAYER_1_RANK = 30;
    static constexpr int PLAYER_2_RANK = 31;
    static constexpr int WONPLAYER = 32;
    static constexpr int RANK = 33;
    // Neither this key nor RANK_DECREAMENT has a name, unlike RANK just above.
    static constexpr int RANK_INCREMENT = 34;
    static constexpr int RANK_DECREAMENT = 35;
    static constexpr int BOARD_STATE = 36;
    static constexpr int DICE1 = 37;
    static constexpr int DICE2 = 38;
    static constexpr int PIPS_1 = 39;
    static constexpr int PIPS_2 = 40;
    static constexpr int WAIT_TIME = 41;
    static constexpr int PLAYER_ACTION_TIME = 42;
    static constexpr int TIME_BANK = 43;
    static constexpr int DISCONNECT_TIME = 44;
    static constexpr int DISCONNECT_CURRENT_TIME = 45;
    static constexpr int ACTION = 46;
    static constexpr int IS_FIRST = 47;
    static constexpr int LONG_PAIR_RULE = 48;
    static constexpr int IS_ABLE_TO_DOUBLE = 49;
    static constexpr int IS_RECREATE = 50;
    static constexpr int MISS = 51;
    static constexpr int POINTS = 52;
    static constexpr int CURRENT_ACTION = 53;
    static constexpr int THIS_USER = 54;
    static constexpr int ADMIN_OPERATION_KEY = 55;
    static constexpr int ONLINE_USER_LIST = 56;
    static constexpr int USERS_COUNT = 57;
    static constexpr int RATING_LIST = 58;
    static constexpr int USER_IMAGE = 59;
    static constexpr int IS_BEAVER = 60;
    static constexpr int COLOR = 61;
    static constexpr int HISTORY_VIEW = 62;
    // Read as "playAgain", so a search for the constant's words won't find the field.
    static constexpr int IS_ABLE_TO_PLAY_AGAIN = 63;
    static constexpr int FLASH_ERROR_MESSAGE = 64;
    static constexpr int FLASH_INFO_MESSAGE = 65;
    static constexpr int FILTER_LIMITS = 66;
    static constexpr int HISTORY_PAGE_INDEX = 67;
    static constexpr int HISTORY_PAGE_MAX = 68;
    static constexpr int PING = 69;
    static constexpr int TOURNAMENT_ID = 70;
    static constexpr int START_DATE = 71;
    static constexpr int TOURNAMENT = 72;
    static constexpr int TOURNAMENTS = 73;
    static constexpr int PRICE_DETAILS = 74;
    static constexpr int LEVEL_POINT = 75;
    static constexpr int TOURNAMENT_RESULTS = 76;
    static constexpr int TOURNAMENT_GAME_RESULTS = 77;
    static constexpr int TOURNAMENT_STATE = 78;
    static constexpr int OFFER_CONFIRM_STATE = 79;
    static constexpr int TOURNAMENT_GAME_STARTING_TIME = 80;
    // Nameless, as are the two keys after it; AVATAR_ID is the last key that has a name.
    static constexpr int PLACE = 81;
    static constexpr int PROMOTION_ID = 82;
    static constexpr int TOP_GAMPLERS = 83;
    static constexpr int AVATAR_ID = 84;
    static constexpr int TABLE_CREATION_IS_ON = 86;
    // The highest key. The name table has 89 slots, 0 to 88, so a larger key needs a larger table
    // as well.
    static constexpr int TOURNAMENT_TYPE = 88;

    // The decoded name of a key; nullopt for the keys without one (85 and 87 are not defined).
    static std::optional<QString> getPropertyName(int key);
};

}  // namespace bglobby
