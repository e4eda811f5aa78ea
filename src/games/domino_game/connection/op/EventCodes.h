/*
 * Numbers the events by which the game server drives the table, as compile-time integers. They
 * form a separate number space from ErrorCodes and OpCodes: 18 is a removed waiting gambler here,
 * a bet error in ErrorCodes and a double request in OpCodes.
 */
#pragma once

namespace dom {

// Events the game server sends to the table.
class EventCodes {
public:
    static constexpr int NEW_GAME = 2;
    static constexpr int GAMBLER_ACTION = 3;
    static constexpr int ADD_RESERVE_STONE = 6;
    static constexpr int WAITING_GAMBLER_REMOVE = 18;
    static constexpr int JOIN_REQUEST = 19;
    static constexpr int CONNECT_TO_GAME = 21;
    static constexpr int GAME_OVER = 22;  // dropped: the game end comes with HAND_FINISHED
    static constexpr int HAND_FINISHED = 23;
    static constexpr int RECONNECT = 24;
    static constexpr int REPEAT_REFUSED = 25;
    static constexpr int DOUBLE_APPROVED = 27;
    static constexpr int DOUBLE_REQUEST = 28;
    static constexpr int TIME_BANK = 29;
    // ErrorCodes gives a constant of the same name the value 7, so the class prefix decides which
    // number is meant.
    static constexpr int INSUFFICIENT_FUNDS = 30;
    static constexpr int OPPONENT_DISCONNECTED = 31;
    static constexpr int OPPONENT_CONNECTED = 32;
    static constexpr int SWITCH_GAMBLER = 38;
    static constexpr int GAME_DESPOSSED = 40;
    static constexpr int GAME_LOCKED = 41;
    static constexpr int CLOSE_WINDOW = 42;
    static constexpr int REMOVE_OFFER = 46;
    static constexpr int SERVER_IS_OFFLINE = 200;
    static constexpr int UPDATE_SESSION = 210;
    static constexpr int RESTORE_CURRENT_GAMBLER_STONES = 212;
};

}  // namespace dom
