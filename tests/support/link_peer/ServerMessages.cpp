#include "support/link_peer/ServerMessages.h"

#include "platform/amf3/Amf3Encoder.h"
#include "platform/binary/ByteBuffer.h"

namespace testing_support {

QByteArray ServerMessages::framed(int type, const QByteArray& body, std::optional<quint32> declaredLength) {
    platform::ByteBuffer out;
    out.writeU8(0xFB);
    out.writeU32(declaredLength.value_or(static_cast<quint32>(9 + body.size())));
    out.writeU8(0x01);
    out.writeU8(0x01);
    out.writeU8(0xF3);
    out.writeU8(static_cast<quint8>(type));
    out.writeBytes(body);
    return out.bytes();
}

QByteArray ServerMessages::pairs(const std::vector<platform::AmfValue>& values) {
    platform::ByteBuffer out;
    for (const auto& value : values) platform::Amf3Encoder::encode(value, out);
    return out.bytes();
}

QByteArray ServerMessages::initResponse() {
    return framed(1, QByteArray(1, '\0'));
}

QByteArray ServerMessages::operationResponse(int operationCode, int returnCode,
                                             const std::vector<platform::AmfValue>& values,
                                             const std::optional<QString>& debugText,
                                             std::optional<int> pairCount) {
    platform::ByteBuffer body;
    body.writeU8(static_cast<quint8>(operationCode));
    body.writeI16(static_cast<qint16>(returnCode));
    if (debugText) {
        body.writeU8(115);
        body.writeUtf(*debugText);
    } else {
        body.writeU8(0);
    }
    body.writeI16(static_cast<qint16>(pairCount.value_or(static_cast<int>(values.size() / 2))));
    body.writeBytes(pairs(values));
    return framed(3, body.bytes());
}

QByteArray ServerMessages::event(int eventCode, const std::vector<platform::AmfValue>& values,
                                 std::optional<int> pairCount) {
    platform::ByteBuffer body;
    body.writeU8(static_cast<quint8>(eventCode));
    body.writeI16(static_cast<qint16>(pairCount.value_or(static_cast<int>(values.size() / 2))));
    body.writeBytes(pairs(values));
    return framed(4, body.bytes());
}

QByteArray ServerMessages::pingReply(qint32 serverTime, qint32 clientTime) {
    platform::ByteBuffer out;
    out.writeU8(0xF0);
    out.writeI32(serverTime);
    out.writeI32(clientTime);
    return out.bytes();
}

}  // namespace testing_support
