/*
 * Checks that ByteBuffer writes big-endian bytes, reads them back, and stays unchanged when a read
 * or write cannot be done. Writes go to the end while reads advance a separate position, so one
 * buffer can be filled and then read without rewinding. The failure tests check position or size
 * after each refused call, because callers can then try another read from the same place.
 */
#include <gtest/gtest.h>

#include "platform/binary/ByteBuffer.h"

using platform::ByteBuffer;

namespace {

// fromHex skips the spaces that the tests use to group fields.
QByteArray hex(const char* text) {
    return QByteArray::fromHex(text);
}

}  // namespace

TEST(ByteBuffer, WritesBigEndian) {
    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas in the table capture nothing.
        void (*write)(ByteBuffer&);
        const char* bytes;
    };
    const Case cases[] = {
        {"u8", [](ByteBuffer& b) { b.writeU8(0xAB); }, "ab"},
        {"i16 negative", [](ByteBuffer& b) { b.writeI16(-2); }, "fffe"},
        {"u16", [](ByteBuffer& b) { b.writeU16(0x1234); }, "1234"},
        {"i32 negative", [](ByteBuffer& b) { b.writeI32(-2); }, "fffffffe"},
        {"u32", [](ByteBuffer& b) { b.writeU32(0x01020304); }, "01020304"},
        {"double", [](ByteBuffer& b) { b.writeDouble(1.5); }, "3ff8000000000000"},
        {"utf bytes", [](ByteBuffer& b) { b.writeUtfBytes(QStringLiteral("a\u00e4")); }, "61c3a4"},
        {"utf with length", [](ByteBuffer& b) { b.writeUtf(QStringLiteral("ab")); }, "00026162"},
    };
    for (const Case& c : cases) {
        ByteBuffer buffer;
        c.write(buffer);
        // Both sides are turned into hex text so that a failure prints readable digits.
        EXPECT_EQ(buffer.bytes().toHex(), hex(c.bytes).toHex()) << c.name;
    }
}

// The reads must follow the order and widths of the writes, since the bytes carry no type marks.
// 65000 and 4000000000 are too large for the signed types of the same width, so a sign mix-up
// would show.
TEST(ByteBuffer, ReadsWhatItWrote) {
    ByteBuffer buffer;
    buffer.writeU8(7);
    buffer.writeI16(-300);
    buffer.writeU16(65000);
    buffer.writeI32(-70000);
    buffer.writeU32(4000000000u);
    buffer.writeDouble(-0.25);
    buffer.writeUtf(QStringLiteral("\u10d0b"));
    EXPECT_EQ(buffer.readU8(), 7);
    EXPECT_EQ(buffer.readI16(), -300);
    EXPECT_EQ(buffer.readU16(), 65000);
    EXPECT_EQ(buffer.readI32(), -70000);
    EXPECT_EQ(buffer.readU32(), 4000000000u);
    EXPECT_EQ(buffer.readDouble(), -0.25);
    EXPECT_EQ(buffer.readUtf(), QStringLiteral("\u10d0b"));
    EXPECT_EQ(buffer.bytesAvailable(), 0);
}

// After the first byte two remain, and each refused read asks for three or more, or for a negative
// count. The final 16-bit read takes exactly those two, which proves that no failed attempt used
// up any.
TEST(ByteBuffer, ShortReadFailsAndKeepsPosition) {
    ByteBuffer buffer(hex("0102 03"));
    ASSERT_EQ(buffer.readU8(), 1);
    EXPECT_FALSE(buffer.readI32());
    EXPECT_FALSE(buffer.readU32());
    EXPECT_FALSE(buffer.readDouble());
    EXPECT_FALSE(buffer.readBytes(3));
    EXPECT_FALSE(buffer.readBytes(-1));
    EXPECT_FALSE(buffer.readUtfBytes(3));
    EXPECT_EQ(buffer.position(), 1);
    EXPECT_EQ(buffer.readU16(), 0x0203);
    EXPECT_FALSE(buffer.readU8());
}

TEST(ByteBuffer, TruncatedUtfConsumesNothing) {
    ByteBuffer buffer(hex("0005 6162"));  // says five bytes, holds two
    EXPECT_FALSE(buffer.readUtf());
    // The two length bytes were readable, but they must be given back when the text behind them is
    // too short.
    EXPECT_EQ(buffer.position(), 0);
}

TEST(ByteBuffer, WritingAppendsWithoutMovingTheReadPosition) {
    ByteBuffer buffer(hex("01"));
    ASSERT_EQ(buffer.readU8(), 1);
    buffer.writeU8(2);
    EXPECT_EQ(buffer.position(), 1);
    EXPECT_EQ(buffer.readU8(), 2);
}

TEST(ByteBuffer, PositionStaysInsideTheBytes) {
    ByteBuffer buffer(hex("010203"));
    EXPECT_FALSE(buffer.setPosition(4));
    EXPECT_FALSE(buffer.setPosition(-1));
    EXPECT_TRUE(buffer.setPosition(3));
    EXPECT_FALSE(buffer.skip(1));
    buffer.rewind();
    EXPECT_TRUE(buffer.skip(2));
    // Drops the two bytes already skipped and moves the position to 0, so the third byte becomes
    // the first.
    buffer.discardRead();
    EXPECT_EQ(buffer.position(), 0);
    EXPECT_EQ(buffer.bytes(), hex("03"));
}

TEST(ByteBuffer, ViewReadsWithoutCopyingAndCopiesOnWrite) {
    const QByteArray source = hex("0a0b");
    ByteBuffer view = ByteBuffer::view(source);
    // Equal data pointers show that the view shares the source's storage until the write below,
    // which must detach it and leave the source as it was.
    EXPECT_EQ(view.bytes().constData(), source.constData());
    EXPECT_EQ(view.readU8(), 0x0a);
    view.writeU8(0x0c);
    EXPECT_EQ(source, hex("0a0b"));
    EXPECT_EQ(view.bytes(), hex("0a0b0c"));
}

TEST(ByteBuffer, WriteUtfRefusesTextsAbove65535Bytes) {
    ByteBuffer buffer;
    // The length prefix is 16 bits wide, so 65535 is the largest count it can hold. The refused
    // text must not leave a prefix behind; the accepted one takes 65535 + 2 bytes.
    EXPECT_FALSE(buffer.writeUtf(QString(65536, QLatin1Char('x'))));
    EXPECT_EQ(buffer.size(), 0);
    EXPECT_TRUE(buffer.writeUtf(QString(65535, QLatin1Char('x'))));
    EXPECT_EQ(buffer.size(), 65537);
}
