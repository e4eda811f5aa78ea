#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QStringView>

#include <optional>

namespace platform {

// Hex digits of bytes, two per byte.
class Hex {
public:
    // Lower-case digits.
    static QByteArray encode(QByteArrayView bytes);
    static QString encodeToString(QByteArrayView bytes);
    // Either case. nullopt for an odd length or any character that is not a hex digit
    // (spaces and signs included); "" decodes to empty bytes.
    static std::optional<QByteArray> decode(QByteArrayView digits);
    static std::optional<QByteArray> decode(QStringView digits);
};

}  // namespace platform
