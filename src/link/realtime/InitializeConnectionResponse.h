#pragma once

#include "platform/Event.h"

namespace link {

// Raised once the init response of the current connection has arrived.
class InitializeConnectionResponse : public platform::Event {
public:
    static inline const QString TYPE = QStringLiteral("InitializeConnectionResponse.TYPE");
    InitializeConnectionResponse() : Event(TYPE) {}
};

}  // namespace link
