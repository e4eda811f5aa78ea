/*
 * Reads single values out of decoded records whose types may be wrong. Lookups by name go through
 * member(), which makes null and absent one case: for plain values both give the fallback
 * silently, while a value of the wrong kind is traced first. Numbers pass through asNumber, then
 * toInt where an int is wanted. A table stone is built from its pips first, so a record without
 * them yields no half-filled stone.
 */
#include "games/domino_game/game/controller/ServerData.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "link/codec/JsonFields.h"
#include "platform/Trace.h"

namespace dom {

namespace {

// A null member reads as absent here.
const link::Json* member(const link::Json& record, const char* name) {
    const link::Json& value = link::JsonFields::member(record, name);
    return value.is_null() ? nullptr : &value;
}

void traceBadValue(const char* name, const char* expected) {
    platform::trace(
        "dom",
        QStringLiteral("server data: \"%1\" is not %2").arg(QLatin1String(name), QLatin1String(expected)));
}

// The link's number, except that a boolean reads 0 or 1 and an infinite value is unreadable.
std::optional<double> asNumber(const link::Json& value) {
    if (value.is_boolean()) return value.get<bool>() ? 1.0 : 0.0;
    const double number = link::JsonFields::number(value);
    // This turns down NaN as well as the infinities, so callers may compare and cast the result.
    if (std::isfinite(number)) return number;
    return std::nullopt;
}

// Writes no trace itself; handStone writes one for the whole stone. A fraction such as 2.5 is
// refused, not cut to 2, and the range is checked before the cast.
std::optional<int> asPip(const link::Json& stone, const char* name) {
    const link::Json* value = member(stone, name);
    if (!value) return std::nullopt;
    const std::optional<double> number = asNumber(*value);
    if (!number || *number != std::floor(*number) || *number < 0 || *number > 6) return std::nullopt;
    return static_cast<int>(*number);
}

}  // namespace

bool ServerData::has(const link::Json& record, const char* name) {
    return member(record, name) != nullptr;
}

// A text is tested only for being empty, so "0" and "false" count as present here.
bool ServerData::present(const link::Json& record, const char* name) {
    const link::Json* value = member(record, name);
    if (!value) return false;
    if (value->is_boolean()) return value->get<bool>();
    if (value->is_number()) return value->get<double>() != 0;
    if (value->is_string()) return !value->get_ref<const std::string&>().empty();
    if (value->is_array() || value->is_object()) return !value->empty();
    return true;
}

std::optional<double> ServerData::optNumber(const link::Json& record, const char* name) {
    const link::Json* value = member(record, name);
    if (!value) return std::nullopt;
    const std::optional<double> number = asNumber(*value);
    if (!number) traceBadValue(name, "a number");
    return number;
}

double ServerData::number(const link::Json& record, const char* name, double fallback) {
    return optNumber(record, name).value_or(fallback);
}

int ServerData::toInt(double value) {
    // NaN fails both comparisons below, and casting it or a number outside the int range is
    // undefined, so these cases are settled before the cast. 1e12 gives 2147483647, and -2.9 is
    // cut to -2.
    if (std::isnan(value)) return 0;
    if (value >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    if (value <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

int ServerData::integer(const link::Json& record, const char* name, int fallback) {
    const std::optional<double> value = optNumber(record, name);
    return value ? toInt(*value) : fallback;
}

bool ServerData::boolean(const link::Json& record, const char* name, bool fallback) {
    const link::Json* value = member(record, name);
    if (!value) return fallback;
    if (value->is_boolean()) return value->get<bool>();
    if (value->is_number()) return value->get<double>() != 0;
    // Case does not matter in the two words, but the text "1" is no flag: it is traced and gives
    // the fallback, unlike the number 1.
    if (value->is_string()) {
        const QString text = QString::fromStdString(value->get<std::string>());
        if (text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0) return true;
        if (text.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0) return false;
    }
    traceBadValue(name, "a flag");
    return fallback;
}

QString ServerData::shortestText(double value) {
    // The shortest digits that read back as the same number, never in exponent form.
    if (!std::isfinite(value)) return {};
    // Fixed notation can be long: the largest double takes 309 digits and 5e-324 takes 326
    // characters. to_chars writes no terminator, so the length is passed on below.
    char buffer[400];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    if (result.ec != std::errc()) return {};
    return QString::fromLatin1(buffer, static_cast<qsizetype>(result.ptr - buffer));
}

QString ServerData::text(const link::Json& record, const char* name) {
    const link::Json* value = member(record, name);
    if (!value) return {};
    if (value->is_string()) return QString::fromStdString(value->get<std::string>());
    // Whole numbers are caught before the general case because dump() keeps all digits of a 64-bit
    // value, while a double would round 9007199254740993 to 9007199254740992.
    if (value->is_number_integer()) return QString::fromStdString(value->dump());
    if (value->is_number()) return shortestText(value->get<double>());
    traceBadValue(name, "a text");
    return {};
}

StonePtr ServerData::handStone(const link::Json& value) {
    const std::optional<int> a = asPip(value, "SideA");
    const std::optional<int> b = asPip(value, "SideB");
    if (!a || !b) {
        platform::trace("dom", QStringLiteral("server data: a stone without two pips 0 to 6 is left out"));
        return nullptr;
    }
    return std::make_shared<StoneVO>(*a, *b);
}

StonePtr ServerData::tableStone(const link::Json& record) {
    const link::Json* domino = member(record, "Domino");
    StonePtr stone = domino ? handStone(*domino) : nullptr;
    if (!stone) {
        // A "Domino" that is there but unreadable leaves two traces, handStone's and this one.
        platform::trace("dom", QStringLiteral("server data: a table stone without a readable \"Domino\""));
        return nullptr;
    }
    // These members sit beside "Domino", not inside it. A missing side or axis reads 0, which the
    // line geometry takes as no arm.
    stone->position = integer(record, "PositionSide");
    stone->orientation = integer(record, "Position");
    stone->isCenter = boolean(record, "IsStartUp");
    stone->isDouble = boolean(record, "IsDouble");
    return stone;
}

const link::Json* ServerData::list(const link::Json& record, const char* name) {
    const link::Json* value = member(record, name);
    if (!value) return nullptr;
    if (!value->is_array()) {
        traceBadValue(name, "a list");
        return nullptr;
    }
    return value;
}

std::vector<StonePtr> ServerData::handStones(const link::Json& record, const char* name) {
    std::vector<StonePtr> stones;
    if (const link::Json* entries = list(record, name)) {
        for (const link::Json& entry : *entries) {
            // A skipped entry leaves no gap, so an index here need not match the index in the
            // server's list.
            if (StonePtr stone = handStone(entry)) stones.push_back(std::move(stone));
        }
    }
    return stones;
}

std::vector<int> ServerData::integers(const link::Json& record, const char* name) {
    std::vector<int> numbers;
    if (const link::Json* entries = list(record, name)) {
        for (const link::Json& entry : *entries) {
            if (const std::optional<double> number = asNumber(entry)) {
                numbers.push_back(toInt(*number));
            } else {
                traceBadValue(name, "a list of numbers");
            }
        }
    }
    return numbers;
}

}  // namespace dom
