/*
 * Wraps zlib's deflate and inflate for byte arrays held whole in memory. Compression sizes its
 * output up front and finishes in one call; inflation cannot know the final size and grows its
 * buffer up to a fixed limit. Once a stream is initialised, both directions end it before
 * returning, on failure too, and cut the buffer to the total_out that zlib counted.
 */
#include "link/codec/CompressionUtil.h"

#include <zlib.h>

#include "platform/Trace.h"

namespace link {
namespace {

constexpr int kLevel = 6;
constexpr int kWindowBits = 15;
constexpr int kMemLevel = 8;

// Traces a zlib step that did not return okCode; returns whether it did.
bool checkErr(const z_stream& stream, int err, const char* step, bool traceErrors, int okCode = Z_OK) {
    if (err == okCode) return true;
    if (traceErrors) {
        // zlib leaves msg null for some errors, so its text is optional; the blank separates it
        // from the step name.
        const QString message = stream.msg ? QString::fromLatin1(stream.msg) + ' ' : QString();
        platform::trace("codec", QStringLiteral("%1%2 error: %3").arg(message, QLatin1String(step)).arg(err));
    }
    return false;
}

}  // namespace

std::optional<QString> CompressionUtil::compressStringToBase64(const QString& str, bool traceErrors) {
    // Characters outside ISO-8859-1 do not survive this conversion, so only texts within that set
    // can be restored from the result.
    auto stream = compressByteArray(str.toLatin1(), traceErrors);
    if (!stream) return std::nullopt;
    return QString::fromLatin1(stream->toBase64());
}

std::optional<QByteArray> CompressionUtil::compressByteArray(const QByteArray& ba, bool traceErrors) {
    z_stream stream{};
    if (!checkErr(stream,
                  deflateInit2(&stream, kLevel, Z_DEFLATED, kWindowBits, kMemLevel, Z_DEFAULT_STRATEGY),
                  "deflateInit", traceErrors)) {
        return std::nullopt;
    }
    // Asked of the initialised stream, because the bound depends on its window and memory
    // settings.
    QByteArray out(static_cast<qsizetype>(deflateBound(&stream, static_cast<uLong>(ba.size()))),
                   Qt::Uninitialized);
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(ba.constData()));
    stream.avail_in = static_cast<uInt>(ba.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    // deflateBound leaves room for the whole stream, so one finishing call ends it.
    const bool finished = checkErr(stream, deflate(&stream, Z_FINISH), "deflate", traceErrors, Z_STREAM_END);
    const qsizetype produced = static_cast<qsizetype>(stream.total_out);
    // Runs even when deflate failed, so that zlib's internal state is freed; a failure of either
    // step discards the output.
    const bool closed = checkErr(stream, deflateEnd(&stream), "deflateEnd", traceErrors);
    if (!finished || !closed) return std::nullopt;
    out.truncate(produced);
    return out;
}

std::optional<QByteArray> CompressionUtil::uncompressByteArray(const QByteArray& compressed) {
    z_stream stream{};
    if (inflateInit2(&stream, kWindowBits) != Z_OK) {
        platform::trace("codec", QStringLiteral("inflateInit failed"));
        return std::nullopt;
    }
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(compressed.constData()));
    stream.avail_in = static_cast<uInt>(compressed.size());

    QByteArray out;
    // Starts at four times the input, but with at least 1,024 bytes and at most the limit: 100
    // bytes give 1,024, 1,000 give 4,000 and 5 MiB give 16 MiB.
    qsizetype capacity =
        std::min<qsizetype>(std::max<qsizetype>(4 * compressed.size(), 1024), maxInflatedSize);
    int err = Z_OK;
    while (true) {
        out.resize(capacity);
        // Resizing may move the buffer, so the pointer is worked out again in each round;
        // total_out is where the previous round stopped writing.
        stream.next_out = reinterpret_cast<Bytef*>(out.data() + stream.total_out);
        stream.avail_out = static_cast<uInt>(capacity - static_cast<qsizetype>(stream.total_out));
        err = inflate(&stream, Z_NO_FLUSH);
        // Z_STREAM_END leaves the loop here just as errors do; the check after the loop tells them
        // apart.
        if (err != Z_OK) break;
        if (stream.avail_out == 0) {
            // Equality is enough, because the start value and each doubling are clamped to the
            // limit.
            if (capacity == maxInflatedSize) {
                err = Z_BUF_ERROR;
                break;
            }
            capacity = std::min(capacity * 2, maxInflatedSize);
        } else if (stream.avail_in == 0) {
            err = Z_BUF_ERROR;  // input used up before the stream's end
            break;
        }
    }
    const qsizetype produced = static_cast<qsizetype>(stream.total_out);
    const QString message = stream.msg ? QString::fromLatin1(stream.msg) : QString();
    inflateEnd(&stream);
    if (err != Z_STREAM_END) {
        QString why;
        // Both ways of giving up in the loop set Z_BUF_ERROR, so the amount produced decides which
        // message fits. Empty input is reported as truncated.
        if (err == Z_BUF_ERROR && produced >= maxInflatedSize) {
            why = QStringLiteral("inflates beyond %1 bytes").arg(maxInflatedSize);
        } else if (err == Z_BUF_ERROR) {
            why = QStringLiteral("is truncated");
        } else {
            why = QStringLiteral("is damaged (%1)").arg(message.isEmpty() ? QString::number(err) : message);
        }
        platform::trace("codec",
                        QStringLiteral("zlib stream of %1 bytes %2").arg(compressed.size()).arg(why));
        return std::nullopt;
    }
    out.truncate(produced);
    return out;
}

}  // namespace link
