#pragma once

#include <QString>

#include <optional>

#include "platform/amf3/AmfValue.h"
#include "platform/binary/ByteBuffer.h"

namespace platform {

// Reads one AMF3 value with fresh string, object and trait reference tables, so no reference
// reaches into another value. Every length and count is checked against the bytes left, every
// reference against the table entries that exist; nesting is bounded, and so is the number of
// values a value stands for once its references are expanded (a few bytes of references can
// otherwise stand for billions of values).
class Amf3Decoder {
public:
    static constexpr int kMaxDepth = 64;
    static constexpr qint64 kMaxExpandedValues = 1 << 16;

    // On success the position is just after the value. On failure the result is nullopt,
    // *error (when given) names the fault, and the position is where the fault was found.
    // budget (when given) is how many expanded values this value may stand for, shared by
    // several values (the pairs of one message, say): it is reduced by what the value used.
    static std::optional<AmfValue> decode(ByteBuffer& in, QString* error = nullptr, qint64* budget = nullptr);
};

}  // namespace platform
