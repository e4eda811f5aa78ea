/*
 * Defines the numeric keys of protocol parameters and declares the lookup from a key to its
 * property name. The constants are usable at compile time, while the lookup goes through a
 * separate table in the source file. The two sets differ: a key added here gets no name until the
 * table has an entry for it, and callers must handle nullopt.
 */
#pragma once

#include <QString>

#include <optional>

namespace domlobby {

// Parameter keys of the lobby protocol, and the names under which the top-level keys of a
// decoded body are read.
class OpParams {
public:
    static constexpr int OPERATOR_ID = 1;
    static constexpr int TABLES = 2;
    // Has no property name, so getPropertyName(3) is nullopt.
    static constexpr int GAME_TYPE = 3;
    static constexpr int RANDOM_TEXT = 6;
    static constexpr int ENCRYPTED_RANDOM_TEXT = 7;
    static constexpr int USER_NAME = 8;
    static constexpr int IS_ALLOW_CHANGE = 9;
    static constexpr int TABLE_POINT = 10;
    static constexpr int TABLE_NAME = 11;
    static constexpr int MIN_LIMIT = 13;
    static constexpr int MAX_LIMIT = 14;
    // Read as "available"; the property names do not always follow the constants.
    static constexpr int IS_AVAILABLE = 15;
    static constexpr int STAKE = 16;
    static constexpr int CUSTOM_BOOL = 37;
    static constexpr int TABLE_ID = 44;
    static constexpr int BALANCE = 87;
    // This key and the next three, 94 to 97, have no property name.
    static constexpr int POINT = 94;
    static constexpr int SCORE = 95;
    static constexpr int DOUBLE = 96;
    static constexpr int DRY = 97;
    static constexpr int THINK_TIME = 102;
    static constexpr int GAMBLER_TABLES = 110;
    // Read as "table", in the singular, while TABLES is read as "tables".
    static constexpr int TABLE_TO_ADD = 124;
    static constexpr int ONLINE_USERS = 127;
    static constexpr int PING = 128;
    static constexpr int DATE_TIME = 129;
    static constexpr int RATING = 130;
    static constexpr int COLOR_PARAMS = 133;
    static constexpr int GAME_ID = 141;
    static constexpr int SESSION_KEY = 142;
    static constexpr int TOURNAMENT_ID = 143;
    static constexpr int TOURNAMENT = 145;
    static constexpr int TOURNAMENT_DETAILS = 146;
    static constexpr int TOURNAMENTS = 147;
    static constexpr int ENUM = 151;
    static constexpr int AVATAR_ID = 156;
    static constexpr int TABLE_CTEATION_STATE = 160;
    static constexpr int TOURNAMENT_INFO = 163;
    // The keys 164, 165, 200 and 203 give nullopt from getPropertyName.
    static constexpr int INDEX = 164;
    static constexpr int TAKE = 165;
    static constexpr int FLASH_INFO_MESSAGE = 200;
    static constexpr int BROWSER = 203;
    static constexpr int TOURNAMENT_PLAYER_INFO = 207;

    // The name a decoded body's key is read under; nullopt for the keys that have none.
    static std::optional<QString> getPropertyName(int key);
};

}  // namespace domlobby
