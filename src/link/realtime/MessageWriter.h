#pragma once

#include <QByteArray>
#include <QString>

#include <optional>
#include <vector>

#include "platform/amf3/AmfValue.h"

namespace link {

// Builds the units the client sends. A framed message is a nine-byte header, then the body:
//   0      0xFB
//   1..4   total length, header included (u32, big-endian)
//   5..7   0x01 0x01 0xF4
//   8      message type (CoreConstants::MSG_TYPE_*)
// Init message body: 01 06 01 06 00 00 07, then 32 bytes of application id (low byte of each
// UTF-16 code unit, zero filled). Operation body: code (u8), pair count (i16), then each value
// of the list as one complete AMF3 value. Ping request (unframed): 0xF0, client clock (i32).
class MessageWriter {
public:
    static constexpr qint64 kOperationSizeLimit = 65535;
    static constexpr int kInitMessageLength = 48;
    static constexpr int kApplicationIdLength = 32;

    static QByteArray initMessage(const QString& applicationId);
    // The whole operation message; nullopt when it would exceed kOperationSizeLimit.
    // *totalLength (when given) receives the message length in either case.
    static std::optional<QByteArray> operationMessage(int operationCode,
                                                      const std::vector<platform::AmfValue>& dataObjects,
                                                      qint64* totalLength = nullptr);
    static QByteArray pingRequest(qint32 clientClock);
};

}  // namespace link
