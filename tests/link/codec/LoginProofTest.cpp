/*
 * Checks the login proof: a random hex text together with its Blowfish encryption under the
 * session key, so that whoever holds the key can decrypt one and compare it with the other.
 */
#include <gtest/gtest.h>

#include <QRegularExpression>

#include "link/codec/BlowFish.h"
#include "link/codec/LoginProof.h"
#include "platform/Trace.h"

using link::LoginProof;

TEST(LoginProof, RandomTextAndItsEncryptionUnderTheSessionKey) {
    const QString sessionKey = QStringLiteral("01234567-89ab-cdef-fedc-ba9876543210");
    const auto proof = LoginProof::create(sessionKey);
    ASSERT_TRUE(proof);
    const QString random = proof->randomText().reveal();
    const QString encrypted = proof->encryptedRandomText().reveal();
    const QRegularExpression lowerHex(QStringLiteral("^[0-9a-f]*$"));
    // 2048 hex digits stand for 1024 random bytes. The digits themselves are encrypted, so 2048
    // cipher bytes make 4096 digits.
    EXPECT_EQ(random.size(), 2048);
    EXPECT_EQ(encrypted.size(), 4096);
    EXPECT_TRUE(lowerHex.match(random).hasMatch());
    EXPECT_TRUE(lowerHex.match(encrypted).hasMatch());

    QByteArray cipher = QByteArray::fromHex(encrypted.toLatin1());
    // 2048 is a multiple of 8, so no zero fill follows the text and it compares exactly.
    EXPECT_EQ(link::BlowFish::deCrypt(cipher, QByteArray::fromHex("0123456789abcdeffedcba9876543210")),
              random);
}

TEST(LoginProof, EveryProofHasNewRandomBytes) {
    const QString key = QStringLiteral("0123456789abcdeffedcba9876543210");
    // The same key twice, so a difference can come from the random bytes alone.
    const auto first = LoginProof::create(key);
    const auto second = LoginProof::create(key);
    EXPECT_NE(first->randomText().reveal(), second->randomText().reveal());
    EXPECT_NE(first->encryptedRandomText().reveal(), second->encryptedRandomText().reveal());
}

TEST(LoginProof, InvalidSessionKeyMakesNoProof) {
    platform::TraceCapture capture;
    EXPECT_FALSE(LoginProof::create(QStringLiteral("not-a-key")));
    // The refusal leaves one trace line.
    EXPECT_EQ(capture.lines().size(), 1);
}
