#pragma once

#include <QByteArray>
#include <QString>

#include <optional>
#include <vector>

#include "platform/amf3/AmfValue.h"

namespace testing_support {

// Builds the units a realtime-link server sends, byte for byte: framed messages (0xFB, total
// length, 01 01 F3, type, body) and ping replies (0xF0, server time, echoed client clock).
// Pairs are keys and values alternately, each encoded as one complete AMF3 value.
class ServerMessages {
public:
    static QByteArray initResponse();
    // debugText set: marker 115 and the text; otherwise marker 0. pairCount overrides the
    // count written (default: half the number of values).
    static QByteArray operationResponse(int operationCode, int returnCode,
                                        const std::vector<platform::AmfValue>& pairs = {},
                                        const std::optional<QString>& debugText = std::nullopt,
                                        std::optional<int> pairCount = std::nullopt);
    static QByteArray event(int eventCode, const std::vector<platform::AmfValue>& pairs = {},
                            std::optional<int> pairCount = std::nullopt);
    static QByteArray pingReply(qint32 serverTime, qint32 clientTime);

    // A framed message with the given type and body; declaredLength overrides the length field.
    static QByteArray framed(int type, const QByteArray& body,
                             std::optional<quint32> declaredLength = std::nullopt);
    // The pairs as the messages carry them.
    static QByteArray pairs(const std::vector<platform::AmfValue>& values);
};

}  // namespace testing_support
