#include "launcher/loader/ContentCheck.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QImageReader>

#include <algorithm>

#include "launcher/loader/app_objects/AppLocales.h"

namespace launcher {

namespace {

// The end of the bytes without the padding some writers leave after the last marker.
QByteArrayView withoutPadding(const QByteArray& bytes) {
    qsizetype end = bytes.size();
    while (end > 0 && (bytes[end - 1] == '\0' || bytes[end - 1] == '\n' || bytes[end - 1] == '\r' ||
                       bytes[end - 1] == ' '))
        --end;
    return QByteArrayView(bytes).first(end);
}

// Decoders finish a cut JPEG or PNG with a warning and a patched image; the end marker tells.
bool endsAsItsFormatDoes(const QByteArray& format, const QByteArray& bytes) {
    if (format == "jpeg" || format == "jpg") return withoutPadding(bytes).endsWith("\xFF\xD9");
    if (format == "png") return withoutPadding(bytes).endsWith(QByteArrayView("IEND\xAE\x42\x60\x82", 8));
    return true;
}

}  // namespace

bool ContentCheck::isUsable(Kind kind, const QByteArray& bytes) {
    return kind == Kind::Image ? isWholeImage(bytes) : isUtf8Text(bytes);
}

bool ContentCheck::isWholeImage(const QByteArray& bytes) {
    if (bytes.isEmpty()) return false;
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    const QByteArray format = reader.format();
    if (format.isEmpty() || !endsAsItsFormatDoes(format, bytes)) return false;
    const QImage image = reader.read();
    return !image.isNull();
}

std::optional<QSize> ContentCheck::imageHeader(const QString& filePath) {
    QFile file(filePath);
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    QImageReader reader(&file);
    reader.setDecideFormatFromContent(true);
    const QByteArray format = reader.format();
    if (format.isEmpty()) return std::nullopt;
    const QSize size = reader.size();
    if (size.width() < 1 || size.height() < 1 || size.width() > maxImageSide || size.height() > maxImageSide)
        return std::nullopt;
    // A cut file keeps its header; its missing end marker tells, and only the tail is read.
    constexpr qint64 tailLength = 64;
    if (!file.seek(std::max<qint64>(0, file.size() - tailLength))) return std::nullopt;
    if (!endsAsItsFormatDoes(format, file.read(tailLength))) return std::nullopt;
    return size;
}

bool ContentCheck::isUtf8Text(const QByteArray& bytes) {
    return AppLocales::decode(bytes).has_value();
}

}  // namespace launcher
