/*
 * Turns an operation code and its parameters into a payload text and the format number that names
 * the steps applied. The steps work on one byte buffer in a fixed order: JSON, encryption with
 * hex, compression with Base64, each switched by its own flag. DataParser undoes them in reverse,
 * so the order here and the numbers from formatFor must agree with it. A failed step gives nullopt
 * instead of a partial payload.
 */
#include "link/codec/OpereationRequest.h"

#include "link/codec/BlowFish.h"
#include "link/codec/CipherKey.h"
#include "link/codec/CompressionUtil.h"
#include "link/codec/DataTypes.h"
#include "link/codec/PayloadJson.h"
#include "platform/Trace.h"

namespace link {

Json OpereationRequest::operationRecord(int opCode, const Json& object) {
    Json record = Json::object();
    record["operationCode"] = opCode;
    // A null object becomes an empty one, so the parameters member is present either way.
    record["parameters"] = object.is_null() ? Json::object() : object;
    return record;
}

int OpereationRequest::formatFor(bool serialize, bool encryption, bool compress) {
    if (serialize) {
        if (encryption)
            return compress ? DataTypes::SERIALIZED_ENCRYPTED_COMPRESSED : DataTypes::SERIALIZED_ENCRYPTED;
        return compress ? DataTypes::SERIALIZED_COMPRESSED : DataTypes::SERIALIZED;
    }
    if (encryption) return compress ? DataTypes::ENCRYPTED_COMPRESSED : DataTypes::ENCRYPTED;
    return compress ? DataTypes::COMPRESSED : DataTypes::PLAIN;
}

std::optional<OperationPayload> OpereationRequest::getOperationRequest(const CodecSettings& settings,
                                                                       int opCode, const Json& object,
                                                                       std::optional<bool> encryption,
                                                                       const QString& key, bool serialize,
                                                                       bool compress) {
    const bool encrypt = encryption.value_or(settings.encryptionDefault);
    const int format = formatFor(serialize, encrypt, compress);
    // With all three flags off, object is ignored and the text stays empty.
    if (format == DataTypes::PLAIN) return OperationPayload{format, {}};

    // The payload as ISO-8859-1 bytes; the writer's output is plain ASCII.
    QByteArray bytes;
    // An unserialized payload carries only the string itself, without opCode; an object of another
    // kind leaves bytes empty.
    if (serialize) {
        bytes = QByteArray::fromStdString(PayloadJson::write(operationRecord(opCode, object)));
    } else if (object.is_string()) {
        bytes = QString::fromStdString(object.get<std::string>()).toLatin1();
    }

    if (encrypt) {
        const auto cipherKey = CipherKey::fromSessionKey(key);
        if (!cipherKey) {
            platform::trace(
                "codec",
                QStringLiteral("operation %1 not sent: the session key is not 32 hex digits").arg(opCode));
            return std::nullopt;
        }
        // 21 bytes get 3 zeros to reach 24. The original length is not recorded, so the zeros are
        // still there after decryption.
        if (const qsizetype rest = bytes.size() % BlowFish::blockSize)
            bytes.append(BlowFish::blockSize - rest, '\0');
        if (!BlowFish::encryptBlocks(bytes, cipherKey->bytes())) return std::nullopt;
        // Hex keeps the cipher bytes intact when the buffer becomes a text below; 24 bytes turn
        // into 48 digits.
        bytes = bytes.toHex();
    }
    if (compress) {
        auto stream = CompressionUtil::compressByteArray(bytes, settings.traceZlibErrors);
        if (!stream) return std::nullopt;
        bytes = stream->toBase64();
    }
    return OperationPayload{format, QString::fromLatin1(bytes)};
}

}  // namespace link
