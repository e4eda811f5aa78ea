/*
 * Checks the encoder's bytes against known ones and, where the bytes are not fixed, by decoding
 * them again. The case table is shared with the decoder tests, so both directions are held to the
 * same values. The remaining tests cover the limits of the format's integers and length headers,
 * and objects of one class in a single array.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "AmfCases.h"
#include "platform/amf3/Amf3Decoder.h"
#include "platform/amf3/Amf3Encoder.h"

using platform::Amf3Decoder;
using platform::Amf3Encoder;
using platform::AmfValue;
using platform::ByteBuffer;

namespace {

// The expected form of a double: marker 05 and eight bytes, written without the encoder.
QByteArray doubleBytes(double value) {
    ByteBuffer b;
    b.writeU8(0x05);
    b.writeDouble(value);
    return b.bytes();
}

}  // namespace

TEST(Amf3Encoder, WritesTheCanonicalBytes) {
    for (const auto& c : amf3_cases::cases()) {
        // Such cases are valid input that the encoder writes in another form; the round trip below
        // still covers them.
        if (!c.canonical) continue;
        EXPECT_EQ(Amf3Encoder::encode(c.value).toHex(' '), QByteArray::fromHex(c.hex).toHex(' ')) << c.name;
    }
}

TEST(Amf3Encoder, EveryValueRoundTrips) {
    for (const auto& c : amf3_cases::cases()) {
        ByteBuffer in(Amf3Encoder::encode(c.value));
        const auto back = Amf3Decoder::decode(in);
        ASSERT_TRUE(back) << c.name;
        EXPECT_TRUE(*back == c.value) << c.name;
    }
}

// An AMF3 integer has 29 bits with sign, from -268435456 to 268435455. The table takes both
// limits, the first value beyond each, and the extremes of qint32; a value past the limit written
// as an integer would lose its upper bits.
TEST(Amf3Encoder, IntegersOutsideTwentyNineBitsBecomeDoubles) {
    struct Case {
        qint32 value;
        QByteArray bytes;
    };
    const Case cases[] = {
        {268435455, QByteArray::fromHex("04bfffffff")},
        {268435456, doubleBytes(268435456.0)},
        {-268435456, QByteArray::fromHex("04c0808000")},
        {-268435457, doubleBytes(-268435457.0)},
        {std::numeric_limits<qint32>::max(), doubleBytes(2147483647.0)},
        {std::numeric_limits<qint32>::min(), doubleBytes(-2147483648.0)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Amf3Encoder::encode(AmfValue(c.value)).toHex(), c.bytes.toHex()) << c.value;
}

TEST(Amf3Encoder, LongTextGetsAThreeByteLengthHeader) {
    const QString text(8192, QLatin1Char('x'));
    const QByteArray bytes = Amf3Encoder::encode(AmfValue(text));
    // One marker byte, three header bytes and the text. Two header bytes reach only 16383, which
    // is a length of 8191, so 8192 is the first length that needs a third.
    ASSERT_EQ(bytes.size(), 1 + 3 + 8192);
    EXPECT_EQ(bytes.left(4).toHex(), QByteArray("06818001"));  // 8192 * 2 + 1
}

TEST(Amf3Encoder, ObjectsOfOneClassShareNoTraitsButRoundTrip) {
    const AmfValue twoPoints =
        amf3_cases::dense({amf3_cases::sealedPoint(1, 2), amf3_cases::sealedPoint(3, 4)});
    ByteBuffer in(Amf3Encoder::encode(twoPoints));
    // A failed decode gives an empty optional, which equals no value, so this line also catches
    // errors. Only the decoded result is compared here, not the bytes.
    EXPECT_TRUE(Amf3Decoder::decode(in) == twoPoints);
}
