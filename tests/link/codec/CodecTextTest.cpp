/*
 * Checks the text forms of binary data: hex is written in lower case but read in either case, and
 * both the hex and Base64 readers refuse a text as a whole instead of skipping bad characters.
 */
#include <gtest/gtest.h>

#include "link/codec/CodecText.h"

using link::CodecText;

TEST(CodecText, HexIsWrittenInLowerCase) {
    EXPECT_EQ(CodecText::toHex(QByteArray::fromHex("00ABff10")), QStringLiteral("00abff10"));
}

TEST(CodecText, HexReaderIsStrict) {
    EXPECT_EQ(CodecText::fromHex(QStringView(u"00aBfF")), QByteArray::fromHex("00abff"));
    EXPECT_EQ(CodecText::fromHex(QByteArrayView("")), QByteArray());
    // Odd length, a non-hex letter, a space, Arabic-Indic digits and a 0x prefix; a Unicode-aware
    // digit test would let the fourth through.
    for (const char16_t* bad : {u"abc", u"0g", u"00 11", u"\u0661\u0662", u"0x10"}) {
        SCOPED_TRACE(QString::fromUtf16(bad).toStdString());
        EXPECT_FALSE(CodecText::fromHex(QStringView(bad)));
        EXPECT_FALSE(CodecText::fromHex(QByteArrayView(QString::fromUtf16(bad).toUtf8())));
    }
}

TEST(CodecText, Base64ReaderRefusesCharactersOutsideTheAlphabet) {
    EXPECT_EQ(CodecText::fromBase64(u"eJwDAAAAAAE="), QByteArray::fromHex("789c030000000001"));
    EXPECT_EQ(CodecText::toBase64(QByteArray::fromHex("789c030000000001")), QStringLiteral("eJwDAAAAAAE="));
    // A bad character inside, one after the padding, and a non-ASCII letter.
    for (const char16_t* bad : {u"eJwD*AAAAAE=", u"eJwDAAAAAAE=x", u"\u00e9JwDAAAAAAE="}) {
        SCOPED_TRACE(QString::fromUtf16(bad).toStdString());
        EXPECT_FALSE(CodecText::fromBase64(bad));
    }
}
