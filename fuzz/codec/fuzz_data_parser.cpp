// Feeds payloads of every format to the payload decoder. The first byte chooses the format
// (low nibble, 0 to 8), whether the rest is taken as the payload itself or as the plain text
// that is first wrapped in the format's steps as a server would (bit 4), and the module
// settings (bit 5: the card game's).
#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>

#include "link/codec/BlowFish.h"
#include "link/codec/CompressionUtil.h"
#include "link/codec/DataParser.h"
#include "link/codec/DataTypes.h"
#include "support/FuzzTrace.h"

namespace {

const QString kKey = QStringLiteral("0123456789abcdeffedcba9876543210");

QString names(int number) {
    return number % 3 == 0 ? QStringLiteral("n%1").arg(number) : QString();
}

QString wrap(int format, QByteArray bytes) {
    if (link::DataTypes::isEncrypted(format)) {
        if (bytes.size() % 8) bytes.append(8 - bytes.size() % 8, '\0');
        link::BlowFish::encryptBlocks(bytes, QByteArray::fromHex(kKey.toLatin1()));
        bytes = bytes.toHex();
    }
    if (link::DataTypes::isCompressed(format))
        bytes = link::CompressionUtil::compressByteArray(bytes)->toBase64();
    return QString::fromUtf8(bytes);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz_support::silenceTrace();
    static const link::CodecSettings standard = link::CodecSettings::backgammonGame(names);
    static const link::CodecSettings bura = link::CodecSettings::bura(names);
    if (size < 1) return 0;

    const int format = (data[0] & 0x0f) % 9;
    const QByteArray body(reinterpret_cast<const char*>(data + 1), static_cast<qsizetype>(size - 1));
    const QString payload = (data[0] & 0x10) ? wrap(format, body) : QString::fromUtf8(body);
    const link::CodecSettings& settings = (data[0] & 0x20) ? bura : standard;

    if (const auto record = link::DataParser::parse(settings, format, payload, kKey)) {
        if (!record->is_object()) __builtin_trap();
        (void)record->dump();
    }
    (void)link::DataParser::payloadText(settings, format, payload, kKey);
    return 0;
}
