#pragma once

#include <QByteArray>
#include <QSize>
#include <QString>

#include <optional>

namespace launcher {

// Whether bytes can stand as a content file of the cache: an image must decode whole (a
// truncated one that a decoder would patch up does not count) and a text must be UTF-8. A
// download that fails this leaves the cached file as it was.
class ContentCheck {
public:
    enum class Kind { Image, Text };

    static bool isUsable(Kind kind, const QByteArray& bytes);
    static bool isWholeImage(const QByteArray& bytes);
    static bool isUtf8Text(const QByteArray& bytes);

    // The size the image file's header names, read without decoding the pixels: nullopt when the
    // file is missing, names no known format or a size outside 1..maxImageSide on either side, or
    // lacks the end marker its format has (a cut file).
    static std::optional<QSize> imageHeader(const QString& filePath);
    static constexpr int maxImageSide = 8192;
};

}  // namespace launcher
