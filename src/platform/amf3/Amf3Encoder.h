#pragma once

#include <QByteArray>

#include "platform/amf3/AmfValue.h"
#include "platform/binary/ByteBuffer.h"

namespace platform {

// Writes one complete AMF3 value with fresh tables. Non-empty strings (texts, names, class
// names) that repeat inside the value are written as string references; traits are always
// written inline. An Integer outside the 29-bit range (-2^28 .. 2^28-1) is written as a double.
class Amf3Encoder {
public:
    static constexpr qint32 kMinInteger = -(1 << 28);
    static constexpr qint32 kMaxInteger = (1 << 28) - 1;

    static void encode(const AmfValue& value, ByteBuffer& out);
    static QByteArray encode(const AmfValue& value);

    // The U29 form: 1 to 4 bytes for 0 .. 2^29-1 (higher bits are dropped).
    static void writeU29(quint32 value, ByteBuffer& out);
};

}  // namespace platform
