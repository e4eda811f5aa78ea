/*
 * Names the integers that tell one server event from another, as compile-time constants with no
 * state, so they can serve as case labels. The numbers form a space of their own: 101 is
 * INVALIDATE_TOURNAMENT here but CONNECTION_OFFLINE among the return codes, and 200 is FLASH_ERROR
 * among the operation codes.
 */
#pragma once

namespace domlobby {

// Server event codes of the lobby protocol.
class EventCodes {
public:
    static constexpr int BALANCE_UPDATE = 1;
    static constexpr int LOBY_EVENT = 17;
    static constexpr int DONT_WANT_GAME = 18;
    static constexpr int CONNECT_TO_GAME = 21;
    // An event of its own, not the return code of the same name, which is 7 in ErrorCodes.
    static constexpr int INSUFFICIENT_FUNDS = 30;
    static constexpr int ACTIVE_TABLES = 33;
    static constexpr int INVALIDATE_TABLE = 36;
    static constexpr int ROW_INVALIDATE = 37;
    static constexpr int INVALIDATE_MY_TABLE = 39;
    static constexpr int MY_ROW_INVALIDATE = 40;
    static constexpr int USER_COUNT_UPDATE = 43;
    static constexpr int PING = 44;
    static constexpr int COLOR_CONFIG = 45;
    static constexpr int NEW_TOURNAMENT_ROW = 100;
    static constexpr int INVALIDATE_TOURNAMENT = 101;
    static constexpr int REMOVE_TOURNAMENT = 102;
    static constexpr int TOURNAMENT_DETAILS_USER_REGISTERED = 103;
    static constexpr int START_TORUNAMENT_GAME = 200;
    static constexpr int REFRESH_PAGE = 201;
    static constexpr int SERVER_IS_OFFLINE = 202;
    static constexpr int TOURNAMENT_RESULT = 208;
    static constexpr int UPDATE_TOURNAMENT_DETAILS = 209;
    static constexpr int UPDATE_TABLE_CREATION_STATE = 211;
};

}  // namespace domlobby
