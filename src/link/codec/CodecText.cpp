/*
 * Converts payload bytes to hex or Base64 text and back. Both hex readers share one template that
 * fetches characters through a callable, so byte texts and UTF-16 texts follow the same rules. The
 * readers build their result locally and hand it over only once the whole text has been accepted.
 */
#include "link/codec/CodecText.h"

namespace link {
namespace {

int hexValue(char16_t c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// unit(i) gives the i-th character of the text as a UTF-16 code unit.
template <typename Unit>
std::optional<QByteArray> decodeHex(qsizetype size, Unit unit) {
    if (size % 2 != 0) return std::nullopt;
    QByteArray out(size / 2, Qt::Uninitialized);
    char* dst = out.data();
    // "4f" gives hi 4 and lo 15, stored as 0x4f. The even length checked above keeps i + 1 in
    // range; an empty text skips the loop and gives an empty array, not nullopt.
    for (qsizetype i = 0; i < size; i += 2) {
        const int hi = hexValue(unit(i));
        const int lo = hexValue(unit(i + 1));
        if (hi < 0 || lo < 0) return std::nullopt;
        *dst++ = static_cast<char>((hi << 4) | lo);
    }
    return out;
}

}  // namespace

QString CodecText::toHex(const QByteArray& bytes) {
    return QString::fromLatin1(bytes.toHex());
}

std::optional<QByteArray> CodecText::fromHex(QByteArrayView text) {
    return decodeHex(text.size(), [&](qsizetype i) { return char16_t(static_cast<unsigned char>(text[i])); });
}

std::optional<QByteArray> CodecText::fromHex(QStringView text) {
    return decodeHex(text.size(), [&](qsizetype i) { return text[i].unicode(); });
}

QString CodecText::toBase64(const QByteArray& bytes) {
    return QString::fromLatin1(bytes.toBase64());
}

std::optional<QByteArray> CodecText::fromBase64(QStringView text) {
    QByteArray ascii(text.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        // Checked before narrowing: U+0141 cut to 8 bits would become 0x41, the letter A, and pass
        // as valid Base64.
        if (c > 0x7f) return std::nullopt;
        ascii[i] = static_cast<char>(c);
    }
    auto result = QByteArray::fromBase64Encoding(ascii, QByteArray::AbortOnBase64DecodingErrors);
    if (!result) return std::nullopt;
    return std::move(result.decoded);
}

}  // namespace link
