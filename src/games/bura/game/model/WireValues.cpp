/*
 * Turns loosely typed JSON values into ints, bools, doubles and texts without raising errors. Text
 * is parsed in one place, parseDecimal, whose NaN marks failure; toInt32 then turns that NaN into
 * 0, so the int readers need no failure path of their own.
 */
#include "games/bura/game/model/WireValues.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

namespace bura {

namespace {

// Decimal text with optional surrounding blanks; NaN when it is not wholly a number.
double parseDecimal(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return std::numeric_limits<double>::quiet_NaN();
    const auto last = text.find_last_not_of(" \t\r\n");
    const char* begin = text.data() + first;
    const char* end = text.data() + last + 1;
    // std::from_chars takes a leading minus but no plus, so the plus of "+5" is stepped over here.
    if (*begin == '+') ++begin;
    double number = 0;
    const auto read = std::from_chars(begin, end, number);
    // The parser stops at the first character it cannot use, so "12a" is refused by the end check
    // rather than read as 12.
    if (read.ec != std::errc() || read.ptr != end) return std::numeric_limits<double>::quiet_NaN();
    return number;
}

int toInt32(double number) {
    if (!std::isfinite(number)) return 0;
    // The remainder keeps its sign and lies within 2^32 of zero, so the cast to 64 bits is defined
    // for a number of any size. 4294967297 gives 1, 2147483648 gives -2147483648, and -1.9 is cut
    // to -1 and stays -1.
    const double wrapped = std::fmod(std::trunc(number), 4294967296.0);
    const auto bits = static_cast<std::uint32_t>(static_cast<std::int64_t>(wrapped));
    return static_cast<int>(bits);
}

}  // namespace

QString WireValues::numberText(double number) {
    if (!std::isfinite(number)) return {};
    if (std::fabs(number) < 1e-6) return QStringLiteral("0");
    // Fixed notation of the largest double takes 309 digits, and the check above keeps out tiny
    // values with hundreds of leading zeros, so 400 characters suffice.
    char buffer[400];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, number, std::chars_format::fixed);
    if (written.ec != std::errc()) return {};
    return QString::fromLatin1(buffer, static_cast<qsizetype>(written.ptr - buffer));
}

int WireValues::toInt(const link::Json& value) {
    if (value.is_number_integer()) return toInt32(static_cast<double>(value.get<std::int64_t>()));
    if (value.is_number_unsigned()) return toInt32(static_cast<double>(value.get<std::uint64_t>()));
    if (value.is_number() || value.is_string()) return toInt32(toNumber(value));
    if (value.is_boolean()) return value.get<bool>() ? 1 : 0;
    return 0;
}

bool WireValues::toBool(const link::Json& value) {
    if (value.is_boolean()) return value.get<bool>();
    if (value.is_string()) {
        // Compared exactly and untrimmed: "TRUE" and "1" read false, although the number 1 reads
        // true.
        const auto& text = value.get_ref<const std::string&>();
        return text == "true" || text == "True";
    }
    if (value.is_number()) {
        const double number = value.get<double>();
        return number != 0 && !std::isnan(number);
    }
    return false;
}

double WireValues::toNumber(const link::Json& value) {
    if (value.is_number()) return value.get<double>();
    if (value.is_string()) return parseDecimal(value.get_ref<const std::string&>());
    if (value.is_boolean()) return value.get<bool>() ? 1 : 0;
    return std::numeric_limits<double>::quiet_NaN();
}

QString WireValues::toText(const link::Json& value) {
    if (value.is_string()) return QString::fromStdString(value.get_ref<const std::string&>());
    // Whole numbers bypass the double, which would turn an id such as 9007199254740993 into
    // 9007199254740992.
    if (value.is_number_integer()) return QString::number(value.get<std::int64_t>());
    if (value.is_number_unsigned()) return QString::number(value.get<std::uint64_t>());
    if (value.is_number()) return numberText(value.get<double>());
    return {};
}

std::optional<QList<int>> WireValues::toIntList(const link::Json& value) {
    if (!value.is_array()) return std::nullopt;
    QList<int> list;
    list.reserve(static_cast<qsizetype>(value.size()));
    // An unusable entry becomes 0 instead of being dropped, so positions hold: [1, "2", null]
    // gives 1, 2, 0. An empty list stays an empty list, distinct from none.
    for (const auto& entry : value) list.append(toInt(entry));
    return list;
}

}  // namespace bura
