/*
 * Converts between JSON records and payload text, with the format number deciding which steps
 * apply. Writing goes from JSON through encryption and hex to compression and base64, and that
 * order matters when a format uses both; reading leaves the decoding to link::DataParser. A failed
 * step gives nullopt, not partial text.
 */
#include "kit/PayloadCodec.h"

#include "link/codec/BlowFish.h"
#include "link/codec/CipherKey.h"
#include "link/codec/CodecSettings.h"
#include "link/codec/CompressionUtil.h"
#include "link/codec/DataParser.h"
#include "link/codec/DataTypes.h"
#include "link/codec/PayloadJson.h"

namespace sandbox::kit {

std::optional<link::Json> PayloadCodec::readRequest(int format, const QString& text,
                                                    const QString& sessionKey) {
    // The format number comes from the client's message, so an unknown one is turned away before
    // any decoding.
    if (!link::DataTypes::isSerialized(format)) return std::nullopt;
    const link::CodecSettings settings = link::CodecSettings::backgammonGame([](int) { return QString(); });
    const auto plain = link::DataParser::payloadText(settings, format, text, sessionKey);
    if (!plain) return std::nullopt;
    auto value = link::PayloadJson::read(*plain);
    // Valid JSON of another kind, such as an array or a number, is refused too, so callers can
    // look up members at once.
    if (!value || !value->is_object()) return std::nullopt;
    return value;
}

std::optional<QString> PayloadCodec::write(int format, const link::Json& record, const QString& sessionKey) {
    if (!link::DataTypes::isSerialized(format)) return std::nullopt;
    QByteArray bytes = QByteArray::fromStdString(link::PayloadJson::write(record));
    if (link::DataTypes::isEncrypted(format)) {
        const auto key = link::CipherKey::fromSessionKey(sessionKey);
        if (!key) return std::nullopt;
        // Blowfish takes whole blocks of 8 bytes: 21 bytes of JSON leave a rest of 5 and get 3
        // zero bytes, while 24 get none.
        if (const qsizetype rest = bytes.size() % link::BlowFish::blockSize)
            bytes.append(link::BlowFish::blockSize - rest, '\0');
        if (!link::BlowFish::encryptBlocks(bytes, key->bytes())) return std::nullopt;
        bytes = bytes.toHex();
    }
    if (link::DataTypes::isCompressed(format)) {
        auto stream = link::CompressionUtil::compressByteArray(bytes);
        if (!stream) return std::nullopt;
        bytes = stream->toBase64();
    }
    return QString::fromLatin1(bytes);
}

}  // namespace sandbox::kit
