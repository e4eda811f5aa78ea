/*
 * Gives names to the numbers that the writers, events and responses of the link share. A number
 * has meaning only within its group: 255 is EV_JOIN, OP_JOIN and KEY_GAME_ID at once, so compare a
 * code only with constants of the same prefix.
 */
#pragma once

namespace link {

// The built-in codes of the realtime link: return codes, room event and operation codes, the
// message types of the frame header, client error codes and the room parameter keys.
struct CoreConstants {
    static constexpr int RC_OK = 0;
    static constexpr int RC_FATAL = 1;

    static constexpr int EV_NOCODE = 0;
    static constexpr int EV_JOIN = 255;
    static constexpr int EV_LEAVE = 254;
    static constexpr int EV_PROPERTIES_CHANGED = 253;
    static constexpr int EV_GAMES_LIST = 252;
    static constexpr int EV_GAMES_LIST_UPDATE = 251;

    static constexpr int OP_JOIN = 255;
    static constexpr int OP_LEAVE = 254;
    static constexpr int OP_RAISE_EVENT = 253;
    static constexpr int OP_SET_PROPERTIES = 252;
    static constexpr int OP_GET_PROPERTIES = 251;

    // MessageWriter puts one of these in the last byte of the frame header.
    static constexpr int MSG_TYPE_INIT = 0;
    static constexpr int MSG_TYPE_INIT_RESPONSE = 1;
    static constexpr int MSG_TYPE_OP = 2;
    static constexpr int MSG_TYPE_OP_RESPONSE = 3;
    static constexpr int MSG_TYPE_EVENT = 4;

    // Kept apart from the RC_ codes: BasicResponse stores both, and tests only this one in
    // hasErrors.
    static constexpr int ERR_NO_ERROR = 0;
    static constexpr int ERR_MESSAGE_SIZE = 1;

    // Integer keys of a ParamTable. KEY_ACTOR_NO holds a single actor, KEY_ACTOR_NUMBERS a list.
    static constexpr int KEY_GAME_ID = 255;
    static constexpr int KEY_ACTOR_NO = 254;
    static constexpr int KEY_TARGET_ACTOR_NO = 253;
    static constexpr int KEY_ACTOR_NUMBERS = 252;
    static constexpr int KEY_PROPERTIES = 251;
    static constexpr int KEY_BROADCAST = 250;
    static constexpr int KEY_ACTOR_PROPERTIES = 249;
    static constexpr int KEY_GAME_PROPERTIES = 248;
    static constexpr int KEY_CACHE = 247;
    static constexpr int KEY_RECEIVER_GROUP = 246;
    static constexpr int KEY_DATA = 245;
    static constexpr int KEY_CODE = 244;
    static constexpr int KEY_FLUSH = 243;
    static constexpr int KEY_LOBBY_ID = 242;
};

}  // namespace link
