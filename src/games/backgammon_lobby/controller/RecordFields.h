#pragma once

#include <QString>

#include "link/codec/Json.h"

namespace bglobby {

// Reading fields of server records that may come as texts or as numbers. Nothing here throws:
// a missing field or a value of another kind reads as empty text, NaN or 0.
class RecordFields {
public:
    RecordFields() = delete;

    // A text as it stands, a number in its shortest decimal form, a boolean as "true"/"false";
    // "" for anything else.
    static QString text(const link::Json& value);
    static QString text(const link::Json& record, const char* field);
    // A number, or a text holding one; NaN otherwise.
    static double number(const link::Json& value);
    // A whole number (a fraction is cut, a value beyond the int range or no number gives 0).
    static int integer(const link::Json& value);
    // The member, or null when the record has none (or is no record).
    static const link::Json& member(const link::Json& record, const char* field);
};

}  // namespace bglobby
