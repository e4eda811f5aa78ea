#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QStringView>

#include <optional>

namespace platform {

// Base64 of RFC 4648: the standard alphabet with "=" fill, no line breaks.
class Base64 {
public:
    static QByteArray encode(QByteArrayView bytes);
    // nullopt for a length that is not a multiple of four, a character outside the alphabet
    // (whitespace included), or fill anywhere but the last one or two places; "" decodes to
    // empty bytes.
    static std::optional<QByteArray> decode(QByteArrayView text);
    static std::optional<QByteArray> decode(QStringView text);
};

}  // namespace platform
