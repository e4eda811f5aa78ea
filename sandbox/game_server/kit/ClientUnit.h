#pragma once

#include <QString>

#include <vector>

#include "platform/amf3/AmfValue.h"

namespace sandbox::kit {

// One unit a realtime-link client sent.
struct ClientUnit {
    enum class Kind { Init, Operation, Ping };
    Kind kind = Kind::Ping;
    QString applicationId;                   // Init: the id bytes up to the first zero
    int code = 0;                            // Operation: operation code
    std::vector<platform::AmfValue> values;  // Operation: keys and values alternately
    qint32 clientClock = 0;                  // Ping
};

}  // namespace sandbox::kit
