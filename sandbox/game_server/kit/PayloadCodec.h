#pragma once

#include <QString>

#include <optional>

#include "link/codec/Json.h"

namespace sandbox::kit {

// The server's side of the payload formats: reads a request's record and writes the records of
// responses and events, under the session key of the connection's user where a format encrypts.
// Decoded payloads are secrets of the session: nothing here traces their content.
class PayloadCodec {
public:
    // The request's top-level JSON object ({"operationCode": .., "parameters": ..}); nullopt
    // for a payload that does not decode to a JSON object.
    static std::optional<link::Json> readRequest(int format, const QString& text, const QString& sessionKey);
    // The payload text of a record in a serialised format (1 to 4); nullopt when a step fails
    // (an encrypted format without a valid session key).
    static std::optional<QString> write(int format, const link::Json& record, const QString& sessionKey);
};

}  // namespace sandbox::kit
