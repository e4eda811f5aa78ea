#pragma once

#include <variant>

#include "link/realtime/ServerEventRecord.h"
#include "platform/Event.h"

namespace link {

// The events of a module's link as its session sees them: "informator_event" (raised by UniCore
// with the server event record, forwarded unchanged by the connectors) and the connectors'
// connection events (argument true, or none).
class ServerEvent : public platform::Event {
public:
    static inline const QString CONNECTED = QStringLiteral("serverConnected");
    static inline const QString RECONNECTED = QStringLiteral("serverReconnected");
    static inline const QString DISCONNECTED = QStringLiteral("serverDisconnected");
    static inline const QString IO_ERROR = QStringLiteral("connection_io_error_event");
    static inline const QString CONNECTION_STATUS = QStringLiteral("connection_status_event");
    static inline const QString INFO = QStringLiteral("informator_event");
    // Raised by a connector as a plain platform::Event whose data() is the operation code: an
    // answer it was told to expect did not come in time.
    static inline const QString ANSWER_TIMEOUT = QStringLiteral("answer_timeout");

    using Arg = std::variant<std::monostate, bool, ServerEventRecord>;

    // The event without an argument builds its variant in place: moving a defaulted one made
    // the optimiser see the record's fields read before they were set.
    explicit ServerEvent(const QString& type) : Event(type) {}
    explicit ServerEvent(const QString& type, Arg arg) : Event(type), arg(std::move(arg)) {}

    // The record of an "informator_event", else nullptr.
    const ServerEventRecord* record() const { return std::get_if<ServerEventRecord>(&arg); }

    Arg arg;
};

}  // namespace link
