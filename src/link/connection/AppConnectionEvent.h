#pragma once

#include <variant>

#include "link/realtime/ResponseRecord.h"
#include "link/realtime/ServerEventRecord.h"
#include "platform/Event.h"

namespace link {

// An event of the card game's connection pair, tagged with the link it came from (`sender`:
// 0 game link, 1 tournament link). `data` is the link's connected flag for
// "connection_status_event", the server event record for "informator_event" and the response
// record for "response_info", the operation code for "answer_timeout". Marked as bubbling; the pair has no parent, so only its own
// listeners hear it.
class AppConnectionEvent : public platform::Event {
public:
    static inline const QString CONNECTION_STATUS = QStringLiteral("connection_status_event");
    static inline const QString INFO = QStringLiteral("informator_event");
    static inline const QString RESPONSE = QStringLiteral("response_info");
    static inline const QString ANSWER_TIMEOUT = QStringLiteral("answer_timeout");

    using Data = std::variant<bool, ServerEventRecord, ResponseRecord, int>;

    AppConnectionEvent(const QString& type, Data data, int sender)
        : Event(type, true), data(std::move(data)), sender(sender) {}

    bool connected() const { return std::holds_alternative<bool>(data) && std::get<bool>(data); }
    const ServerEventRecord* eventRecord() const { return std::get_if<ServerEventRecord>(&data); }
    const ResponseRecord* responseRecord() const { return std::get_if<ResponseRecord>(&data); }
    const int* unansweredOperation() const { return std::get_if<int>(&data); }

    Data data;
    int sender = 0;
};

}  // namespace link
