/*
 * Reads single members of a JSON record whose types may vary. has() is the common gate: a record
 * that is no object, a missing member and a null all count as absent. The typed readers then give
 * the fallback or an empty string for a value they cannot use, and integer() builds on number().
 */
#include "games/backgammon_lobby/connection/ReplyFields.h"

#include <cmath>

namespace bglobby {

using link::Json;

bool ReplyFields::has(const Json& record, const char* name) {
    return record.is_object() && record.contains(name) && !record[name].is_null();
}

Json ReplyFields::value(const Json& record, const char* name) {
    return has(record, name) ? record[name] : Json();
}

// A lone object {"a": 1} becomes [{"a": 1}], so callers can loop over it. An absent member stays
// null and other values pass unchanged.
Json ReplyFields::list(const Json& record, const char* name) {
    Json member = value(record, name);
    if (member.is_object()) return Json::array({std::move(member)});
    return member;
}

double ReplyFields::number(const Json& record, const char* name, double fallback) {
    if (!has(record, name)) return fallback;
    const Json& v = record[name];
    if (v.is_number()) return v.get<double>();
    if (v.is_string()) {
        bool ok = false;
        // Numbers sent as text count too: " 12.5 " gives 12.5, while "abc" gives the fallback.
        const double parsed = QString::fromStdString(v.get<std::string>()).trimmed().toDouble(&ok);
        if (ok) return parsed;
    }
    return fallback;
}

int ReplyFields::integer(const Json& record, const char* name, int fallback) {
    const double v = number(record, name, fallback);
    // Checked before the cast, since converting an out-of-range double to int is undefined.
    // 3000000000 gives the fallback, 7.9 is cut to 7.
    if (!std::isfinite(v) || v < -2147483648.0 || v > 2147483647.0) return fallback;
    return static_cast<int>(v);
}

bool ReplyFields::boolean(const Json& record, const char* name, bool fallback) {
    if (!has(record, name)) return fallback;
    const Json& v = record[name];
    if (v.is_boolean()) return v.get<bool>();
    if (v.is_number()) return v.get<double>() != 0;
    // Only the exact text "true" counts; "TRUE" or "1" gives false, not the fallback.
    if (v.is_string()) return v.get<std::string>() == "true";
    return fallback;
}

QString ReplyFields::text(const Json& record, const char* name) {
    if (!has(record, name)) return {};
    const Json& v = record[name];
    return v.is_string() ? QString::fromStdString(v.get<std::string>()) : QString();
}

QString ReplyFields::id(const Json& record, const char* name) {
    if (!has(record, name)) return {};
    const Json& v = record[name];
    if (v.is_string()) return QString::fromStdString(v.get<std::string>());
    if (v.is_number_integer()) return QString::number(v.get<qint64>());
    if (v.is_number()) {
        const double d = v.get<double>();
        // A whole number in floating form is accepted as an id: 42.0 gives "42", but 42.5 gives an
        // empty string.
        if (std::isfinite(d) && d == std::floor(d)) return QString::number(d, 'f', 0);
    }
    return {};
}

}  // namespace bglobby
