/*
 * Holds compile-time constants only, so the integer codes can serve as case labels in the table
 * server's switches and the keys can index JSON records directly. Operations, events and return
 * codes are separate number spaces, and a number has meaning only together with its kind. The
 * values are the wire format: changing one breaks every client that uses the old number.
 */
#pragma once

namespace sandbox::domino {

// The domino table protocol's numbers as this server speaks them: operation, event and return
// codes, and the parameter keys as the record keys of payloads.
struct DominoProtocol {
    // Requests from the client. An answer or refusal carries the code of its request.
    // DominoService::handles() lists the ones that the table server takes, and LOGIN is not among
    // them.
    struct Ops {
        static constexpr int LOGIN = 1, JOIN_TABLE = 11, GAMBLER_ACTION = 12, GET_DOMINOE = 13,
                             CONFIRM_START = 15, CONNECT_GAME = 16, PLAY_AGAIN = 17, DOUBLE_REQUEST = 18,
                             DOUBLE_RESPONSE = 19, CHANGE_STYLE = 29, TABLE_CLOSING = 30,
                             START_TOURNAMENT_GAME = 50, FLASH_LOG = 200;
    };

    // Messages that the server sends unasked. A name shared with Ops has its own number here:
    // DOUBLE_REQUEST is 18 as a request and 28 as an event.
    struct Events {
        static constexpr int NEW_GAME = 2, GAMBLER_ACTION = 3, ADD_RESERVE_STONE = 6, JOIN_REQUEST = 19,
                             CONNECT_TO_GAME = 21, HAND_FINISHED = 23, RECONNECT = 24, REPEAT_REFUSED = 25,
                             DOUBLE_APPROVED = 27, DOUBLE_REQUEST = 28, TIME_BANK = 29,
                             OPPONENT_DISCONNECTED = 31, OPPONENT_CONNECTED = 32, SWITCH_GAMBLER = 38,
                             GAME_LOCKED = 41, CLOSE_WINDOW = 42, REMOVE_OFFER = 46, RESTORE_STONES = 212;
    };

    // TABLE_DESTROYED also answers a user who has no usable seat at the table, not only a table
    // that is gone. MUST_BE_REJOINED means that the user's match is in play and has to be entered
    // through a rejoin.
    struct ReturnCodes {
        static constexpr int INVALID_REQUEST = 14, TABLE_DESTROYED = 53, MUST_BE_REJOINED = 54;
    };

    // Keys are decimal text because JSON object keys are strings. They are not in strict numeric
    // order, so look for a duplicate value before adding one.
    struct Keys {
        static constexpr const char* LEFT_TIME = "3";
        // Names the joiner in the join request, in the owner's answer to it and in the withdrawal
        // of the offer.
        static constexpr const char* USER_NAME = "8";
        static constexpr const char* BET = "16";
        static constexpr const char* WIN_AMOUNT = "31";
        // Its meaning depends on the operation: a rejoin for CONNECT_GAME, acceptance for
        // CONFIRM_START, and a yes for PLAY_AGAIN and DOUBLE_RESPONSE.
        static constexpr const char* CUSTOM_BOOL = "37";
        static constexpr const char* WAIT_TIME = "38";
        static constexpr const char* TABLE_ID = "44";
        static constexpr const char* TOURNAMENT_WAIT_TIME = "149";
        static constexpr const char* ORIENTATION = "48";
        static constexpr const char* POSITION = "49";
        // Holds an object with SideA and SideB, not a single number.
        static constexpr const char* STONE = "50";
        static constexpr const char* PLAYER_ONE = "66";
        static constexpr const char* PLAYER_TWO = "67";
        static constexpr const char* PLAYER_ONE_DOMINOES = "68";
        static constexpr const char* PLAYER_TWO_COUNT = "70";
        static constexpr const char* PLAYER_ONE_POINT = "72";
        static constexpr const char* PLAYER_TWO_POINT = "73";
        static constexpr const char* PLAYER_ONE_SCORE = "74";
        static constexpr const char* PLAYER_TWO_SCORE = "75";
        static constexpr const char* GAME_WINNER = "76";
        static constexpr const char* ROUND_WINNER = "77";
        static constexpr const char* RESERVE_COUNT = "79";
        static constexpr const char* TABLE_DOMINOES = "80";
        static constexpr const char* ACTIVE_DOMINOES = "81";
        static constexpr const char* RESERVE_REQUIRED = "83";
        static constexpr const char* ACTIVE_PLAYER = "84";
        static constexpr const char* TIME = "89";
        static constexpr const char* SCORE = "94";
        static constexpr const char* GAME = "95";
        static constexpr const char* DOUBLE = "96";
        static constexpr const char* DRY = "97";
        static constexpr const char* PLAYER_ONE_ID = "99";
        static constexpr const char* PLAYER_TWO_ID = "100";
        static constexpr const char* ACTIVE_SIDE = "101";
        static constexpr const char* THINK_TIME = "102";
        static constexpr const char* MATCH_ID = "104";
        static constexpr const char* BALANCE = "105";
        static constexpr const char* PLAYER_ONE_STONES = "108";
        static constexpr const char* PLAYER_TWO_STONES = "109";
        // In a DOUBLE_RESPONSE this counts as a yes too, even when CUSTOM_BOOL is false.
        static constexpr const char* NEXT_DOUBLE = "111";
        static constexpr const char* CAN_DOUBLE = "112";
        static constexpr const char* NEXT_DOUBLE_VALUE = "113";
        static constexpr const char* DOUBLE_VALUE = "114";
        static constexpr const char* TIME_BANK = "116";
        static constexpr const char* ONE_TIME_BANK = "117";
        static constexpr const char* TWO_TIME_BANK = "118";
        // Optional in GET_DOMINOE; a missing slot is passed on as -1, which keeps it apart from
        // slot 0.
        static constexpr const char* RESERVE_SLOT = "126";
        static constexpr const char* OPPONENT_IN_RESERVE = "150";
        static constexpr const char* ENUM = "151";
        static constexpr const char* AVATAR = "156";
        static constexpr const char* AVATAR_OPPONENT = "157";
        static constexpr const char* BACKGROUND_STYLE = "158";
        static constexpr const char* STONE_STYLE = "159";
        static constexpr const char* REMAINED_IN_HAND = "161";
        static constexpr const char* DISCONNECT_TIME = "204";
        static constexpr const char* DISCONNECT_TIME_OPPONENT = "205";
        // Carries the table's holdTime in the answer to CONNECT_GAME.
        static constexpr const char* DISCONNECT_TIME_TOTAL = "206";
    };
};

}  // namespace sandbox::domino
