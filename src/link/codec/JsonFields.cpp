/*
 * Reads values from decoded records, testing the JSON type before each typed get so that a
 * mismatch gives a fallback instead of an exception. The field variant of text relies on member
 * returning null for a missing field, and integer relies on number.
 */
#include "link/codec/JsonFields.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

namespace link {

const Json& JsonFields::member(const Json& record, const char* field) {
    // Static because a reference to it is returned. A found member is instead a reference into
    // record and lasts no longer than that.
    static const Json none;
    if (!record.is_object()) return none;
    const auto it = record.find(field);
    return it == record.end() ? none : *it;
}

QString JsonFields::text(const Json& value) {
    if (value.is_string()) return QString::fromStdString(value.get_ref<const std::string&>());
    // Tested before the integer case, which also holds for unsigned values: 18446744073709551615
    // would come out as -1 there.
    if (value.is_number_unsigned()) return QString::number(value.get<std::uint64_t>());
    if (value.is_number_integer()) return QString::number(value.get<std::int64_t>());
    if (value.is_number()) return QString::number(value.get<double>(), 'g', 15);
    if (value.is_boolean()) return value.get<bool>() ? QStringLiteral("true") : QStringLiteral("false");
    return {};
}

QString JsonFields::text(const Json& record, const char* field) {
    return text(member(record, field));
}

double JsonFields::number(const Json& value) {
    if (value.is_number()) return value.get<double>();
    if (value.is_string()) {
        bool ok = false;
        const double result =
            QString::fromStdString(value.get_ref<const std::string&>()).trimmed().toDouble(&ok);
        if (ok) return result;
    }
    return std::numeric_limits<double>::quiet_NaN();
}

int JsonFields::integer(const Json& value) {
    const double n = number(value);
    // The bounds lie one beyond the int range, so 2147483647.9 still passes and is cut to
    // 2147483647.
    if (!std::isfinite(n) || n <= std::numeric_limits<int>::min() - 1.0 ||
        n >= std::numeric_limits<int>::max() + 1.0) {
        return 0;
    }
    return static_cast<int>(n);
}

}  // namespace link
