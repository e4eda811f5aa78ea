#pragma once

#include <QString>

#include <optional>

#include "link/codec/CodecSettings.h"
#include "link/codec/Json.h"

namespace link {

// What an operation carries: its single parameter pair, key = payload format, value = text.
struct OperationPayload {
    int format = 0;
    QString text;
};

// The encoder of operation payloads. Holds no state.
class OpereationRequest {
public:
    // Builds the payload of one operation: the record {"operationCode": opCode, "parameters":
    // object} as JSON (a null object counts as {}); with encryption its ISO-8859-1 bytes, zero-
    // filled to whole 8-byte blocks, Blowfish-ECB under `key` (the session key; dashes are
    // ignored), as hex; with compression the text so far as ISO-8859-1, zlib, Base64.
    // With serialize off the text to encrypt or compress is `object` itself when it is a JSON
    // text, else the empty text.
    // `encryption` unset takes the module's default. Returns nullopt, traced, when encryption
    // is on and the key is not a valid session key, or a step fails: nothing may be sent then.
    static std::optional<OperationPayload> getOperationRequest(const CodecSettings& settings, int opCode,
                                                               const Json& object,
                                                               std::optional<bool> encryption = std::nullopt,
                                                               const QString& key = {}, bool serialize = true,
                                                               bool compress = true);

    // The operation record that is serialised.
    static Json operationRecord(int opCode, const Json& object);
    // The payload format of the three switches.
    static int formatFor(bool serialize, bool encryption, bool compress);
};

}  // namespace link
