/*
 * Encodes through Qt and decodes strictly: the length, the fill and the characters are checked
 * here before Qt converts the text, and a failed check gives nullopt.
 */
#include "platform/codec/Base64.h"

#include <QString>

namespace platform {
namespace {

bool inAlphabet(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
}

}  // namespace

QByteArray Base64::encode(QByteArrayView bytes) {
    return bytes.toByteArray().toBase64();
}

std::optional<QByteArray> Base64::decode(QByteArrayView text) {
    const qsizetype size = text.size();
    if (size % 4 != 0) return std::nullopt;
    qsizetype fill = 0;
    // Only the last two places may hold fill, so "QQ==" has fill 2 and "QUI=" fill 1; an "="
    // further left reaches the loop below and is refused there.
    if (size > 0 && text[size - 1] == '=') fill = (size > 1 && text[size - 2] == '=') ? 2 : 1;
    for (qsizetype i = 0; i < size - fill; ++i) {
        if (!inAlphabet(text[i])) return std::nullopt;
    }
    const auto decoded =
        QByteArray::fromBase64Encoding(text.toByteArray(), QByteArray::AbortOnBase64DecodingErrors);
    if (decoded.decodingStatus != QByteArray::Base64DecodingStatus::Ok) return std::nullopt;
    return decoded.decoded;
}

std::optional<QByteArray> Base64::decode(QStringView text) {
    for (const QChar c : text) {
        if (c.unicode() > 0x7f) return std::nullopt;
    }
    // The temporary Latin-1 copy lives until the call returns, and the result owns its bytes.
    return decode(QByteArrayView(text.toLatin1()));
}

}  // namespace platform
