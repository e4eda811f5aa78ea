/*
 * Sorts operation codes into groups and labels them for traces. The two group tests never both
 * hold for one code, and a code such as MOVE is in neither.
 */
#include "games/bura/utils/connection/op/OpCodes.h"

#include <array>
#include <utility>

namespace bura {

namespace {

#define BURA_OP_CODE_ENTRY(name, value) std::pair<int, const char*>{value, #name},
// Expanded from the header's list, so a new operation gets its label here by itself, but joins a
// group only if it is added to that group's test by hand.
constexpr std::array kNames{BURA_OP_CODES(BURA_OP_CODE_ENTRY)};
#undef BURA_OP_CODE_ENTRY

}  // namespace

bool OpCodes::isGlobalOperation(int code) {
    return code == AUTHENTIFICATION || code == JOIN_LOBBY;
}

bool OpCodes::isTournamentOperation(int code) {
    switch (code) {
        case TOURNAMENT_REGISTRATION:
        case TOURNAMENT_INFO:
        case TOURNAMENT_FILTER:
        case JOIN_TOURNAMENT:
        case REJOIN_TOURNAMENT:
        case CANCEL_JOIN_REQUEST:
        case TOURNAMENT_TICKET:
            return true;
        default:
            return false;
    }
}

QString OpCodes::getEnumName(int code) {
    for (const auto& [value, name] : kNames) {
        if (value == code) return QString::number(code) + u' ' + QLatin1String(name);
    }
    return QString::number(code) + QStringLiteral(" --- ");
}

}  // namespace bura
