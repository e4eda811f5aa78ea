#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>

#include <optional>

namespace link {

// The text steps of the payload codec. Readers are strict: a text that is not exactly what the
// step writes gives nullopt, never a partial result.
class CodecText {
public:
    // Two lower-case hex digits per byte.
    static QString toHex(const QByteArray& bytes);
    static QByteArray toHexBytes(const QByteArray& bytes) { return bytes.toHex(); }
    // nullopt for an odd length or any character that is not a hex digit.
    static std::optional<QByteArray> fromHex(QByteArrayView text);
    static std::optional<QByteArray> fromHex(QStringView text);

    // RFC 4648 alphabet with "=" fill.
    static QString toBase64(const QByteArray& bytes);
    // nullopt for any character outside the alphabet or a misplaced fill.
    static std::optional<QByteArray> fromBase64(QStringView text);
};

}  // namespace link
