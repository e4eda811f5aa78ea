/*
 * Pins the exact bytes of outgoing messages: the fixed-size init message, operations with their
 * counted key and value pairs, and the short ping request. Init and operation messages open with
 * fb and a four-byte big-endian length that includes the header itself; a ping carries no length.
 */
#include <gtest/gtest.h>

#include "link/realtime/MessageWriter.h"

using link::MessageWriter;
using platform::AmfValue;

namespace {

QByteArray hex(const char* text) {
    return QByteArray::fromHex(text);
}

}  // namespace

TEST(MessageWriter, InitMessageNamesTheApplicationInFortyEightBytes) {
    // The name starts at byte 16 in a 32-byte field: four letters and 28 zeros here, which makes
    // 48 bytes.
    const QByteArray expected = hex("fb00000030 0101f4 00 01060106000007 564f5645") + QByteArray(28, '\0');
    const QByteArray message = MessageWriter::initMessage(QStringLiteral("VOVE"));
    EXPECT_EQ(message.size(), 48);
    EXPECT_EQ(message.toHex(' '), expected.toHex(' '));
}

TEST(MessageWriter, InitMessageSendsTheLowByteOfTheFirstThirtyTwoCharacters) {
    const QString longId = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789");  // 36 characters
    const QByteArray message = MessageWriter::initMessage(longId);
    ASSERT_EQ(message.size(), 48);
    // The last four characters, 6789, do not fit the field and are cut.
    EXPECT_EQ(message.mid(16), longId.left(32).toLatin1());
    // U+10D0 has the low byte D0.
    EXPECT_EQ(static_cast<quint8>(MessageWriter::initMessage(QStringLiteral("\u10d0")).at(16)), 0xD0);
}

TEST(MessageWriter, OperationWithOnePairIsTheNineteenBytesOfTheExample) {
    const auto message = MessageWriter::operationMessage(1, {AmfValue(4), AmfValue("abc")});
    ASSERT_TRUE(message);
    // 0x13 is 19 bytes in all. After code 01 and count 0001 come integer 4 as 0404 and abc as
    // 0607616263, where 07 is length 3 shifted left with the low bit set.
    EXPECT_EQ(message->toHex(' '), hex("fb00000013 0101f4 02 01 0001 0404 0607616263").toHex(' '));
}

TEST(MessageWriter, PairCountIsHalfTheListRoundedDown) {
    struct Case {
        std::vector<AmfValue> list;
        const char* body;
    };
    // A value without a partner is still written but not counted: three items give count 1.
    const Case cases[] = {
        {{}, "07 0000"},
        {{AmfValue(1)}, "07 0000 0401"},
        {{AmfValue(1), AmfValue(2), AmfValue(3)}, "07 0001 0401 0402 0403"},
    };
    for (const Case& c : cases) {
        const auto message = MessageWriter::operationMessage(7, c.list);
        ASSERT_TRUE(message);
        EXPECT_EQ(message->mid(9).toHex(), hex(c.body).toHex());
    }
}

TEST(MessageWriter, OperationCodeKeepsItsLowByte) {
    const auto message = MessageWriter::operationMessage(0x1FF, {});
    ASSERT_TRUE(message);
    EXPECT_EQ(static_cast<quint8>(message->at(9)), 0xFF);
}

TEST(MessageWriter, SizeLimitIsExactlySixtyFiveThousandFiveHundredThirtyFiveBytes) {
    // 9 header + 1 code + 2 count + 2 key + 1 marker + 3 length = 18 bytes around the text.
    qint64 length = 0;
    const auto largest =
        MessageWriter::operationMessage(2, {AmfValue(3), AmfValue(QString(65517, 'x'))}, &length);
    ASSERT_TRUE(largest);
    EXPECT_EQ(largest->size(), 65535);
    EXPECT_EQ(length, 65535);
    EXPECT_EQ(largest->left(5).toHex(), QByteArray("fb0000ffff"));

    // One more character yields no message, yet length still reports the refused size.
    const auto tooLarge =
        MessageWriter::operationMessage(2, {AmfValue(3), AmfValue(QString(65518, 'x'))}, &length);
    EXPECT_FALSE(tooLarge);
    EXPECT_EQ(length, 65536);
}

TEST(MessageWriter, PingRequestCarriesTheClientClock) {
    EXPECT_EQ(MessageWriter::pingRequest(0x01020304).toHex(), QByteArray("f001020304"));
    // Negative clocks go out as 32-bit two's complement, high byte first.
    EXPECT_EQ(MessageWriter::pingRequest(-2).toHex(), QByteArray("f0fffffffe"));
}
