#pragma once

#include <QByteArray>
#include <QString>

#include <optional>
#include <vector>

#include "platform/amf3/AmfValue.h"

namespace testing_support {

// The units a realtime-link server sends, as the sandbox server writes them, with the defaults
// and overrides tests want for units off the norm.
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
};

}  // namespace testing_support
