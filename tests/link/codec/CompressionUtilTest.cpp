/*
 * Checks zlib compression and its bounded inverse. Good streams must come back byte for byte at
 * sizes from nothing to 200,000 bytes, while damaged, cut or oversized ones give no value and
 * leave a trace that tells the cases apart.
 */
#include <gtest/gtest.h>

#include <QRandomGenerator>

#include "link/codec/CompressionUtil.h"
#include "platform/Trace.h"

using link::CompressionUtil;

namespace {

// The two-byte zlib header 78 9c, an empty final deflate block 03 00, and the Adler-32 of no data,
// which is 1.
const QByteArray kEmptyStream = QByteArray::fromHex("789c030000000001");

// A fixed seed makes a failure repeatable, and random bytes hardly shrink, which keeps the
// compressed stream long.
QByteArray randomBytes(qsizetype n, quint32 seed) {
    QRandomGenerator gen(seed);
    QByteArray out(n, Qt::Uninitialized);
    for (char& c : out) c = static_cast<char>(gen.bounded(256));
    return out;
}

}  // namespace

TEST(CompressionUtil, EmptyInputIsTheEightByteStreamOfNoData) {
    EXPECT_EQ(CompressionUtil::compressByteArray({}), kEmptyStream);
    EXPECT_EQ(CompressionUtil::compressStringToBase64({}), QString::fromLatin1(kEmptyStream.toBase64()));
    const auto inflated = CompressionUtil::uncompressByteArray(kEmptyStream);
    // An empty result is still a value; failure is the absence of one.
    ASSERT_TRUE(inflated);
    EXPECT_TRUE(inflated->isEmpty());
}

TEST(CompressionUtil, RoundTripsEverySizeCompletely) {
    // 1 byte: no stop after a single produced byte; 200,000 random bytes: more than 50,000
    // compressed bytes, all of them kept.
    for (qsizetype size : {1, 2, 127, 128, 129, 4096, 200'000}) {
        SCOPED_TRACE(size);
        const QByteArray data = randomBytes(size, static_cast<quint32>(size));
        const auto stream = CompressionUtil::compressByteArray(data);
        ASSERT_TRUE(stream);
        // The header of a zlib stream with a 32 KiB window at the default level.
        EXPECT_TRUE(stream->startsWith("\x78\x9c"));
        EXPECT_EQ(CompressionUtil::uncompressByteArray(*stream), data);
    }
}

TEST(CompressionUtil, TextIsCompressedAsIso88591Bytes) {
    // The accented letter must become the single byte e9, not the two bytes of UTF-8.
    const auto base64 = CompressionUtil::compressStringToBase64(QStringLiteral("caf\u00e9"));
    ASSERT_TRUE(base64);
    const auto inflated = CompressionUtil::uncompressByteArray(QByteArray::fromBase64(base64->toLatin1()));
    EXPECT_EQ(inflated, QByteArray("caf\xe9"));
}

TEST(CompressionUtil, DamagedStreamsAreDecodeFailuresNotData) {
    const QByteArray good = *CompressionUtil::compressByteArray(QByteArray(3000, 'x') + "tail");
    QByteArray wrongCheck = good;
    // Flips one bit in the last byte, which belongs to the Adler-32 trailer, so the data inflates
    // well and just the check fails.
    wrongCheck[wrongCheck.size() - 1] = static_cast<char>(wrongCheck.back() ^ 1);
    QByteArray badData = good;
    // Byte 3 lies behind the two header bytes, so the header stays valid and the deflate data is
    // what breaks.
    badData[3] = static_cast<char>(0xff);

    const struct {
        const char* name;
        QByteArray stream;
        const char* traced;
    } cases[] = {
        {"wrong Adler-32", wrongCheck, "damaged"},
        {"no zlib header", QByteArray("not a zlib stream"), "damaged"},
        {"bad deflate data", badData, "damaged"},
        {"truncated", good.left(good.size() - 5), "truncated"},
        {"empty", QByteArray(), "truncated"},
    };
    // The truncated case loses five bytes: the four of the checksum and one of the deflate data.
    // An empty input counts as truncated, not as empty data.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        platform::TraceCapture capture;
        EXPECT_FALSE(CompressionUtil::uncompressByteArray(c.stream));
        ASSERT_EQ(capture.lines().size(), 1);
        EXPECT_TRUE(capture.lines().front().contains(c.traced)) << capture.lines().front().toStdString();
    }
}

TEST(CompressionUtil, OutputIsBoundedToSixteenMebibytes) {
    // One byte over the limit. Zeros compress so well that the stream stays below 64 KiB, so the
    // size of the input gives no warning of the output.
    const auto bomb =
        CompressionUtil::compressByteArray(QByteArray(CompressionUtil::maxInflatedSize + 1, '\0'));
    ASSERT_TRUE(bomb);
    EXPECT_LT(bomb->size(), 64 * 1024);
    platform::TraceCapture capture;
    EXPECT_FALSE(CompressionUtil::uncompressByteArray(*bomb));
    EXPECT_TRUE(capture.contains("inflates beyond"));

    // One byte below the limit must still inflate whole.
    const auto atLimit =
        CompressionUtil::compressByteArray(QByteArray(CompressionUtil::maxInflatedSize - 1, 'a'));
    EXPECT_EQ(CompressionUtil::uncompressByteArray(*atLimit)->size(), CompressionUtil::maxInflatedSize - 1);
}
