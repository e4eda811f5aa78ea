/*
 * Checks how an operation code and its parameters become a payload text and a format number. The
 * record is written as JSON, then optionally zero-filled, encrypted and turned into hex, then
 * optionally compressed into Base64; the three switches select the steps and so the format.
 * Several tests undo the steps with the codec classes and compare the content. An encrypted format
 * without a valid session key gives no payload.
 */
#include <gtest/gtest.h>

#include "link/codec/BlowFish.h"
#include "link/codec/CompressionUtil.h"
#include "link/codec/DataTypes.h"
#include "link/codec/OpereationRequest.h"
#include "platform/Trace.h"

using link::CodecSettings;
using link::Json;
using link::OpereationRequest;

namespace {

const QString kKey = QStringLiteral("0123456789abcdeffedcba9876543210");
// No names are needed, since they serve the reading of replies.
const CodecSettings kStandard = CodecSettings::backgammonGame({});
const CodecSettings kBura = CodecSettings::bura({});

}  // namespace

// The table covers all eight combinations. Serialized payloads take formats 1 to 4, plain ones 5
// to 7, and no step at all is 0.
TEST(OpereationRequest, SwitchesChooseTheFormat) {
    const struct {
        bool serialize, encryption, compress;
        int format;
    } rows[] = {
        {true, true, true, 3},  {true, true, false, 2},  {true, false, true, 4},  {true, false, false, 1},
        {false, true, true, 6}, {false, true, false, 5}, {false, false, true, 7}, {false, false, false, 0},
    };
    for (const auto& r : rows) {
        const auto payload = OpereationRequest::getOperationRequest(
            kStandard, 7, Json::object(), r.encryption, kKey, r.serialize, r.compress);
        ASSERT_TRUE(payload);
        EXPECT_EQ(payload->format, r.format);
    }
}

TEST(OpereationRequest, DefaultsAreFormatFourAndInTheCardGameFormatThree) {
    // Serializing and compressing are on unless switched off.
    EXPECT_EQ(OpereationRequest::getOperationRequest(kStandard, 1, Json::object())->format, 4);
    EXPECT_EQ(OpereationRequest::getOperationRequest(kStandard, 1, Json::object(), true, kKey)->format, 3);
    // Without an explicit encryption switch the settings decide, and these turn encryption on, so
    // a key has to be passed.
    EXPECT_EQ(OpereationRequest::getOperationRequest(kBura, 1, Json::object(), std::nullopt, kKey)->format,
              3);
}

TEST(OpereationRequest, FormatOneIsTheOperationRecord) {
    Json params = Json::object();
    // Added out of numeric order on purpose: the written record must keep "44" before "12".
    params["44"] = "x";
    params["12"] = 3;
    const auto payload = OpereationRequest::getOperationRequest(kStandard, 5, params, false, {}, true, false);
    EXPECT_EQ(payload->text, QStringLiteral(R"({"operationCode":5,"parameters":{"44":"x","12":3}})"));
    // Null parameters are written as an empty object, not as null.
    const auto empty = OpereationRequest::getOperationRequest(kStandard, 9, Json(), false, {}, true, false);
    EXPECT_EQ(empty->text, QStringLiteral(R"({"operationCode":9,"parameters":{}})"));
}

TEST(OpereationRequest, FormatTwoIsExactlyTheZeroFilledBlowfishHex) {
    // Cipher text computed independently (52-byte record, four zero bytes of fill).
    Json params = Json::object();
    params["64"] = "x";
    params["65"] = "";
    // The key has dashes here, which must not change the cipher text. 52 bytes plus 4 of fill are
    // 56, so the text has 112 hex digits.
    const auto payload = OpereationRequest::getOperationRequest(
        kStandard, 21, params, true, QStringLiteral("01234567-89ab-cdef-fedc-ba9876543210"), true, false);
    ASSERT_TRUE(payload);
    EXPECT_EQ(payload->format, 2);
    EXPECT_EQ(payload->text, QStringLiteral("0d3b7ebed49a2a5a3b42fef5e9bdd3950308c15e7f3ac3384f0043b52eb2cf87"
                                            "8d090a09e90b1fc3fa686ee729bd1d7ababdc84a7651fdc7"));
}

TEST(OpereationRequest, EncryptedTextIsZeroFilledToWholeBlocks) {
    // 16 bytes are two full blocks and get no extra one, so 32 digits; 17 bytes grow to 24, so 48
    // digits; an empty text stays empty.
    for (const auto& [text, hexDigits] :
         {std::pair{"0123456789abcdef", 32}, std::pair{"0123456789abcdefg", 48}, std::pair{"", 0}}) {
        const auto payload =
            OpereationRequest::getOperationRequest(kStandard, 1, Json(text), true, kKey, false, false);
        ASSERT_TRUE(payload);
        EXPECT_EQ(payload->format, 5);
        EXPECT_EQ(payload->text.size(), hexDigits) << text;
    }
}

TEST(OpereationRequest, AnInvalidSessionKeyRefusesEveryEncryptedStep) {
    // A missing key, a short one, and one of the right length with a letter that is no hex digit.
    for (const QString& key :
         {QString(), QStringLiteral("abc"), QStringLiteral("0123456789abcdeffedcba987654321z")}) {
        for (const auto& [serialize, compress] :
             {std::pair{true, true}, {true, false}, {false, true}, {false, false}}) {
            platform::TraceCapture capture;
            EXPECT_FALSE(OpereationRequest::getOperationRequest(kStandard, 8, Json::object(), true, key,
                                                                serialize, compress));
            ASSERT_EQ(capture.lines().size(), 1);
            // An empty text is contained in any line, so the check for a leaked key makes sense
            // just for the other two.
            if (!key.isEmpty()) {
                EXPECT_FALSE(capture.lines().front().contains(key));
            }
        }
    }
    // Unencrypted formats need no key.
    EXPECT_TRUE(
        OpereationRequest::getOperationRequest(kStandard, 8, Json::object(), false, QStringLiteral("abc")));
}

// Compression takes ISO 8859-1 bytes, which have no Georgian or Cyrillic letters. They survive
// because the JSON writer turns them into ASCII escapes first.
TEST(OpereationRequest, NonAsciiTextsSurviveTheIso88591Step) {
    Json params = Json::object();
    params["3"] =
        "\xe1\x83\x9c\xe1\x83\x98\xe1\x83\x9c\xe1\x83\x9d \xd0\x98\xd0\xb2\xd0\xb0\xd0\xbd";  // ნინო Иван
    const auto payload = OpereationRequest::getOperationRequest(kStandard, 1, params);  // format 4
    const auto inflated =
        link::CompressionUtil::uncompressByteArray(QByteArray::fromBase64(payload->text.toLatin1()));
    ASSERT_TRUE(inflated);
    EXPECT_EQ(Json::parse(inflated->toStdString())["parameters"], params);
}

TEST(OpereationRequest, LargeRecordsAreCompressedWhole) {
    std::string big;
    // Gives more than 150,000 digits with little repetition, so the compressed data stays large
    // and a cut at some buffer size would show.
    for (int i = 0; i < 40'000; ++i) big += std::to_string(i * 7919 % 100'003);
    Json params = Json::object();
    params["1"] = big;
    const auto payload =
        OpereationRequest::getOperationRequest(kStandard, 2, params, true, kKey);  // format 3
    // Undoes format 3 from the outside in: Base64, inflate, hex, then Blowfish.
    QByteArray hex =
        *link::CompressionUtil::uncompressByteArray(QByteArray::fromBase64(payload->text.toLatin1()));
    QByteArray plain = QByteArray::fromHex(hex);
    ASSERT_TRUE(link::BlowFish::decryptBlocks(plain, QByteArray::fromHex(kKey.toLatin1())));
    // The plain pointer ends the text at the first zero byte, which leaves the fill out of the
    // strict parser.
    EXPECT_EQ(Json::parse(plain.constData())["parameters"]["1"], big);
}
