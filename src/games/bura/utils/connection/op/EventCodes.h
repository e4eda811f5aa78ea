#pragma once

#include <QString>

namespace bura {

// Event codes of the card-game protocol: messages a server pushes on its own. One unsigned byte
// each, below the link's own 251 to 255. The list below is the one source of both the constants
// and the name lookup. Event 56 and operation 54 share the name CANCEL_JOIN_REQUEST.
#define BURA_EVENT_CODES(X)      \
    X(BALANCE_UPDATE, 1)         \
    X(NEW_HAND, 2)               \
    X(PUBLISH_INFO, 3)           \
    X(USER_JOIN, 4)              \
    X(USER_LEAVE, 5)             \
    X(LOST, 6)                   \
    X(WIN, 7)                    \
    X(GAMBLER_INFO, 8)           \
    X(MOVE_ACTION, 9)            \
    X(GAMBLER_CARD, 10)          \
    X(PASS_ACTION, 11)           \
    X(DOUBLE_ACTION, 12)         \
    X(FINISHED, 13)              \
    X(OFFER, 14)                 \
    X(OFFER_CONFIRMED, 15)       \
    X(IS_BURA, 16)               \
    X(NEW_TABLE, 17)             \
    X(DONT_WANT_PLAY, 18)        \
    X(START_CONFIRMED, 19)       \
    X(START_GAME_OFFER, 20)      \
    X(TABLE_INFO, 21)            \
    X(SUB_WIN, 22)               \
    X(TIME_BANK, 24)             \
    X(START_TIMER, 25)           \
    X(LOBBBY_STATS, 26)          \
    X(FINISH_FORM, 27)           \
    X(RIVAL_NOT_AGREE, 28)       \
    X(SCORE_ACTION, 29)          \
    X(PLAY_AGAIN, 30)            \
    X(TABLE_CANCELLED, 31)       \
    X(UPDATE_TABLE, 32)          \
    X(UPDATE_BALLANCE, 33)       \
    X(USERLIST_LEFT, 34)         \
    X(CONNECTION, 35)            \
    X(TOURNAMENT_START, 36)      \
    X(NEW_TOURNAMENT, 38)        \
    X(UPD_TOURNAMENT, 39)        \
    X(USER_LEFT_CONF, 40)        \
    X(REMOVE_TOURNAMENT, 41)     \
    X(OPEN_TOURNAMENT, 42)       \
    X(TOURNAMENT_RESULT, 43)     \
    X(PLAY_AGAIN_REOFFER, 44)    \
    X(TOURNAMENT_INVALIDATE, 45) \
    X(CLOSE_TAB, 46)             \
    X(VIP, 47)                   \
    X(RATING, 48)                \
    X(TOURNAMENT_REG_INFO, 49)   \
    X(KICKED, 50)                \
    X(ACTIVE_TABLES, 51)         \
    X(TAB_OPENED, 52)            \
    X(USER_LEFT_YOU_WON, 53)     \
    X(TOURNAMENT_COUNTDOWN, 54)  \
    X(SESSION_UPDATE, 55)        \
    X(CANCEL_JOIN_REQUEST, 56)

class EventCodes {
public:
#define BURA_EVENT_CODE_CONSTANT(name, value) static constexpr int name = value;
    BURA_EVENT_CODES(BURA_EVENT_CODE_CONSTANT)
#undef BURA_EVENT_CODE_CONSTANT

    // "26 LOBBBY_STATS" for a defined code, "23 --- " for any other number; labels traces.
    static QString getEnumName(int code);
};

}  // namespace bura
