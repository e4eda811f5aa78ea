#pragma once

#include <QByteArray>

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
};

}  // namespace launcher
