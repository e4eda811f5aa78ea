#pragma once

#include <QString>

#include "link/codec/Json.h"

namespace bg {

// The parameter objects of an offer's answer: {"1": {name: flag}} and {"0": flag}.
inline link::Json fieldAnswer(const char* name, const link::Json& value) {
    link::Json fields = link::Json::object();
    fields[name] = value;
    link::Json parameters = link::Json::object();
    parameters["1"] = std::move(fields);
    return parameters;
}

inline link::Json boolAnswer(bool flag) {
    link::Json parameters = link::Json::object();
    parameters["0"] = flag;
    return parameters;
}

}  // namespace bg
