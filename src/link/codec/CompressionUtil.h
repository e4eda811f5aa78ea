#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace link {

// zlib streams (RFC 1950: header, deflate data, Adler-32) at level 6, 15-bit window, memory
// level 8, default strategy. The whole input is compressed; the inflater accepts only a complete
// stream whose check value holds and whose output stays within maxInflatedSize.
class CompressionUtil {
public:
    static constexpr qsizetype maxInflatedSize = 16 * 1024 * 1024;

    // Base64 of the zlib stream of the text's ISO-8859-1 bytes.
    static std::optional<QString> compressStringToBase64(const QString& str, bool traceErrors = true);
    // With traceErrors, a failing zlib step is traced as "<step> error: <code>".
    static std::optional<QByteArray> compressByteArray(const QByteArray& ba, bool traceErrors = true);
    // nullopt, traced, for a damaged, truncated or oversized stream or a wrong check value.
    static std::optional<QByteArray> uncompressByteArray(const QByteArray& compressed);
};

}  // namespace link
