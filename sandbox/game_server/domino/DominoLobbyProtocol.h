/*
 * Gives names to the numbers that go over the wire, as compile-time constants with no state or
 * logic. The values are the contract with the client, so changing one here alone breaks the
 * exchange, while renaming a constant affects only the C++ code.
 */
#pragma once

// The domino lobby protocol's numbers as the sandbox's lobby and tournament servers speak them:
// operations, events, return codes and the parameter keys of payload records.
namespace sandbox::domino {

// Each nested struct is a number space of its own, and the same number can recur with another
// meaning: 1 is LOGIN as an operation and BALANCE_UPDATE as an event, and 110 is
// GET_TOURNAMENT_INFO while the key "110" is GAMBLER_TABLES. The qualifier therefore matters
// wherever a constant is used.
struct DominoLobbyProtocol {
    struct Ops {
        static constexpr int LOGIN = 1, JOIN_LOBBY = 2, CREATE_TABLE = 3, GET_TABLE = 4, GET_ACTIVE_GAMES = 24,
                             GET_TOURNAMENT_DETAILS = 104, GET_TOURNAMENTS = 105, GET_TOURNAMENT_PLAYERS_INFO = 106,
                             REGISTER_TO_TOURNAMENT = 107, GET_TOURNAMENT_INFO = 110;
    };
    struct Events {
        static constexpr int BALANCE_UPDATE = 1, INVALIDATE_TABLE = 36, ROW_INVALIDATE = 37, USER_COUNT_UPDATE = 43,
                             NEW_TOURNAMENT_ROW = 100, INVALIDATE_TOURNAMENT = 101,
                             TOURNAMENT_DETAILS_USER_REGISTERED = 103, START_TORUNAMENT_GAME = 200,
                             TOURNAMENT_RESULT = 208;
    };
    // Holds refusals only; there is no constant here for success.
    struct ReturnCodes {
        static constexpr int INSUFFICIENT_FUNDS = 7, INVALID_REQUEST = 14, CREATE_TABLE_BLOCKED = 113;
    };
    // Keys are decimal numbers written as text, not integers. As they are plain C strings, ==
    // between two of them compares addresses, so compare them through a string type. Values must
    // stay distinct, because two equal keys would collide in one record; the rising order makes a
    // duplicate easy to spot.
    struct Keys {
        static constexpr const char* OPERATOR_ID = "1";
        static constexpr const char* TABLES = "2";
        static constexpr const char* USER_NAME = "8";
        static constexpr const char* TABLE_POINT = "10";
        static constexpr const char* MIN_LIMIT = "13";
        static constexpr const char* MAX_LIMIT = "14";
        static constexpr const char* IS_AVAILABLE = "15";
        static constexpr const char* STAKE = "16";
        static constexpr const char* CUSTOM_BOOL = "37";
        static constexpr const char* TABLE_ID = "44";
        static constexpr const char* BALANCE = "87";
        static constexpr const char* POINT = "94";
        static constexpr const char* SCORE = "95";
        static constexpr const char* DOUBLE = "96";
        static constexpr const char* DRY = "97";
        static constexpr const char* THINK_TIME = "102";
        static constexpr const char* GAMBLER_TABLES = "110";
        static constexpr const char* TABLE_TO_ADD = "124";
        static constexpr const char* ONLINE_USERS = "127";
        static constexpr const char* DATE_TIME = "129";
        static constexpr const char* RATING = "130";
        static constexpr const char* TOURNAMENT_ID = "143";
        static constexpr const char* TOURNAMENT = "145";
        static constexpr const char* TOURNAMENT_DETAILS = "146";
        static constexpr const char* TOURNAMENTS = "147";
        static constexpr const char* ENUM = "151";
        static constexpr const char* AVATAR_ID = "156";
        static constexpr const char* TOURNAMENT_INFO = "163";
        static constexpr const char* INDEX = "164";
        static constexpr const char* TAKE = "165";
        static constexpr const char* TOURNAMENT_PLAYER_INFO = "207";
    };
};

}  // namespace sandbox::domino
