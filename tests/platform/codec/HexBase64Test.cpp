/*
 * Checks the hex and Base64 codecs against fixed vectors, malformed input and full round trips.
 * Decoding returns an optional byte array, so a refused text is distinct from a text that decodes
 * to no bytes. Table cases go through both the byte view and the Unicode string overloads, which
 * must agree.
 */
#include <gtest/gtest.h>

#include <QString>

#include "platform/codec/Base64.h"
#include "platform/codec/Hex.h"

using platform::Base64;
using platform::Hex;

namespace {

TEST(Hex, EncodesLowerCase) {
    // The explicit length is needed because the first byte is NUL; without it the array would end
    // before any data.
    EXPECT_EQ(Hex::encode(QByteArray("\x00\x0f\xab\xff", 4)), "000fabff");
    EXPECT_EQ(Hex::encodeToString(QByteArray("\xde\xad", 2)), "dead");
    EXPECT_EQ(Hex::encode(QByteArray()), "");
}

TEST(Hex, DecodesStrictly) {
    struct Case {
        const char* input;
        // An empty array means success with no bytes, while nullopt means refusal. The "" case
        // expects the former.
        std::optional<QByteArray> expected;
    };
    const Case cases[] = {
        {"", QByteArray()},
        {"00", QByteArray(1, '\0')},
        {"000fABff", QByteArray("\x00\x0f\xab\xff", 4)},
        {"5E3C1D2A9F7B4C6D8E0A1B2C3D4E5F60",
         QByteArray("\x5e\x3c\x1d\x2a\x9f\x7b\x4c\x6d\x8e\x0a\x1b\x2c\x3d\x4e\x5f\x60", 16)},
        {"0", std::nullopt},
        {"abc", std::nullopt},
        {"0g", std::nullopt},
        {"zz", std::nullopt},
        {" 00", std::nullopt},
        {"00 ", std::nullopt},
        {"-1", std::nullopt},
        {"+f", std::nullopt},
        {"0x00", std::nullopt},
        {"5e3c-1d2a", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input);
        EXPECT_EQ(Hex::decode(QByteArrayView(c.input)), c.expected);
        EXPECT_EQ(Hex::decode(QString::fromLatin1(c.input)), c.expected);
    }
    EXPECT_EQ(Hex::decode(QStringView(u"\u0661\u0662")), std::nullopt);  // Arabic-Indic digits
    // The length 2 keeps the NUL in the view, so an even count of characters is not enough to
    // pass.
    EXPECT_EQ(Hex::decode(QByteArrayView("0\0", 2)), std::nullopt);
}

TEST(Hex, RoundTripsEveryByte) {
    QByteArray all;
    for (int i = 0; i < 256; ++i) all.append(static_cast<char>(i));
    // The encoded temporary lives until the end of the full expression, so the view into it stays
    // valid during decoding.
    EXPECT_EQ(Hex::decode(QByteArrayView(Hex::encode(all))), all);
}

TEST(Base64, EncodesWithFill) {
    struct Case {
        const char* bytes;
        const char* text;
    };
    // RFC 4648 test vectors.
    const Case cases[] = {{"", ""},
                          {"f", "Zg=="},
                          {"fo", "Zm8="},
                          {"foo", "Zm9v"},
                          {"foob", "Zm9vYg=="},
                          {"fooba", "Zm9vYmE="},
                          {"foobar", "Zm9vYmFy"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes);
        EXPECT_EQ(Base64::encode(QByteArray(c.bytes)), c.text);
        EXPECT_EQ(Base64::decode(QByteArrayView(c.text)), QByteArray(c.bytes));
        EXPECT_EQ(Base64::decode(QString::fromLatin1(c.text)), QByteArray(c.bytes));
    }
    // These bits split into the six-bit values 62, 63, 63, 62, which reach the last two symbols of
    // the alphabet, '+' and '/'.
    EXPECT_EQ(Base64::encode(QByteArray("\xfb\xff\xfe", 3)), "+//+");
}

TEST(Base64, RefusesBadInput) {
    const char* bad[] = {
        "Zg",        // no fill
        "Zg=",       // short fill
        "Zm9",       // length not a multiple of four
        "Zm9v\n",    // line break
        "Zm 9v",     // space
        "Zm9v====",  // a whole group of fill
        "Z===",      // three fill characters
        "=Zm9",      // fill first
        "Zm=v",      // fill inside
        "Zg==Zg==",  // fill before more data
        "Zm9-",      // URL alphabet
        "Zm9_",      // URL alphabet
        "Zm9v!A==",  // outside the alphabet
    };
    for (const char* text : bad) {
        SCOPED_TRACE(text);
        EXPECT_EQ(Base64::decode(QByteArrayView(text)), std::nullopt);
    }
    // The text is eight characters long, a multiple of four, so it is the non-ASCII character that
    // must cause the refusal.
    EXPECT_EQ(Base64::decode(QStringView(u"Zm9v\u00e9A==")), std::nullopt);
}

TEST(Base64, RoundTripsBinary) {
    QByteArray bytes;
    // As 37 is odd, the sequence passes through all 256 byte values before it repeats.
    for (int i = 0; i < 1000; ++i) bytes.append(static_cast<char>((i * 37) % 256));
    // The long sizes leave remainders 2, 0 and 1 when divided by three, so each kind of final
    // group is met.
    for (qsizetype n : {0, 1, 2, 3, 998, 999, 1000}) {
        const QByteArray part = bytes.left(n);
        EXPECT_EQ(Base64::decode(QByteArrayView(Base64::encode(part))), part) << n;
    }
}

}  // namespace
