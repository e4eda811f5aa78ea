/*
 * Holds the integer keys that identify parameters in table messages, and declares the lookup that
 * turns a key into a property name. The keys have gaps, for example from 8 to 16, so they cannot
 * serve as indexes into a packed array. The lookup returns an optional, and a caller has to handle
 * a key without a name before using the result.
 */
#pragma once

#include <QString>

#include <optional>

namespace dom {

// Parameter keys of the table protocol, and the names the decoded payloads' top-level keys take.
class OpParams {
public:
    static constexpr int OPERATOR_ID = 1;
    static constexpr int LEFT_TIME = 3;
    static constexpr int RANDOM_TEXT = 6;
    static constexpr int ENCRYPTED_RANDOM_TEXT = 7;
    static constexpr int USER_NAME = 8;
    static constexpr int BET = 16;
    static constexpr int WIN_AMOUNT = 31;
    static constexpr int CUSTOM_BOOL = 37;
    static constexpr int WAIT_TIME = 38;
    static constexpr int TABLE_ID = 44;
    static constexpr int STONE_ORIENTATION = 48;
    static constexpr int STONE_POSITION = 49;
    static constexpr int DOMINOE_STONE = 50;
    static constexpr int SESSION_KEY = 51;
    static constexpr int BEGINING_STONE = 62;
    static constexpr int PLAYER_ONE = 66;
    static constexpr int PLAYER_TWO = 67;
    // Shares its meaning with no other stone key: PAYER_ONE_DOMINO, 108, differs from this name by
    // a single letter but is a separate parameter. Mixing them up still compiles.
    static constexpr int PLAYER_ONE_DOMINO = 68;
    static constexpr int PLAYER_TWO_DOMINO_COUNT = 70;
    static constexpr int PLAYER_ONE_POINT = 72;
    static constexpr int PLAYER_TWO_POINT = 73;
    static constexpr int PLAYER_ONE_SCORE = 74;
    static constexpr int PLAYER_TWO_SCORE = 75;
    static constexpr int GAME_WINNER = 76;
    static constexpr int ROUND_WINNER = 77;
    static constexpr int LAST_PLAYED_DOMINO = 78;
    static constexpr int RESERV_DOMINOS_COUNT = 79;
    static constexpr int TABLE_DOMINOS = 80;
    static constexpr int ACTIVE_DOMINOS = 81;
    static constexpr int RESERVE_REQUIRED = 83;
    static constexpr int ACTIVE_PLAYER = 84;
    static constexpr int TIME = 89;
    static constexpr int SCORE = 94;
    static constexpr int GAME = 95;
    static constexpr int DOUBLE = 96;
    static constexpr int DRY = 97;
    static constexpr int PLAYER_ONE_ID = 99;
    static constexpr int PLAYER_TWO_ID = 100;
    static constexpr int ACTIVE_SIDE = 101;
    static constexpr int THINCK_TIME = 102;
    static constexpr int MATCH_ID = 104;
    static constexpr int BALANCE = 105;
    static constexpr int PAYER_ONE_DOMINO = 108;
    static constexpr int PAYER_TWO_DOMINO = 109;
    // Four neighbouring keys, 111 to 114, deal with doubling beside DOUBLE, 96. NEXT_DOUBLE and
    // NEXT_DOUBLE_VALUE are distinct keys, as are DOUBLE and DOUBLE_VALUE.
    static constexpr int NEXT_DOUBLE = 111;
    static constexpr int CAN_DOUBLE = 112;
    static constexpr int NEXT_DOUBLE_VALUE = 113;
    static constexpr int DOUBLE_VALUE = 114;
    // The parameter key 116, not the event: EventCodes::TIME_BANK is 29. The per-player keys
    // follow directly as 117 and 118.
    static constexpr int TIME_BANK = 116;
    static constexpr int GAMBLER_ONE_TIME_BANK = 117;
    static constexpr int GAMBLER_TWO_TIME_BANK = 118;
    static constexpr int RESERV_STONE_ID = 126;
    static constexpr int GAME_ID = 141;
    static constexpr int NEW_SESSION = 142;
    static constexpr int TOURNAMENT_WAIT_TIME = 149;
    static constexpr int OPPONENT_IS_IN_RESERVE = 150;
    static constexpr int ENUM = 151;
    static constexpr int AVATAR_ID = 156;
    static constexpr int AVATAR_ID_OPPONENT = 157;
    static constexpr int BACKGROUND_STYLE_ID = 158;
    static constexpr int STONE_SYLE_ID = 159;
    static constexpr int REMAINED_IN_HAND = 161;
    // OpCodes::FLASH_LOG and EventCodes::SERVER_IS_OFFLINE are also 200. The numbers do not clash
    // because a parameter key, an operation and an event are separate kinds of code.
    static constexpr int FLASH_MESSAGE = 200;
    static constexpr int BROWSER = 203;
    static constexpr int DISCONNECT_TIME = 204;
    static constexpr int DISCONNECT_TIME_OPPONENT = 205;
    static constexpr int DISCONNECT_TIME_TOTAL = 206;

    // The name of a key; nullopt for the keys that are only sent and for numbers outside the table.
    static std::optional<QString> getPropertyName(int key);
};

}  // namespace dom
