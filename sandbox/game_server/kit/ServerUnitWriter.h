#pragma once

#include <QByteArray>
#include <QString>

#include <optional>
#include <vector>

#include "platform/amf3/AmfValue.h"

namespace sandbox::kit {

// Builds the units a realtime-link server sends: framed messages (0xFB, total length, 01 01 F3,
// type, body) and ping replies (0xF0, server time, echoed client clock). Pairs are keys and
// values alternately, each one complete AMF3 value.
class ServerUnitWriter {
public:
    static QByteArray initResponse();
    // An empty debug text is sent without the debug marker.
    static QByteArray operationResponse(int operationCode, int returnCode,
                                        const std::vector<platform::AmfValue>& pairs,
                                        const QString& debugText = {});
    static QByteArray event(int eventCode, const std::vector<platform::AmfValue>& pairs);
    static QByteArray pingReply(qint32 serverTime, qint32 clientClock);

    // Full control for test peers that send units off the norm: a debug text that is set gets
    // the marker even when empty, and pairCount is written whatever the number of values.
    static QByteArray operationResponse(int operationCode, int returnCode,
                                        const std::vector<platform::AmfValue>& pairs,
                                        const std::optional<QString>& debugText, int pairCount);
    static QByteArray event(int eventCode, const std::vector<platform::AmfValue>& pairs, int pairCount);
    static QByteArray framed(int type, const QByteArray& body);

private:
    static QByteArray pairs(const std::vector<platform::AmfValue>& values, int pairCount);
    static int pairCountOf(const std::vector<platform::AmfValue>& values);
};

}  // namespace sandbox::kit
