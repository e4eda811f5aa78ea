/*
 * Feeds hand-written AMF3 bytes to the decoder and checks the value, the bytes consumed or the
 * error text. A decode reads one value from the buffer's position and returns an empty optional on
 * failure, with the reason in the error string. Much of the code deals with hostile sizes: counts
 * larger than the input, deep nesting, and references that expand to far more values than the
 * bytes suggest. A budget passed by pointer carries the expansion limit from one decode to the
 * next.
 */
#include <gtest/gtest.h>

#include "AmfCases.h"
#include "platform/amf3/Amf3Decoder.h"

using platform::Amf3Decoder;
using platform::AmfValue;
using platform::ByteBuffer;

namespace {

// fromHex() skips characters that are not hex digits, so the spaces in the test data only group
// the bytes.
QByteArray hex(const char* text) {
    return QByteArray::fromHex(text);
}

std::optional<AmfValue> decode(const QByteArray& bytes, QString* error = nullptr) {
    ByteBuffer in(bytes);
    return Amf3Decoder::decode(in, error);
}

// Repeating 0903 01, an array of one dense element with no named ones, nests arrays: each copy
// opens the element of the one before, so the caller must append a value to close the innermost.
QByteArray repeated(const char* hexUnit, int times) {
    QByteArray out;
    for (int i = 0; i < times; ++i) out += hex(hexUnit);
    return out;
}

}  // namespace

TEST(Amf3Decoder, DecodesEveryMarker) {
    for (const auto& c : amf3_cases::cases()) {
        ByteBuffer in(hex(c.hex));
        QString error;
        const auto value = Amf3Decoder::decode(in, &error);
        ASSERT_TRUE(value) << c.name << ": " << error.toStdString();
        EXPECT_TRUE(*value == c.value) << c.name << ": got " << value->describe().toStdString();
        // Leftover bytes would mean the value was right by luck and the next read from the stream
        // would start in the wrong place.
        EXPECT_EQ(in.bytesAvailable(), 0) << c.name;
    }
}

TEST(Amf3Decoder, StopsAfterOneValue) {
    ByteBuffer in(hex("0401 0402"));
    EXPECT_EQ(Amf3Decoder::decode(in), AmfValue(1));
    // 04 01 is the integer 1. The second integer stays in the buffer for the next call.
    EXPECT_EQ(in.position(), 2);
}

TEST(Amf3Decoder, EachValueStartsWithFreshTables) {
    // 07 is a length of 3 with the inline bit set (3 * 2 + 1), followed by "abc"; 00 has that bit
    // clear and so refers to string 0.
    ByteBuffer in(hex("0607616263 0600"));  // the second value refers to string 0 of the first
    ASSERT_TRUE(Amf3Decoder::decode(in));
    QString error;
    EXPECT_FALSE(Amf3Decoder::decode(in, &error));
    EXPECT_TRUE(error.contains(QLatin1String("string reference"))) << error.toStdString();
}

TEST(Amf3Decoder, MalformedInputFailsCleanly) {
    struct Case {
        const char* name;
        QByteArray bytes;
        const char* errorFragment;
    };
    // Length and count headers hold the number shifted left by one with the low bit set. 09 thus
    // claims 4 bytes of text where one follows, and bfffffff claims 268435455 items, which must be
    // refused against the few bytes present.
    const Case cases[] = {
        {"empty input", QByteArray(), "no value"},
        {"unknown marker", hex("12"), "unknown marker"},
        {"truncated U29", hex("04ff"), "truncated U29"},
        {"truncated double", hex("050000"), "truncated double"},
        {"text longer than the bytes left", hex("060961"), "text of 4 bytes"},
        {"huge text length", hex("06bfffffff"), "text of"},
        {"string reference into an empty table", hex("0600"), "string reference 0 of 0"},
        {"object reference into an empty table", hex("0900"), "object reference 0 of 0"},
        {"array that refers to itself", hex("0903 01 0900"), "still being read"},
        {"traits reference into an empty table", hex("0a01"), "traits reference 0 of 0"},
        {"externalizable object", hex("0a07 0161"), "externalizable"},
        {"huge dense count", hex("09bfffffff 01"), "array of"},
        {"huge sealed count", hex("0afffffff3"), "sealed members"},
        {"huge vector count", hex("0dbfffffff 00"), "vector of"},
        {"vector without fixed flag", hex("0d03"), "truncated vector"},
        {"huge dictionary count", hex("11bfffffff 00"), "dictionary of"},
        {"huge byte array", hex("0cbfffffff"), "byte array of"},
        {"truncated date", hex("0801 00"), "truncated date"},
        {"depth bomb", repeated("0903 01", 200) + hex("01"), "nesting deeper"},
        {"object without the end of its dynamic members", hex("0a0b 01 0361 0401"), "truncated U29"},
    };
    for (const Case& c : cases) {
        // Fresh for each case, so a message from an earlier failure can't satisfy this one.
        QString error;
        EXPECT_FALSE(decode(c.bytes, &error)) << c.name;
        EXPECT_TRUE(error.contains(QLatin1String(c.errorFragment))) << c.name << ": " << error.toStdString();
    }
}

TEST(Amf3Decoder, NestingUpToTheBoundDecodes) {
    // Arrays at depths 0..kMaxDepth-1 and a null at kMaxDepth.
    const QByteArray bytes = repeated("0903 01", Amf3Decoder::kMaxDepth) + hex("01");
    EXPECT_TRUE(decode(bytes));
}

TEST(Amf3Decoder, ReferenceExpansionBombFails) {
    // Array 0 holds array 1 = [1]; each next array holds two references to the one before, so
    // 40 levels stand for 2^40 values in a few hundred bytes.
    const int levels = 40;
    // The outer array takes table index 0 and has levels + 1 = 41 elements: 41 * 2 + 1 is 83,
    // still below 128 and so a single header byte.
    QByteArray bytes = hex("09");
    bytes += QByteArray(1, static_cast<char>(((levels + 1) << 1) | 1));
    bytes += hex("01 0903 01 0401");
    // Step i writes array i + 1 as two references to array i. A reference is the index shifted
    // left with the low bit clear, at most 80 here, so it also fits one byte.
    for (int i = 1; i <= levels; ++i) {
        bytes += hex("0905 01 09");
        bytes += QByteArray(1, static_cast<char>(i << 1));
        bytes += hex("09");
        bytes += QByteArray(1, static_cast<char>(i << 1));
    }
    QString error;
    EXPECT_FALSE(decode(bytes, &error));
    EXPECT_TRUE(error.contains(QLatin1String("expands"))) << error.toStdString();
}

TEST(Amf3Decoder, SharedReferencesBelowTheBoundDecode) {
    // Five doublings: 2^5 leaves, far below the bound.
    QByteArray bytes = hex("0913 01 0903 01 0401");
    for (int i = 1; i <= 8; ++i) {
        bytes += hex("0905 01 09");
        bytes += QByteArray(1, static_cast<char>(i << 1));
        bytes += hex("09");
        bytes += QByteArray(1, static_cast<char>(i << 1));
    }
    const auto value = decode(bytes);
    ASSERT_TRUE(value);
    EXPECT_EQ(value->array()->dense.size(), 9u);
}

TEST(Amf3Decoder, BudgetIsSharedAcrossValues) {
    ByteBuffer in(hex("0905 01 0401 0402 0905 01 0401 0402"));
    // The array [1, 2] costs 3, one for itself and one for each element. The first decode leaves 5
    // - 3 = 2, too little for the same array again, and the error names those 2 that were left.
    qint64 budget = 5;
    ASSERT_TRUE(Amf3Decoder::decode(in, nullptr, &budget));
    EXPECT_EQ(budget, 2);
    QString error;
    EXPECT_FALSE(Amf3Decoder::decode(in, &error, &budget));
    EXPECT_TRUE(error.contains(QLatin1String("expands to more than 2 values"))) << error.toStdString();
    // A failed decode uses the budget up, so later values sharing it can't start afresh.
    EXPECT_LE(budget, 0);
}
