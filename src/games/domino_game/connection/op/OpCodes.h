#pragma once

namespace dom {

// Operations the table sends to its game server.
class OpCodes {
public:
    static constexpr int AUTHENTIFICATION = 1;
    static constexpr int JOIN_TABLE = 11;
    static constexpr int GAMBLER_ACTION = 12;
    static constexpr int GET_DOMINOE = 13;
    static constexpr int CONFIRM_START = 15;
    static constexpr int CONNECT_GAME = 16;
    static constexpr int PLAY_AGAIN = 17;
    static constexpr int DOUBLE_REQUEST = 18;
    static constexpr int DOUBLE_RESPONSE = 19;
    static constexpr int CHANGE_STYLE = 29;
    static constexpr int TABLE_CLOSING_IS_STARTED = 30;
    static constexpr int START_TOURNAMENT_GAME = 50;
    static constexpr int FLASH_LOG = 200;

    // The payload format an operation goes in: login, game connect and tournament start are
    // compressed only, everything else is also encrypted under the session key.
    static constexpr int payloadFormat(int code) {
        return code == AUTHENTIFICATION || code == CONNECT_GAME || code == START_TOURNAMENT_GAME ? 4 : 3;
    }
};

}  // namespace dom
