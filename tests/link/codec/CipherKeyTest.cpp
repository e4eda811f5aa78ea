/*
 * Checks how a session key text becomes the 16 cipher key bytes: dashes are dropped, digits of
 * either case are read, and other forms give no key.
 */
#include <gtest/gtest.h>

#include "link/codec/CipherKey.h"

using link::CipherKey;

TEST(CipherKey, SessionKeyWithOrWithoutDashesGivesSixteenBytes) {
    const QByteArray expected = QByteArray::fromHex("0123456789abcdeffedcba9876543210");
    for (const char16_t* text :
         {u"01234567-89ab-cdef-FEDC-ba9876543210", u"0123456789abcdeffedcba9876543210"}) {
        const auto key = CipherKey::fromSessionKey(text);
        ASSERT_TRUE(key);
        EXPECT_EQ(key->bytes(), expected);
    }
}

TEST(CipherKey, AnythingButThirtyTwoHexDigitsIsNoKey) {
    // The entry with a space is 32 characters long, so a check of the length alone would accept
    // it. Braces around the dashed form are refused too.
    const char16_t* bad[] = {
        u"",
        u"0123456789abcdeffedcba987654321",    // 31 digits
        u"0123456789abcdeffedcba98765432100",  // 33 digits
        u"0123456789abcdeffedcba987654321g",
        u"0123456789abcdef fedcba987654321",
        u"{01234567-89ab-cdef-fedc-ba9876543210}",
    };
    for (const char16_t* text : bad)
        EXPECT_FALSE(CipherKey::fromSessionKey(text)) << QString::fromUtf16(text).toStdString();
}
