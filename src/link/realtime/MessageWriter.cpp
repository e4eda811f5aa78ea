/*
 * Lays out outgoing messages byte by byte in a fresh buffer and returns the bytes. Init and
 * operation messages share writeHeader; a ping has no header.
 */
#include "link/realtime/MessageWriter.h"

#include "link/realtime/CoreConstants.h"
#include "platform/amf3/Amf3Encoder.h"
#include "platform/binary/ByteBuffer.h"

namespace link {
namespace {

// totalLength must count these nine bytes as well as the body.
void writeHeader(platform::ByteBuffer& out, quint32 totalLength, int type) {
    out.writeU8(0xFB);
    out.writeU32(totalLength);
    out.writeU8(0x01);
    out.writeU8(0x01);
    out.writeU8(0xF4);
    out.writeU8(static_cast<quint8>(type));
}

}  // namespace

QByteArray MessageWriter::initMessage(const QString& applicationId) {
    platform::ByteBuffer out;
    // 48 is 9 header bytes, 7 fixed bytes and 32 for the id. A longer id is cut; "VOVE" is
    // followed by 28 zeros.
    writeHeader(out, kInitMessageLength, CoreConstants::MSG_TYPE_INIT);
    for (quint8 b : {0x01, 0x06, 0x01, 0x06, 0x00, 0x00, 0x07}) out.writeU8(b);
    for (int i = 0; i < kApplicationIdLength; ++i)
        out.writeU8(i < applicationId.size() ? static_cast<quint8>(applicationId.at(i).unicode() & 0xFF) : 0);
    return out.bytes();
}

std::optional<QByteArray> MessageWriter::operationMessage(int operationCode,
                                                          const std::vector<platform::AmfValue>& dataObjects,
                                                          qint64* totalLength) {
    // The values are encoded first because the header needs their size.
    platform::ByteBuffer pairs;
    for (const platform::AmfValue& value : dataObjects) platform::Amf3Encoder::encode(value, pairs);
    const qint64 length = 9 + 1 + 2 + pairs.size();
    // Set before the limit check, so the caller learns the size of a refused message too. Exactly
    // 65535 bytes still passes.
    if (totalLength) *totalLength = length;
    if (length > kOperationSizeLimit) return std::nullopt;

    platform::ByteBuffer out;
    writeHeader(out, static_cast<quint32>(length), CoreConstants::MSG_TYPE_OP);
    out.writeU8(static_cast<quint8>(operationCode & 0xFF));
    // Two list values make one pair: four values are counted as 2.
    out.writeI16(static_cast<qint16>(dataObjects.size() / 2));
    out.writeBytes(pairs.bytes());
    return out.bytes();
}

QByteArray MessageWriter::pingRequest(qint32 clientClock) {
    platform::ByteBuffer out;
    out.writeU8(0xF0);
    out.writeI32(clientClock);
    return out.bytes();
}

}  // namespace link
