#pragma once

#include "link/realtime/ResponseRecord.h"
#include "platform/Event.h"

namespace link {

// "response_info": one operation response, raised by UniCore and forwarded unchanged by the
// server connectors.
class ServerResponse : public platform::Event {
public:
    static inline const QString INFO = QStringLiteral("response_info");
    explicit ServerResponse(ResponseRecord arg) : Event(INFO), arg(std::move(arg)) {}

    ResponseRecord arg;
};

}  // namespace link
