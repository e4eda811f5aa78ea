/*
 * Turns a server return code into text through a single switch; a number without a case still
 * yields a text that carries it, so the result is never empty.
 */
#include "games/domino_lobby/enums/ErrorCodes.h"

namespace domlobby {

QString ErrorCodes::code(int returnCode) {
    switch (returnCode) {
        case 0:
            return QStringLiteral("NO_ERROR");
        case 4:
            return QStringLiteral("UNKNOWN_SESSION");
        case 7:
            return QStringLiteral("INSUFFICIENT_FUNDS");
        case 8:
            return QStringLiteral("UNKNOWN_ERROR");
        case 12:
            return QStringLiteral("ALREADY_LOGD_IN");
        case 14:
            return QStringLiteral("INVALID_REQUEST");
        case 101:
            return QStringLiteral("CONNECTION_OFFLINE");
        // MAX_BET_ERROR, MIN_BET_ERROR and CREATE_TABLE_BLOCKED have no case above and end here:
        // 11 becomes "ERROR_CODE: -11".
        default:
            return QStringLiteral("ERROR_CODE: -") + QString::number(returnCode);
    }
}

}  // namespace domlobby
