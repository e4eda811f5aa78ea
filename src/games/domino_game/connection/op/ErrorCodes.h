#pragma once

namespace dom {

// Reply codes of the game server; 0 is success.
class ErrorCodes {
public:
    static constexpr int UNKNOWN_SESSION = 4;
    static constexpr int INSUFFICIENT_FUNDS = 7;
    static constexpr int UNKNOWN_ERROR = 8;
    static constexpr int MAX_BET_ERROR = 11;
    static constexpr int ALREADY_LOGD_IN = 12;
    static constexpr int INVALID_REQUEST = 14;
    static constexpr int MIN_BET_ERROR = 18;
    static constexpr int TABLEIS_DESTRYOED = 53;
    static constexpr int MUST_BE_REJOINED = 54;
};

}  // namespace dom
