/*
 * Feeds raw bytes to an HttpRequestReader and checks the state it reports after each call. feed()
 * adds bytes and may complete a head, request() gives the head that is Ready, and next() moves
 * past it and its body to whatever is already buffered. Bad input leads to Failed, with the HTTP
 * status to send in errorStatus().
 */
#include <gtest/gtest.h>

#include "http/HttpRequestReader.h"

using sandbox::HttpRequestReader;
using State = HttpRequestReader::State;

namespace {

struct BadHead {
    const char* name;
    QByteArray bytes;
    int status;
};

}  // namespace

TEST(HttpRequestReader, ReadsHeadArrivingInPieces) {
    HttpRequestReader reader;
    EXPECT_EQ(reader.feed("GET /promotions/a.properties?x=1 HT"), State::NeedMore);
    EXPECT_EQ(reader.feed("TP/1.1\r\nHost: localhost\r\nConnection: Close\r\n\r"), State::NeedMore);
    // The head ends only with the last byte of the blank line, so even a lone carriage return
    // before it leaves the reader waiting.
    ASSERT_EQ(reader.feed("\n"), State::Ready);
    EXPECT_EQ(reader.request().method, "GET");
    EXPECT_EQ(reader.request().target, "/promotions/a.properties?x=1");
    EXPECT_EQ(reader.request().header("host"), "localhost");
    EXPECT_FALSE(reader.request().keepAlive());
}

TEST(HttpRequestReader, ReadsPipelinedRequestsAndSkipsBodies) {
    HttpRequestReader reader;
    // The five bytes of hello must be skipped by length, since GET follows them with no separator.
    // HTTP/1.1 keeps the connection by default and HTTP/1.0 does not.
    ASSERT_EQ(reader.feed("POST /a HTTP/1.1\r\nContent-Length: 5\r\n\r\nhelloGET /b HTTP/1.0\r\n\r\n"),
              State::Ready);
    EXPECT_EQ(reader.request().target, "/a");
    EXPECT_TRUE(reader.request().keepAlive());
    ASSERT_EQ(reader.next(), State::Ready);
    EXPECT_EQ(reader.request().target, "/b");
    EXPECT_FALSE(reader.request().keepAlive());
    EXPECT_EQ(reader.next(), State::NeedMore);
}

TEST(HttpRequestReader, BodySplitAcrossReadsIsSkipped) {
    HttpRequestReader reader;
    ASSERT_EQ(reader.feed("PUT /a HTTP/1.1\r\nContent-Length: 10\r\n\r\n12345"), State::Ready);
    // Ready needs only the head. Five of the ten body bytes are here, so next() must remember that
    // five more are to be skipped before the following head starts.
    EXPECT_EQ(reader.next(), State::NeedMore);
    EXPECT_EQ(reader.feed("67890GET /c HTTP/1.1\r\n\r\n"), State::Ready);
    EXPECT_EQ(reader.request().target, "/c");
}

TEST(HttpRequestReader, RefusesBadHeads) {
    const BadHead cases[] = {
        {"no version", "GET /\r\n\r\n", 400},
        {"unknown version", "GET / HTTP/2.0\r\n\r\n", 400},
        {"target not a path", "GET http://x/ HTTP/1.1\r\n\r\n", 400},
        {"header without colon", "GET / HTTP/1.1\r\nHost\r\n\r\n", 400},
        {"negative length", "GET / HTTP/1.1\r\nContent-Length: -1\r\n\r\n", 400},
        {"chunked body", "POST / HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n", 400},
        {"huge body", "POST / HTTP/1.1\r\nContent-Length: 99999999\r\n\r\n", 413},
        {"endless head", QByteArray("GET / HTTP/1.1\r\nX: ") + QByteArray(20000, 'a'), 431},
    };
    for (const BadHead& c : cases) {
        HttpRequestReader reader;
        EXPECT_EQ(reader.feed(c.bytes), State::Failed) << c.name;
        EXPECT_EQ(reader.errorStatus(), c.status) << c.name;
        // Even a well-formed request cannot revive a failed reader, so a new connection needs a
        // new one.
        EXPECT_EQ(reader.feed("GET / HTTP/1.1\r\n\r\n"), State::Failed) << c.name << ": failure is final";
    }
}
