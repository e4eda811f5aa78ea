#pragma once

#include <QString>

namespace bura {

// Operation codes of the card-game protocol: requests, and the replies that answer them.
// Each travels as one unsigned byte; the link keeps 251 to 255, ours stay below 60.
// The list below is the one source of both the constants and the name lookup.
#define BURA_OP_CODES(X)               \
    X(AUTHENTIFICATION, 1)             \
    X(JOIN_TABLE, 2)                   \
    X(BET, 3)                          \
    X(ACCOUNT_STATE_CHANGE, 4)         \
    X(CANCEL_TICKET, 5)                \
    X(GET_USER_ONLINE, 6)              \
    X(IS_GAMBLER_ONLINE, 7)            \
    X(PAYOUT_CHANGED, 8)               \
    X(DISCONNECT_USER_REQUEST, 9)      \
    X(USER_ENABLE_DISABLE_REQUEST, 10) \
    X(SET_USER_VIP_STATUS, 11)         \
    X(MOBILE_AUTHENTIFICATION, 12)     \
    X(PRE_AUTHENTIFICATION, 13)        \
    X(CASHIER_JOIN, 14)                \
    X(JOIN_LOBBY, 15)                  \
    X(CREATE_TABLE, 16)                \
    X(MOVE, 17)                        \
    X(PASS, 18)                        \
    X(SCORE, 19)                       \
    X(OFFER_ACTION, 20)                \
    X(JOIN_TABLE_CONFIRMATION, 21)     \
    X(FILTER, 22)                      \
    X(JOIN_GAME, 23)                   \
    X(CONTINUE, 24)                    \
    X(OFFER_CONFIRMATION, 25)          \
    X(REQUEST_ACTIVE_TABLES, 26)       \
    X(REJOIN_TABLE, 27)                \
    X(REQUEST_HISTORY, 28)             \
    X(REQUEST_TABLE_HISTORY, 29)       \
    X(RESTART_CONFIRMATION, 30)        \
    X(TOURNAMENT_REGISTRATION, 33)     \
    X(TOURNAMENT_INFO, 41)             \
    X(AVATAR_CHANGE, 42)               \
    X(REMATCH_GAME, 44)                \
    X(CHANGE_RULES, 45)                \
    X(REMATCH_NEW_GAME, 46)            \
    X(CHANGE_RULES_AGAIN, 47)          \
    X(TOURNAMENT_FILTER, 48)           \
    X(TOP_20, 49)                      \
    X(CLOSE, 50)                       \
    X(CONVERT, 51)                     \
    X(JOIN_TOURNAMENT, 52)             \
    X(REJOIN_TOURNAMENT, 53)           \
    X(CANCEL_JOIN_REQUEST, 54)         \
    X(TOURNAMENT_TICKET, 56)           \
    X(TOURNAMENT_PLAYERS, 57)          \
    X(TOURNAMENT_TABLE, 58)

class OpCodes {
public:
#define BURA_OP_CODE_CONSTANT(name, value) static constexpr int name = value;
    BURA_OP_CODES(BURA_OP_CODE_CONSTANT)
#undef BURA_OP_CODE_CONSTANT

    // Carried by both links while both are open (the lobby).
    static bool isGlobalOperation(int code);
    // Carried by the tournament link while both are open; every other code goes to the game
    // link, 57 and 58 included.
    static bool isTournamentOperation(int code);
    // "27 REJOIN_TABLE" for a defined code, "31 --- " for any other number; labels traces.
    static QString getEnumName(int code);
};

}  // namespace bura
