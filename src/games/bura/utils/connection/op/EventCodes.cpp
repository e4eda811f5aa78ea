/*
 * Labels event codes from a table expanded at compile time out of the header's list, so a code
 * added there needs no change here.
 */
#include "games/bura/utils/connection/op/EventCodes.h"

#include <array>
#include <utility>

namespace bura {

namespace {

#define BURA_EVENT_CODE_ENTRY(name, value) std::pair<int, const char*>{value, #name},
constexpr std::array kNames{BURA_EVENT_CODES(BURA_EVENT_CODE_ENTRY)};
#undef BURA_EVENT_CODE_ENTRY

}  // namespace

QString EventCodes::getEnumName(int code) {
    // The first match wins, so two entries with one number would both show the earlier name.
    for (const auto& [value, name] : kNames) {
        if (value == code) return QString::number(code) + u' ' + QLatin1String(name);
    }
    return QString::number(code) + QStringLiteral(" --- ");
}

}  // namespace bura
