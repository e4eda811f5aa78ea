#pragma once

#include <QString>

#include "link/codec/Json.h"

namespace link {

// Lenient readers of fields of decoded server records, whose values may come as texts or as
// numbers. Nothing here throws: a missing field or a value of another kind reads as null, empty
// text, NaN or 0. Modules whose rule differs wrap these and say how.
class JsonFields {
public:
    JsonFields() = delete;

    // The member, or null when the record has none (or is no record).
    static const Json& member(const Json& record, const char* field);
    // A text as it stands, a number in its shortest decimal form (up to 15 digits), a boolean
    // as "true"/"false"; "" for anything else.
    static QString text(const Json& value);
    static QString text(const Json& record, const char* field);
    // A number, or a text holding one (blanks around it allowed); NaN otherwise.
    static double number(const Json& value);
    // A whole number from number(): a fraction is cut; no number or one beyond the int range
    // gives 0.
    static int integer(const Json& value);
};

}  // namespace link
