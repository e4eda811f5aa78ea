#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

#include "link/codec/CodecSettings.h"
#include "link/codec/Json.h"

namespace link {

// The decoder of reply and event payloads. Holds no state; the key is the session key (dashes
// ignored) and is needed only for the encrypted formats 2, 3, 5 and 6.
class DataParser {
public:
    // The reply record: the payload's top-level JSON value with each key replaced by its name in
    // settings.paramNames (see rename). Format 0, numbers outside 1 to 7, and formats 5 to 7,
    // which carry a plain text (see payloadText), give an empty record.
    // nullopt, with one trace line, when the payload does not decode: bad Base64, hex or zlib
    // stream, an invalid session key, or no JSON value at the start of the text.
    static std::optional<Json> parse(const CodecSettings& settings, int dataType, const QString& str,
                                     const QString& key);

    // The text a payload of formats 1 to 7 carries once its format's steps are undone, as UTF-8
    // bytes; a decrypted text keeps its zero fill. nullopt, traced, as for parse and for other formats.
    static std::optional<QByteArray> payloadText(const CodecSettings& settings, int dataType,
                                                 const QString& str, const QString& key);

    // The renaming step: each top-level key read as an integer (0 when it is no number), stored
    // under its name; a number without a name is handled as settings.unnamedKeys says. An array
    // is renamed by its indexes; any other value gives an empty record.
    static Json rename(const CodecSettings& settings, Json value);
};

}  // namespace link
