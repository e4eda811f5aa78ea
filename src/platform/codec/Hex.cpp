/*
 * Converts bytes to hex digits through Qt and back by its own loop, which refuses the whole input
 * at the first character that is not a digit.
 */
#include "platform/codec/Hex.h"

#include <QString>

namespace platform {
namespace {

int digitValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

QByteArray Hex::encode(QByteArrayView bytes) {
    return bytes.toByteArray().toHex();
}

QString Hex::encodeToString(QByteArrayView bytes) {
    return QString::fromLatin1(encode(bytes));
}

std::optional<QByteArray> Hex::decode(QByteArrayView digits) {
    if (digits.size() % 2 != 0) return std::nullopt;
    // The bytes start out uninitialised; the loop writes each one before the array is returned,
    // and a bad digit discards the array.
    QByteArray bytes(digits.size() / 2, Qt::Uninitialized);
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const int high = digitValue(digits[2 * i]);
        const int low = digitValue(digits[2 * i + 1]);
        if (high < 0 || low < 0) return std::nullopt;
        // For "4f" high is 4 and low is 15, giving 79.
        bytes[i] = static_cast<char>(high * 16 + low);
    }
    return bytes;
}

std::optional<QByteArray> Hex::decode(QStringView digits) {
    for (const QChar c : digits) {
        if (c.unicode() > 0x7f) return std::nullopt;
    }
    return decode(QByteArrayView(digits.toLatin1()));
}

}  // namespace platform
