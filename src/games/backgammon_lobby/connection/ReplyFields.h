#pragma once

#include <QString>

#include "link/codec/Json.h"

namespace bglobby {

// Lenient reads of the fields of a decoded reply or event record: a missing or mistyped field
// gives the fallback, so that one bad field never stops the rest of a reply.
class ReplyFields {
public:
    ReplyFields() = delete;

    static bool has(const link::Json& record, const char* name);
    static double number(const link::Json& record, const char* name, double fallback = 0);
    static int integer(const link::Json& record, const char* name, int fallback = 0);
    static bool boolean(const link::Json& record, const char* name, bool fallback = false);
    static QString text(const link::Json& record, const char* name);
    // An id sent as a text or as a whole number.
    static QString id(const link::Json& record, const char* name);
    // The member, or null.
    static link::Json value(const link::Json& record, const char* name);
    // The member as a list: one record becomes a list of one.
    static link::Json list(const link::Json& record, const char* name);
};

}  // namespace bglobby
