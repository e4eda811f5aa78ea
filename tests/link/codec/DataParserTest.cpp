/*
 * Checks the way from a received payload text to a record with named keys. The format number
 * decides which layers are undone, in the order Base64, inflate, hex, Blowfish; formats 1 to 4
 * then hold JSON, whose top-level keys are renamed through the names callback. Payloads come
 * either from the real encoder or from serverPayload, which builds the server's form by hand. A
 * failure gives no value and one trace line without key or content.
 */
#include <gtest/gtest.h>

#include "link/codec/BlowFish.h"
#include "link/codec/CompressionUtil.h"
#include "link/codec/DataParser.h"
#include "link/codec/DataTypes.h"
#include "link/codec/OpereationRequest.h"
#include "platform/Trace.h"

using link::CodecSettings;
using link::DataParser;
using link::DataTypes;
using link::Json;

namespace {

const QString kKey = QStringLiteral("0123456789abcdeffedcba9876543210");

// Maps the numeric keys of a reply to names; an empty result means the number has no name, and the
// settings decide what happens to such a key.
QString names(int number) {
    switch (number) {
        case 2:
            return QStringLiteral("responce");
        case 3:
            return QStringLiteral("event");
        case 9:
            return QStringLiteral("tables");
        default:
            return {};
    }
}

// The two settings differ in what these tests compare: the standard one drops unnamed keys and
// removes line feeds in format 4, the other keeps both.
const CodecSettings kStandard = CodecSettings::backgammonGame(names);
const CodecSettings kBura = CodecSettings::bura(names);

// A payload as the server writes it: UTF-8 bytes, zero-filled and encrypted, hex, zlib, Base64.
QString serverPayload(int format, const QByteArray& text, const QString& key = kKey) {
    QByteArray bytes = text;
    if (DataTypes::isEncrypted(format)) {
        // Encryption takes whole blocks: 7 bytes get one zero, 8 bytes get none.
        if (bytes.size() % 8) bytes.append(8 - bytes.size() % 8, '\0');
        EXPECT_TRUE(link::BlowFish::encryptBlocks(bytes, QByteArray::fromHex(key.toLatin1())));
        // Cipher bytes travel as hex even when compression follows, so the compressor sees the hex
        // digits.
        bytes = bytes.toHex();
    }
    if (DataTypes::isCompressed(format)) bytes = link::CompressionUtil::compressByteArray(bytes)->toBase64();
    return QString::fromUtf8(bytes);
}

}  // namespace

TEST(DataParser, EveryFormatRoundTripsThroughTheEncoder) {
    Json params = Json::object();
    params["44"] = "\xe1\x83\x90 table";
    params["7"] = Json::array({1, 2});
    // The text the encoder is expected to wrap. The comparison below is made on parsed values, so
    // spelling differences in the JSON would not matter.
    const std::string record = link::OpereationRequest::operationRecord(31, params).dump();
    for (int format = 1; format <= 7; ++format) {
        SCOPED_TRACE(format);
        const bool serialize = DataTypes::isSerialized(format);
        // Formats 5 to 7 carry a bare text instead of an operation record.
        const Json object = serialize ? params : Json("plain text");
        const auto payload = link::OpereationRequest::getOperationRequest(
            kStandard, 31, object, DataTypes::isEncrypted(format), kKey, serialize,
            DataTypes::isCompressed(format));
        ASSERT_TRUE(payload);
        // The three switches are derived from the format, so the encoder must arrive at the same
        // number again.
        ASSERT_EQ(payload->format, format);
        const auto text = DataParser::payloadText(kStandard, format, payload->text, kKey);
        ASSERT_TRUE(text);
        // Building from a plain pointer stops at the first zero byte, which cuts the fill of the
        // encrypted formats and leaves the others unchanged.
        const QByteArray unfilled = QByteArray(text->constData());  // up to the zero fill
        if (serialize) {
            EXPECT_EQ(Json::parse(unfilled.toStdString()), Json::parse(record));
        } else {
            EXPECT_EQ(unfilled, "plain text");
        }
    }
    // With all three switches off there is no payload: format 0 and an empty text, yet still a
    // result and not a failure.
    const auto plain =
        link::OpereationRequest::getOperationRequest(kStandard, 31, params, false, {}, false, false);
    EXPECT_EQ(plain->format, 0);
    EXPECT_TRUE(plain->text.isEmpty());
}

TEST(DataParser, RepliesInEveryJsonFormatGiveTheRenamedRecord) {
    const QByteArray reply = R"({"2":{"Code":5,"Name":"\u10d0"},"3":[1,"x"]})";
    const Json expected = Json::parse(R"({"responce":{"Code":5,"Name":"\u10d0"},"event":[1,"x"]})");
    for (int format = 1; format <= 4; ++format) {
        EXPECT_EQ(DataParser::parse(kStandard, format, serverPayload(format, reply), kKey), expected)
            << format;
    }
}

TEST(DataParser, DecryptedZeroFillIsIgnoredByTheReader) {
    const QByteArray reply = R"({"3":1})";  // 7 bytes: one zero byte of fill
    const auto text = DataParser::payloadText(kStandard, 3, serverPayload(3, reply), kKey);
    ASSERT_TRUE(text);
    // payloadText returns the fill along with the text; the JSON reader stops after the value, so
    // parse gives the same record as the unencrypted format 4.
    EXPECT_EQ(*text, QByteArray(R"({"3":1})"
                                "\0",
                                8));
    EXPECT_EQ(DataParser::parse(kStandard, 3, serverPayload(3, reply), kKey),
              DataParser::parse(kStandard, 4, serverPayload(4, reply), kKey));
}

TEST(DataParser, FormatFourDropsLineFeedsExceptInTheCardGame) {
    // One line feed sits inside a string and one between members. Removing them before reading
    // turns "a\nb" into "ab"; where they are kept, the reader accepts the raw one inside the
    // string.
    const QString payload = serverPayload(4, "{\"3\":\"a\nb\",\n\"9\":2}");
    EXPECT_EQ(DataParser::parse(kStandard, 4, payload, {}), Json::parse(R"({"event":"ab","tables":2})"));
    EXPECT_EQ(DataParser::parse(kBura, 4, payload, {}), Json::parse(R"({"event":"a\nb","tables":2})"));
}

// Keys are read as numbers first: " 9 " is 9, "2.7" is cut to 2, and "abc" becomes 0, which has no
// name. An array counts as a record keyed by index, and other values give an empty record. "3" and
// "03" are both 3, so the member that comes later overwrites the earlier one.
TEST(DataParser, KeysAreRenamedOnlyAtTheTopLevel) {
    const struct {
        const char* name;
        const char* value;
        const char* standard;
        const char* bura;
    } cases[] = {
        {"named and unnamed", R"({"2":1,"99":2})", R"({"responce":1})", R"({"responce":1,"99":2})"},
        {"nested keys stay", R"({"3":{"2":{"9":0}}})", R"({"event":{"2":{"9":0}}})",
         R"({"event":{"2":{"9":0}}})"},
        {"key read as number", R"({" 9 ":1,"2.7":2,"abc":3})", R"({"tables":1,"responce":2})",
         R"({"tables":1,"responce":2,"0":3})"},
        {"later name wins", R"({"3":1,"03":2})", R"({"event":2})", R"({"event":2})"},
        {"array by index", R"([10,11,12,13])", R"({"responce":12,"event":13})",
         R"({"0":10,"1":11,"responce":12,"event":13})"},
        {"text", R"("just text")", "{}", "{}"},
        {"number", "17", "{}", "{}"},
        {"null", "null", "{}", "{}"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DataParser::rename(kStandard, Json::parse(c.value)), Json::parse(c.standard));
        EXPECT_EQ(DataParser::rename(kBura, Json::parse(c.value)), Json::parse(c.bura));
    }
}

TEST(DataParser, FormatsWithoutJsonGiveAnEmptyRecord) {
    // These formats give an empty record without a trace, so a caller cannot take them for damaged
    // payloads.
    for (int format : {0, 5, 6, 7, 8, -1}) {
        platform::TraceCapture capture;
        EXPECT_EQ(DataParser::parse(kStandard, format, serverPayload(5, "{\"2\":1}"), kKey), Json::object())
            << format;
        EXPECT_TRUE(capture.lines().isEmpty());
    }
}

TEST(DataParser, DamagedPayloadsAreOneTracedFailure) {
    // A well-formed key that does not match: decryption itself succeeds, and the failure shows
    // when the result is read as JSON.
    const QString wrongKey = QStringLiteral("ffffffffffffffffffffffffffffffff");
    const struct {
        const char* name;
        int format;
        QString payload;
        QString key;
    } cases[] = {
        {"format 1 not JSON", 1, QStringLiteral("not json"), {}},
        {"missing payload", 3, QString(), kKey},
        {"odd-length hex", 2, QStringLiteral("abc"), kKey},
        {"non-hex character", 2, QStringLiteral("0g"), kKey},
        {"hex of the inflated text", 3, serverPayload(4, "0123456789abcdez"), kKey},
        {"not Base64", 4, QStringLiteral("eJw*"), {}},
        {"Base64 of no zlib stream", 4, QStringLiteral("aGVsbG8="), {}},
        {"wrong key", 3, serverPayload(3, R"({"2":"secret reply"})"), wrongKey},
        {"invalid session key", 3, serverPayload(3, R"({"2":1})"), QStringLiteral("1234")},
        {"format 7 truncated", 7, serverPayload(7, "text").left(8), {}},
    };
    // The inflated text case passes 16 characters through compression alone and reads them as
    // format 3, so inflating works and the final z fails as hex.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        platform::TraceCapture capture;
        // parse answers format 7 with an empty record, so its damage can be seen through
        // payloadText alone.
        if (c.format <= 4) {
            EXPECT_FALSE(DataParser::parse(kStandard, c.format, c.payload, c.key));
        } else {
            EXPECT_FALSE(DataParser::payloadText(kStandard, c.format, c.payload, c.key));
        }
        ASSERT_EQ(capture.lines().size(), 1);
        // The trace must repeat neither the payload nor the key.
        EXPECT_FALSE(capture.lines().front().contains("secret"));
        EXPECT_FALSE(capture.lines().front().contains(wrongKey));
    }
}
