#pragma once

#include <QByteArrayView>

#include <optional>
#include <string>

#include "link/codec/Json.h"

namespace link {

// The JSON rules of the server link.
// Writer: compact; the quotation mark, the backslash and control characters escaped ("\b",
// "\f", "\n", "\r", "\t", else "\u00xx"); every character outside ASCII written as "\uXXXX"
// (surrogate pairs above U+FFFF), so the record survives the ISO-8859-1 step of encryption and
// compression unchanged; non-finite numbers as null.
// Reader: one value from the start of the text; whatever follows it (such as the zero fill of
// a decrypted text) is ignored; raw control characters inside string values are taken as they
// stand. Nesting is bounded.
class PayloadJson {
public:
    static std::string write(const Json& value);

    // nullopt, traced with the byte position only (the text may be secret), when no value
    // can be read from the start of the text.
    static std::optional<Json> read(QByteArrayView text);

    static constexpr int maxDepth = 64;
};

}  // namespace link
