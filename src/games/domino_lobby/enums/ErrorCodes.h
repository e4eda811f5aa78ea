#pragma once

#include <QString>

namespace domlobby {

// Return codes of the lobby servers; 0 is success and has no constant.
class ErrorCodes {
public:
    static constexpr int UNKNOWN_SESSION = 4;
    static constexpr int INSUFFICIENT_FUNDS = 7;
    static constexpr int UNKNOWN_ERROR = 8;
    static constexpr int MAX_BET_ERROR = 11;
    static constexpr int ALREADY_LOGED_IN = 12;
    static constexpr int INVALID_REQUEST = 14;
    static constexpr int MIN_BET_ERROR = 18;
    static constexpr int CONNECTION_OFFLINE = 101;
    static constexpr int CREATE_TABLE_BLOCKED = 113;

    // The name of a return code; "ERROR_CODE: -" and the number for a code without one.
    static QString code(int returnCode);
};

}  // namespace domlobby
