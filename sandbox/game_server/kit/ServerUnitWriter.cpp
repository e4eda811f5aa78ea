/*
 * Builds each unit from the inside out: the values are encoded behind their pair count, the
 * operation or event fields go in front, and framed() adds the header and total length. The
 * shorter overloads work out the pair count and debug marker and pass them to the full ones. Ping
 * replies bypass the framing.
 */
#include "kit/ServerUnitWriter.h"

#include "platform/amf3/Amf3Encoder.h"
#include "platform/binary/ByteBuffer.h"

namespace sandbox::kit {

QByteArray ServerUnitWriter::framed(int type, const QByteArray& body) {
    platform::ByteBuffer out;
    out.writeU8(0xFB);
    // The length covers the whole unit, its own field included: 1 + 4 + 3 + 1 = 9 bytes before the
    // body, so a one-byte body gives 10.
    out.writeU32(static_cast<quint32>(9 + body.size()));
    out.writeU8(0x01);
    out.writeU8(0x01);
    out.writeU8(0xF3);
    out.writeU8(static_cast<quint8>(type));
    out.writeBytes(body);
    return out.bytes();
}

QByteArray ServerUnitWriter::pairs(const std::vector<platform::AmfValue>& values, int pairCount) {
    platform::ByteBuffer out;
    // The count goes out as the caller gave it and is not compared with the number of values.
    out.writeI16(static_cast<qint16>(pairCount));
    for (const auto& value : values) platform::Amf3Encoder::encode(value, out);
    return out.bytes();
}

int ServerUnitWriter::pairCountOf(const std::vector<platform::AmfValue>& values) {
    return static_cast<int>(values.size() / 2);
}

QByteArray ServerUnitWriter::initResponse() {
    return framed(1, QByteArray(1, '\0'));
}

QByteArray ServerUnitWriter::operationResponse(int operationCode, int returnCode,
                                               const std::vector<platform::AmfValue>& values,
                                               const QString& debugText) {
    // Passing an optional and a count selects the five-argument overload, not this one again.
    return operationResponse(operationCode, returnCode, values,
                             debugText.isEmpty() ? std::nullopt : std::optional<QString>(debugText),
                             pairCountOf(values));
}

QByteArray ServerUnitWriter::operationResponse(int operationCode, int returnCode,
                                               const std::vector<platform::AmfValue>& values,
                                               const std::optional<QString>& debugText, int pairCount) {
    platform::ByteBuffer body;
    body.writeU8(static_cast<quint8>(operationCode));
    body.writeI16(static_cast<qint16>(returnCode));
    // The test is for a set optional, so a set but empty text still writes the marker and a
    // string.
    if (debugText) {
        body.writeU8(115);
        body.writeUtf(*debugText);
    } else {
        body.writeU8(0);
    }
    body.writeBytes(pairs(values, pairCount));
    return framed(3, body.bytes());
}

QByteArray ServerUnitWriter::event(int eventCode, const std::vector<platform::AmfValue>& values) {
    return event(eventCode, values, pairCountOf(values));
}

QByteArray ServerUnitWriter::event(int eventCode, const std::vector<platform::AmfValue>& values, int pairCount) {
    platform::ByteBuffer body;
    body.writeU8(static_cast<quint8>(eventCode));
    body.writeBytes(pairs(values, pairCount));
    return framed(4, body.bytes());
}

QByteArray ServerUnitWriter::pingReply(qint32 serverTime, qint32 clientClock) {
    // Always 1 + 4 + 4 = 9 bytes, with no length field.
    platform::ByteBuffer out;
    out.writeU8(0xF0);
    out.writeI32(serverTime);
    out.writeI32(clientClock);
    return out.bytes();
}

}  // namespace sandbox::kit
