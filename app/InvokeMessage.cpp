/*
 * Turns a list of arguments into one length-prefixed byte message and back, with the same bounds
 * applied in both directions. decode() keeps no state between calls: it is given the whole buffer
 * each time and judges it from the first byte.
 */
#include "InvokeMessage.h"

#include <QStringDecoder>

namespace {

constexpr qsizetype lengthBytes = 4;

void appendLength(QByteArray& out, quint32 length) {
    for (int shift = 24; shift >= 0; shift -= 8) out.append(static_cast<char>((length >> shift) & 0xff));
}

quint32 lengthAt(QByteArrayView bytes, qsizetype at) {
    quint32 length = 0;
    // The cast to quint8 matters where char is signed: 0xff would otherwise widen to all ones and
    // swamp the higher bytes. The caller makes sure that four bytes remain at this position.
    for (qsizetype i = 0; i < lengthBytes; ++i) length = (length << 8) | static_cast<quint8>(bytes[at + i]);
    return length;
}

// nullopt unless the bytes are UTF-8 through and through; a leading byte-order mark is kept.
std::optional<QString> utf8Text(QByteArrayView bytes) {
    QStringDecoder decoder(QStringDecoder::Utf8,
                           QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    QString text = decoder.decode(bytes);
    if (decoder.hasError()) return std::nullopt;
    return text;
}

}  // namespace

std::optional<QByteArray> InvokeMessage::encode(const QStringList& arguments) {
    if (arguments.size() > maxArguments) return std::nullopt;
    QByteArray body;
    for (const QString& argument : arguments) {
        const QByteArray utf8 = argument.toUtf8();
        // The four prefix bytes count towards the bound, so a lone argument can have at most 65536
        // - 4 = 65532 bytes of UTF-8.
        if (body.size() + lengthBytes + utf8.size() > maxBodyBytes) return std::nullopt;
        appendLength(body, static_cast<quint32>(utf8.size()));
        body.append(utf8);
    }
    QByteArray message;
    appendLength(message, static_cast<quint32>(body.size()));
    return message + body;
}

InvokeMessage::Decoded InvokeMessage::decode(const QByteArray& received) {
    Decoded result;
    if (received.size() < lengthBytes) return result;
    const quint32 bodyLength = lengthAt(received, 0);
    if (bodyLength > static_cast<quint32>(maxBodyBytes) || received.size() > lengthBytes + bodyLength) {
        result.status = Status::Malformed;
        return result;
    }
    if (received.size() < lengthBytes + bodyLength) return result;

    // From here the whole body is present, so more bytes cannot help: each early return below
    // reports Malformed. An empty body skips the loop and is Complete with no arguments.
    result.status = Status::Malformed;
    const QByteArrayView body = QByteArrayView(received).sliced(lengthBytes);
    QStringList arguments;
    qsizetype at = 0;
    while (at < body.size()) {
        if (body.size() - at < lengthBytes || arguments.size() >= maxArguments) return result;
        const quint32 length = lengthAt(body, at);
        at += lengthBytes;
        if (length > static_cast<quint32>(body.size() - at)) return result;
        const std::optional<QString> text = utf8Text(body.sliced(at, length));
        if (!text) return result;
        arguments << *text;
        at += length;
    }
    result.status = Status::Complete;
    result.arguments = std::move(arguments);
    return result;
}
