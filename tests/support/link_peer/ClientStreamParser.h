#pragma once

#include <QByteArray>
#include <QString>

#include <vector>

#include "platform/amf3/AmfValue.h"

namespace testing_support {

// One unit a realtime-link client sent.
struct ClientUnit {
    enum class Kind { Init, Operation, Ping, Other };
    Kind kind = Kind::Other;
    QByteArray raw;                          // the unit's bytes
    QString applicationId;                   // Init: the id bytes up to the first zero
    int code = 0;                            // Operation: operation code
    int pairCount = 0;                       // Operation: the count written
    std::vector<platform::AmfValue> values;  // Operation: the decoded keys and values
    bool decodeFailed = false;               // Operation: a value did not decode
    qint32 clientClock = 0;                  // Ping

    // The modules' one pair: payload format and payload text.
    int payloadFormat() const { return values.size() >= 1 ? values[0].toInt32() : -1; }
    QString payloadText() const { return values.size() >= 2 ? values[1].asString() : QString(); }
};

// Splits a client's byte stream into units as bytes arrive. Bytes that start no unit are
// counted and skipped.
class ClientStreamParser {
public:
    // Returns the units completed by these bytes.
    std::vector<ClientUnit> feed(const QByteArray& bytes);
    int strayBytes() const { return m_strayBytes; }

private:
    QByteArray m_pending;
    int m_strayBytes = 0;
};

}  // namespace testing_support
