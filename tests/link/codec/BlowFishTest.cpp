/*
 * Checks Blowfish in ECB mode against known cipher texts, then its treatment of zero fill and
 * refused input. Encryption and decryption both overwrite the byte array they are given, so a test
 * that encrypts a buffer can hand the same buffer straight to decryption. Encryption wants whole
 * 8-byte blocks from its caller, while decryption fills up a short last block itself.
 */
#include <gtest/gtest.h>

#include "link/codec/BlowFish.h"
#include "platform/Trace.h"

using link::BlowFish;

namespace {

QByteArray hex(const char* text) {
    return QByteArray::fromHex(text);
}

struct Vector {
    const char* key;
    const char* plain;
    const char* cipher;
};

// Published Blowfish test vectors (8-byte keys of the standard table, and the 16-byte prefix of
// the variable-key table).
const Vector kVectors[] = {
    {"0000000000000000", "0000000000000000", "4ef997456198dd78"},
    {"ffffffffffffffff", "ffffffffffffffff", "51866fd5b85ecb8a"},
    {"3000000000000000", "1000000000000001", "7d856f9a613063f2"},
    {"1111111111111111", "1111111111111111", "2466dd878b963c9d"},
    {"0123456789abcdef", "1111111111111111", "61f9c3802281b096"},
    {"fedcba9876543210", "0123456789abcdef", "0aceab0fc6a0a28d"},
    {"7ca110454a1a6e57", "01a1d6d039776742", "59c68245eb05282b"},
    {"f0e1d2c3b4a5968778695a4b3c2d1e0f", "fedcba9876543210", "93142887ee3be15c"},
};

}  // namespace

TEST(BlowFish, PublishedVectorsEncryptToLowerCaseHexAndDecryptBack) {
    for (const Vector& v : kVectors) {
        // Names the key of the failing row, since the rows share the same assertions.
        SCOPED_TRACE(v.key);
        QByteArray data = hex(v.plain);
        EXPECT_EQ(BlowFish::enCrypt(data, hex(v.key)), QString::fromLatin1(v.cipher));
        EXPECT_EQ(data, hex(v.cipher));  // in place
        // Starts from the cipher bytes that enCrypt left in data, so this line depends on the
        // encryption above.
        ASSERT_TRUE(BlowFish::decryptBlocks(data, hex(v.key)));
        EXPECT_EQ(data, hex(v.plain));
    }
}

TEST(BlowFish, EcbEncryptsEachBlockByItself) {
    // The same 8 bytes twice must give the same 16 hex digits twice; a chained mode would make the
    // second half differ.
    QByteArray twoBlocks = hex("fedcba9876543210fedcba9876543210");
    EXPECT_EQ(BlowFish::enCrypt(twoBlocks, hex("f0e1d2c3b4a5968778695a4b3c2d1e0f")),
              QStringLiteral("93142887ee3be15c93142887ee3be15c"));
}

TEST(BlowFish, DecryptZeroFillsAPartialBlock) {
    const QByteArray key = hex("0123456789abcdeffedcba9876543210");
    QByteArray full = hex("00112233445566778899aabb00000000");
    // Cuts off the four zero bytes, so filling 12 bytes up to 16 must rebuild exactly the cipher
    // text in full.
    QByteArray twelve = full.left(12);
    ASSERT_TRUE(BlowFish::decryptBlocks(full, key));
    ASSERT_TRUE(BlowFish::decryptBlocks(twelve, key));
    EXPECT_EQ(twelve.size(), 16);
    EXPECT_EQ(twelve, full);
}

TEST(BlowFish, RoundTripKeepsTheZeroFillAsZeroCharacters) {
    const QByteArray key = hex("0123456789abcdeffedcba9876543210");
    QByteArray data("sixteen bytes!!!");
    ASSERT_TRUE(BlowFish::enCrypt(data, key));
    EXPECT_EQ(BlowFish::deCrypt(data, key), QStringLiteral("sixteen bytes!!!"));

    // The explicit length keeps the five zero bytes; without it the array would end after "abc".
    QByteArray padded("abc\0\0\0\0\0", 8);
    ASSERT_TRUE(BlowFish::enCrypt(padded, key));
    EXPECT_EQ(BlowFish::deCrypt(padded, key), QString::fromLatin1("abc\0\0\0\0\0", 8));
}

TEST(BlowFish, RefusesPartialBlocksAndBadKeyLengthsWithoutTracingThem) {
    platform::TraceCapture capture;
    // Seven bytes are one short of a block. The two calls after it use a whole block, so there the
    // key length, 3 or 57 bytes, is the cause of the refusal.
    QByteArray seven("secret!");
    EXPECT_FALSE(BlowFish::enCrypt(seven, hex("0123456789abcdef")));
    QByteArray block("secret!!");
    EXPECT_FALSE(BlowFish::enCrypt(block, QByteArray("abc")));
    EXPECT_FALSE(BlowFish::enCrypt(block, QByteArray(57, 'k')));
    // One trace line for each of the three refusals.
    EXPECT_EQ(capture.lines().size(), 3);
    for (const QString& line : capture.lines()) EXPECT_FALSE(line.contains("secret")) << line.toStdString();
}
