#pragma once

#include <QString>

#include <optional>
#include <stdexcept>
#include <string>

#include "link/codec/Json.h"

namespace bg::fields {

// Members of a server object. A missing or mistyped member throws; the message names the member,
// never its value. Flags and numbers arrive as JSON booleans or numbers, texts as strings.

inline bool has(const link::Json& object, const char* name) {
    return object.is_object() && object.contains(name) && !object[name].is_null();
}

inline const link::Json& member(const link::Json& object, const char* name) {
    if (!has(object, name)) throw std::runtime_error(std::string("no member ") + name);
    return object[name];
}

inline double numberOf(const link::Json& object, const char* name) {
    const link::Json& value = member(object, name);
    if (!value.is_number()) throw std::runtime_error(std::string("member is not a number: ") + name);
    return value.get<double>();
}

inline int intOf(const link::Json& object, const char* name) {
    const double value = numberOf(object, name);
    if (!(value >= -2147483648.0 && value <= 2147483647.0)) {
        throw std::runtime_error(std::string("member out of range: ") + name);
    }
    return static_cast<int>(value);
}

inline bool boolOf(const link::Json& object, const char* name) {
    const link::Json& value = member(object, name);
    if (value.is_boolean()) return value.get<bool>();
    if (value.is_number()) return value.get<double>() != 0;
    throw std::runtime_error(std::string("member is not a flag: ") + name);
}

// An absent flag reads false.
inline bool flagOf(const link::Json& object, const char* name) {
    return has(object, name) && boolOf(object, name);
}

inline QString textOf(const link::Json& object, const char* name) {
    const link::Json& value = member(object, name);
    if (!value.is_string()) throw std::runtime_error(std::string("member is not a text: ") + name);
    return QString::fromStdString(value.get<std::string>());
}

// A text or a number, as text (ids, tournament points).
inline QString anyTextOf(const link::Json& object, const char* name) {
    const link::Json& value = member(object, name);
    if (value.is_string()) return QString::fromStdString(value.get<std::string>());
    if (value.is_number_integer()) return QString::number(value.get<qint64>());
    if (value.is_number()) return QString::number(value.get<double>());
    throw std::runtime_error(std::string("member is not a text or number: ") + name);
}

inline std::optional<int> optionalIntOf(const link::Json& object, const char* name) {
    if (!has(object, name)) return std::nullopt;
    return intOf(object, name);
}

}  // namespace bg::fields
