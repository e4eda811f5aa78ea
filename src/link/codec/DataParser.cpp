/*
 * Undoes a payload's transport steps in reverse order, then reads the JSON and replaces its
 * numeric keys with names. Compressed formats go through Base64 and inflation first, encrypted
 * ones through hex and Blowfish after that, and the resulting text is made valid UTF-8. parse
 * takes that text from payloadText, gives it to the JSON reader and passes the value on to rename.
 * A step that fails yields nullopt, which ends the decoding.
 */
#include "link/codec/DataParser.h"

#include <QUtf8StringView>

#include <charconv>
#include <cmath>
#include <cstdlib>

#include "link/codec/BlowFish.h"
#include "link/codec/CipherKey.h"
#include "link/codec/CompressionUtil.h"
#include "link/codec/DataTypes.h"
#include "link/codec/PayloadJson.h"
#include "platform/Trace.h"
#include "platform/codec/Base64.h"
#include "platform/codec/Hex.h"

namespace link {
namespace {

void traceFailure(int format, const char* what) {
    platform::trace("codec",
                    QStringLiteral("format %1 payload not decoded: %2").arg(format).arg(QLatin1String(what)));
}

// Accepts the hex decoder's optional result unopened, so that the bad-hex case is handled here for
// both callers. The bytes are a parameter by value, decrypted in place and then returned.
std::optional<QByteArray> decrypt(int format, std::optional<QByteArray> cipherBytes, const QString& key) {
    if (!cipherBytes) {
        traceFailure(format, "the cipher text is not hex");
        return std::nullopt;
    }
    const auto cipherKey = CipherKey::fromSessionKey(key);
    if (!cipherKey) {
        traceFailure(format, "the session key is not 32 hex digits");
        return std::nullopt;
    }
    if (!BlowFish::decryptBlocks(*cipherBytes, cipherKey->bytes())) return std::nullopt;
    return cipherBytes;
}

std::optional<QByteArray> inflateBase64(int format, const QString& str) {
    const auto stream = platform::Base64::decode(QStringView(str));
    if (!stream) {
        traceFailure(format, "the text is not Base64");
        return std::nullopt;
    }
    return CompressionUtil::uncompressByteArray(*stream);  // traces its own failures
}

// A key read as a number the way the server's peers read it: surrounding blanks allowed,
// decimals truncated, anything else 0.
int keyNumber(const std::string& key) {
    const auto first = key.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return 0;
    const auto last = key.find_last_not_of(" \t\r\n");
    const char* begin = key.data() + first;
    const char* end = key.data() + last + 1;
    long long whole = 0;
    auto [ptr, ec] = std::from_chars(begin, end, whole);
    if (ec == std::errc() && ptr == end) {
        // Keeps the low 32 bits, so 4294967297 becomes 1. Only whole numbers that fit 64 bits and
        // fill the trimmed text come this way.
        return static_cast<int>(static_cast<quint32>(static_cast<quint64>(whole)));
    }
    // Handles what the integer read did not take completely: "3.7" gives 3 and "1e2" gives 100,
    // while "3x" leaves a rest and gives 0. The copy supplies the terminating zero that strtod
    // needs.
    const std::string trimmed(begin, end);
    char* stop = nullptr;
    const double value = std::strtod(trimmed.c_str(), &stop);
    // The range is checked before the cast, because converting a double that does not fit an int
    // is undefined.
    if (stop != trimmed.c_str() + trimmed.size() || !std::isfinite(value) ||
        std::fabs(value) >= 2147483648.0) {
        return 0;
    }
    return static_cast<int>(value);
}

void store(const CodecSettings& settings, Json& record, int number, Json&& value) {
    // Calling an empty std::function throws, so a missing lookup counts as having no name for the
    // number.
    const QString name = settings.paramNames ? settings.paramNames(number) : QString();
    // Members that end up under the same name overwrite each other and the later one wins: keys
    // "3" and "3.7" both read as number 3.
    if (!name.isEmpty()) {
        record[name.toStdString()] = std::move(value);
    } else if (settings.unnamedKeys == UnnamedKeys::KeptUnderNumber) {
        record[std::to_string(number)] = std::move(value);
    }
}

}  // namespace

std::optional<QByteArray> DataParser::payloadText(const CodecSettings&, int dataType, const QString& str,
                                                  const QString& key) {
    std::optional<QByteArray> text;
    switch (dataType) {
        case DataTypes::SERIALIZED:
            text = str.toUtf8();
            break;
        case DataTypes::SERIALIZED_ENCRYPTED:
        case DataTypes::ENCRYPTED:
            text = decrypt(dataType, platform::Hex::decode(QStringView(str)), key);
            break;
        case DataTypes::SERIALIZED_ENCRYPTED_COMPRESSED:
        case DataTypes::ENCRYPTED_COMPRESSED:
            // The inflated bytes are themselves hex text, so they are decoded once more before
            // decryption. If inflation fails, text stays nullopt and is returned that way.
            if (auto hex = inflateBase64(dataType, str))
                text = decrypt(dataType, platform::Hex::decode(QByteArrayView(*hex)), key);
            break;
        case DataTypes::SERIALIZED_COMPRESSED:
        case DataTypes::COMPRESSED:
            text = inflateBase64(dataType, str);
            break;
        default:
            traceFailure(dataType, "no such format");
            return std::nullopt;
    }
    // Bytes are read as UTF-8: damaged sequences become U+FFFD rather than failing the reader.
    if (text && !QUtf8StringView(*text).isValidUtf8()) *text = QString::fromUtf8(*text).toUtf8();
    return text;
}

std::optional<Json> DataParser::parse(const CodecSettings& settings, int dataType, const QString& str,
                                      const QString& key) {
    // Returns before any decoding, so even a broken payload in one of these formats gives an empty
    // record rather than nullopt.
    if (!DataTypes::isSerialized(dataType)) return Json::object();
    auto text = payloadText(settings, dataType, str, key);
    if (!text) return std::nullopt;
    // Removes raw line feed bytes only; an escaped one inside a JSON string is a backslash and an
    // n, and stays.
    if (dataType == DataTypes::SERIALIZED_COMPRESSED && settings.removeLineFeeds)
        text->removeIf([](char c) { return c == '\n'; });
    auto value = PayloadJson::read(*text);  // traces its own failure
    if (!value) return std::nullopt;
    return rename(settings, std::move(*value));
}

Json DataParser::rename(const CodecSettings& settings, Json value) {
    Json record = Json::object();
    if (value.is_object()) {
        // Members can be moved out because value is this function's own copy.
        for (auto& [key, member] : value.items()) store(settings, record, keyNumber(key), std::move(member));
    } else if (value.is_array()) {
        // An element's index plays the part of its key: ["a","b"] is stored under the names of 0
        // and 1.
        for (std::size_t i = 0; i < value.size(); ++i)
            store(settings, record, static_cast<int>(i), std::move(value[i]));
    }
    return record;
}

}  // namespace link
