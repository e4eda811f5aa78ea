/*
 * Pins down the wire format of invoke messages from both sides: encode() and decode() must undo
 * each other, encode() must refuse arguments past the bounds, and decode() must tell a message
 * still arriving (Incomplete) from one that can never become right (Malformed). A message is a
 * 4-byte big-endian body length, then for each argument another such length and its UTF-8 bytes.
 * The helpers build these bytes by hand, so the malformed cases do not depend on encode().
 */
#include <gtest/gtest.h>

#include "InvokeMessage.h"

namespace {

using Status = InvokeMessage::Status;

// Highest byte first: 258 becomes 00 00 01 02.
QByteArray lengthBytes(quint32 length) {
    QByteArray out;
    for (int shift = 24; shift >= 0; shift -= 8) out.append(static_cast<char>((length >> shift) & 0xff));
    return out;
}

// The outer length is right whatever the body holds, so a bad body reaches the argument checks
// instead of being waited for.
QByteArray message(const QByteArray& body) {
    return lengthBytes(static_cast<quint32>(body.size())) + body;
}

struct RoundTrip {
    const char* name;
    QStringList arguments;
};

TEST(InvokeMessage, ArgumentsComeBackAsTheyWereSent) {
    // The argument's own 4 length bytes count towards the body, so this fills it to exactly
    // maxBodyBytes; one character more is refused below.
    const QString oneArgumentAtTheBound(InvokeMessage::maxBodyBytes - 4, u'x');
    const RoundTrip cases[] = {
        {"no arguments", {}},
        {"one empty argument", {QString()}},
        {"invoke argument and more", {"user=bob/session=a-b=c", "second"}},
        {"Georgian and a leading byte-order mark",
         {QStringLiteral("\u10d0\u10d1"), QStringLiteral("\ufeffuser=x")}},
        {"most arguments", QStringList(InvokeMessage::maxArguments, QStringLiteral("a"))},
        {"largest body", {oneArgumentAtTheBound}},
    };
    for (const RoundTrip& c : cases) {
        SCOPED_TRACE(c.name);
        const auto bytes = InvokeMessage::encode(c.arguments);
        ASSERT_TRUE(bytes.has_value());
        const auto decoded = InvokeMessage::decode(*bytes);
        ASSERT_EQ(decoded.status, Status::Complete);
        EXPECT_EQ(decoded.arguments, c.arguments);
        // Every shorter part is waited for, never taken as a message.
        for (qsizetype cut : {qsizetype(0), qsizetype(3), bytes->size() / 2, bytes->size() - 1}) {
            if (cut < 0 || cut >= bytes->size()) continue;
            EXPECT_EQ(InvokeMessage::decode(bytes->left(cut)).status, Status::Incomplete) << cut;
        }
    }
}

TEST(InvokeMessage, ArgumentsPastTheBoundsAreNotEncoded) {
    EXPECT_FALSE(InvokeMessage::encode(QStringList(InvokeMessage::maxArguments + 1, QString())).has_value());
    EXPECT_FALSE(InvokeMessage::encode({QString(InvokeMessage::maxBodyBytes - 3, u'x')}).has_value());
}

TEST(InvokeMessage, MalformedMessagesAreRefused) {
    struct Case {
        const char* name;
        QByteArray bytes;
    };
    QByteArray tooManyArguments;
    for (qsizetype i = 0; i <= InvokeMessage::maxArguments; ++i) tooManyArguments += lengthBytes(0);
    // The first two cases are a header alone and must be refused from it; Incomplete would keep a
    // reader waiting for a body that is too large anyway.
    const Case cases[] = {
        {"body longer than the bound", lengthBytes(InvokeMessage::maxBodyBytes + 1)},
        {"body length of 4 GB", QByteArray("\xff\xff\xff\xff", 4)},
        {"bytes after the message", message(lengthBytes(1) + "a") + "x"},
        {"argument longer than the body", message(lengthBytes(5) + "abc")},
        {"argument length cut short", message(QByteArray("\0\0", 2))},
        {"text that is not UTF-8", message(lengthBytes(2) + "\xc3\x28")},
        {"overlong UTF-8", message(lengthBytes(2) + "\xc0\xaf")},
        {"more arguments than the bound", message(tooManyArguments)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(InvokeMessage::decode(c.bytes).status, Status::Malformed);
    }
}

}  // namespace
