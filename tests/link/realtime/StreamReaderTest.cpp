/*
 * Feeds hand-built server bytes to a StreamReader and checks what reaches its callbacks, how many
 * bytes it still holds and which debug lines it traces. ServerMessages builds the messages, some
 * with a false length or count; the recorder turns callbacks into lines of text and keeps the
 * parameter tables in arrival order. Tests that compare or reset readers build their own beside
 * the fixture's. The trace is common to the readers of a test, so it has to be cleared between
 * runs that are compared.
 */
#include <gtest/gtest.h>

#include "ReaderRecorder.h"
#include "link/realtime/DebugOut.h"
#include "link/realtime/StreamReader.h"
#include "platform/Trace.h"
#include "support/link_peer/ServerMessages.h"

using link::ParamTable;
using link::StreamReader;
using platform::AmfValue;
using testing_support::ServerMessages;

namespace {

QByteArray hex(const char* text) {
    return QByteArray::fromHex(text);
}

AmfValue denseArray(std::vector<AmfValue> items) {
    platform::AmfArray array;
    array.dense = std::move(items);
    return AmfValue(std::move(array));
}

// A stream with one unit of every kind a server sends, garbage between them.
QByteArray mixedStream() {
    return ServerMessages::initResponse() + hex("01 ab") +
           ServerMessages::operationResponse(5, -2, {AmfValue(3), AmfValue("payload")},
                                             QStringLiteral("dm")) +
           ServerMessages::pingReply(5000, 42) +
           ServerMessages::event(7, {AmfValue(4), denseArray({AmfValue(1), denseArray({AmfValue("x")})})}) +
           ServerMessages::operationResponse(6, 0) + hex("00") +
           ServerMessages::event(0, {AmfValue(1), AmfValue::null()});
}

// Debug lines are captured through the trace while the test runs.
class StreamReaderTest : public ::testing::Test {
protected:
    // The switch sits on a singleton and outlives the test, so the destructor turns it off again;
    // otherwise later tests in the process would go on tracing.
    StreamReaderTest() { link::DebugOut::getInstance().setUseTrace(true); }
    ~StreamReaderTest() override { link::DebugOut::getInstance().setUseTrace(false); }

    // Must stay above reader, whose initializer calls recorder.callbacks(): members are built in
    // the order they are declared.
    ReaderRecorder recorder;
    StreamReader reader{recorder.callbacks()};
    platform::TraceCapture trace;
};

}  // namespace

TEST_F(StreamReaderTest, ReadsEveryKindOfUnit) {
    reader.feed(mixedStream());
    // The return code -2 checks a signed read, and event 7 counts one pair although its value
    // nests two arrays.
    EXPECT_EQ(recorder.log,
              QStringList({"init", "response 5 rc -2 debug 'dm' pairs 1", "ping 5000 42", "event 7 pairs 1",
                           "response 6 rc 0 debug '' pairs 0", "event 0 pairs 1"}));
    EXPECT_EQ(reader.bufferedBytes(), 0);
    EXPECT_EQ(recorder.tables[0].value(3).asString(), QStringLiteral("payload"));
}

TEST_F(StreamReaderTest, OneByteAtATimeEqualsAllAtOnce) {
    const QByteArray stream = mixedStream();
    ReaderRecorder whole;
    StreamReader wholeReader(whole.callbacks());
    wholeReader.feed(stream);
    // Both readers write to the same trace, so the lines of the whole run are copied and cleared
    // before the split run.
    const QStringList wholeDebug = trace.lines();
    trace.clear();

    for (char byte : stream) reader.feed(QByteArray(1, byte));
    EXPECT_EQ(recorder.log, whole.log);
    EXPECT_EQ(recorder.tables, whole.tables);
    // The garbage is reported once, not again at every byte that follows it.
    EXPECT_EQ(trace.lines().filter("found byte"), wholeDebug.filter("found byte"));
}

TEST_F(StreamReaderTest, GarbageIsPassedOverWithItsDebugLine) {
    reader.feed(hex("01 ab 7f") + ServerMessages::event(9));
    EXPECT_EQ(recorder.log, QStringList({"event 9 pairs 0"}));
    // Bytes are printed in upper-case hex without a leading zero: 01 gives 1, ab gives AB.
    EXPECT_TRUE(trace.contains("found byte in buffer: 1 and ignored..."));
    EXPECT_TRUE(trace.contains("found byte in buffer: AB and ignored..."));
    EXPECT_TRUE(trace.contains("found byte in buffer: 7F and ignored..."));
}

TEST_F(StreamReaderTest, GarbageWithoutAStartByteWaits) {
    reader.feed(hex("0102"));
    EXPECT_TRUE(trace.contains("buffer too small, wait..."));
    EXPECT_EQ(reader.bufferedBytes(), 0);  // passed-over bytes stay consumed
    reader.feed(ServerMessages::initResponse());
    EXPECT_EQ(recorder.log, QStringList({"init"}));
}

TEST_F(StreamReaderTest, SplitHeaderIsReadWholeOnceTheRestArrives) {
    // The message has 18 bytes: nine of header, then code, two-byte pair count, key 0401 and text
    // 06 05 61 62. The first cut falls inside the length field, so the size is still unknown; the
    // second leaves two body bytes in hand and seven to come.
    const QByteArray message = ServerMessages::event(3, {AmfValue(1), AmfValue("ab")});
    reader.feed(message.left(3));  // start byte and two length bytes
    EXPECT_TRUE(recorder.log.isEmpty());
    EXPECT_EQ(reader.bufferedBytes(), 3);
    reader.feed(message.mid(3, 8));  // rest of the header and part of the body
    EXPECT_TRUE(recorder.log.isEmpty());
    reader.feed(message.mid(11));
    EXPECT_EQ(recorder.log, QStringList({"event 3 pairs 1"}));
}

TEST_F(StreamReaderTest, SplitPingReplyWaits) {
    const QByteArray ping = ServerMessages::pingReply(1, 2);
    reader.feed(ping.left(8));
    EXPECT_TRUE(recorder.log.isEmpty());
    reader.feed(ping.mid(8));
    EXPECT_EQ(recorder.log, QStringList({"ping 1 2"}));
}

TEST_F(StreamReaderTest, PingReplyAndEventInOneRead) {
    // The ping reply must use up exactly its own bytes; one too many would take the event's start
    // byte and lose the event.
    reader.feed(ServerMessages::pingReply(10, 20) + ServerMessages::event(4));
    EXPECT_EQ(recorder.log, QStringList({"ping 10 20", "event 4 pairs 0"}));
}

TEST_F(StreamReaderTest, DebugMarker) {
    // The marker byte decides whether a debug text follows. In the handmade bodies 01 is the code
    // and 0000 the return code. Marker 73 is 115, so a two-byte text length comes before the pair
    // count; after 00 or 72, which is 114, the next two bytes are already the pair count.
    struct Case {
        const char* name;
        QByteArray message;
        const char* line;
    };
    // A body with marker 114 and what would be a debug text: the text is not read, so its
    // bytes are taken as the pair count (0x0002) and a value (0x6869 = 'h' ...): it fails.
    const Case cases[] = {
        {"marker 115 with a two-byte text", ServerMessages::operationResponse(1, 0, {}, QStringLiteral("hi")),
         "response 1 rc 0 debug 'hi' pairs 0"},
        {"marker 0", ServerMessages::framed(3, hex("01 0000 00 0000")), "response 1 rc 0 debug '' pairs 0"},
        {"marker 114", ServerMessages::framed(3, hex("01 0000 72 0000")), "response 1 rc 0 debug '' pairs 0"},
        {"marker 115 with an empty text", ServerMessages::framed(3, hex("01 0000 73 0000 0000")),
         "response 1 rc 0 debug '' pairs 0"},
    };
    for (const Case& c : cases) {
        recorder.log.clear();
        reader.feed(c.message);
        EXPECT_EQ(recorder.log, QStringList({c.line})) << c.name;
    }
}

TEST_F(StreamReaderTest, PairCountZeroOrNegativeGivesAnEmptyTable) {
    const std::vector<AmfValue> pairs = {AmfValue(3), AmfValue("x")};
    // The last argument sets the declared pair count although a pair is passed in. With 0, -1 or
    // -5 no pair is read, yet the message is still delivered and the next one is found.
    reader.feed(ServerMessages::operationResponse(1, 0, pairs, std::nullopt, 0) +
                ServerMessages::operationResponse(1, 0, pairs, std::nullopt, -1) +
                ServerMessages::event(2, pairs, -5));
    EXPECT_EQ(recorder.log, QStringList({"response 1 rc 0 debug '' pairs 0",
                                         "response 1 rc 0 debug '' pairs 0", "event 2 pairs 0"}));
}

TEST_F(StreamReaderTest, ArrayInArrayArrivesAsTableInTable) {
    platform::AmfArray named;
    // Associative items are stored under their name and dense ones under their index, so the outer
    // table holds "k" and 0, and entry 0 is itself a table with "x" at 0.
    named.associative = {{QStringLiteral("k"), AmfValue(5)}};
    named.dense = {denseArray({AmfValue("x")})};
    reader.feed(ServerMessages::event(7, {AmfValue(4), AmfValue(named)}));
    ASSERT_EQ(recorder.tables.size(), 1u);
    const link::ParamTable* outer = recorder.tables[0].value(4).table();
    ASSERT_NE(outer, nullptr);
    EXPECT_EQ(outer->value(QStringLiteral("k")).amf(), AmfValue(5));
    const link::ParamTable* inner = outer->value(0).table();
    ASSERT_NE(inner, nullptr);
    EXPECT_EQ(inner->value(0).asString(), QStringLiteral("x"));
}

TEST_F(StreamReaderTest, NullValueIsStoredUnderItsKey) {
    reader.feed(ServerMessages::event(7, {AmfValue(2), AmfValue::null()}));
    ASSERT_TRUE(recorder.tables[0].contains(2));
    EXPECT_TRUE(recorder.tables[0].value(2).isNull());
}

TEST_F(StreamReaderTest, KeysAreConvertedToIntegersAndLaterPairsReplaceEarlier) {
    // The pairs are "7" to 1, 3.5 to 2 and 7 to 9. The text key becomes 7 and 3.5 is cut to 3, so
    // the third pair meets the first one's key and 9 replaces 1.
    reader.feed(ServerMessages::event(
        7, {AmfValue("7"), AmfValue(1), AmfValue(3.5), AmfValue(2), AmfValue(7), AmfValue(9)}));
    const ParamTable& table = recorder.tables[0];
    EXPECT_EQ(table.size(), 2);
    EXPECT_EQ(table.value(7).amf(), AmfValue(9));
    EXPECT_EQ(table.value(3).amf(), AmfValue(2));
}

TEST_F(StreamReaderTest, PairThatFailsIsLeftOutAndTheOthersStay) {
    // Pair 0: a key with an unknown marker; reading goes on after it, where pair 1 stands.
    reader.feed(ServerMessages::framed(4, hex("07 0002 12 0401 060361")));
    EXPECT_EQ(recorder.log, QStringList({"event 7 pairs 1"}));
    EXPECT_EQ(recorder.tables[0].value(1).asString(), QStringLiteral("a"));
    EXPECT_TRUE(trace.contains(
        "ERROR parsing event data. expected 2 key/value pairs (params), AMF parse error at index 0"));
}

TEST_F(StreamReaderTest, ValuesOfOneMessageShareOneExpansionBudget) {
    // Each value is an array whose 11 levels of shared references stand for 20,440 values;
    // three pairs fit the message's budget, the fourth does not, and reading stops there.
    QByteArray bomb = hex("0919 01 0903 01 0401");
    for (int i = 1; i <= 11; ++i)
        bomb += hex("0905 01 09") + QByteArray(1, char(i << 1)) + hex("09") + QByteArray(1, char(i << 1));
    QByteArray body = hex("07 0006");
    // At 20,440 values apiece, three copies come to 61,320 and four to 81,760; the budget lies
    // between the two.
    for (int key = 0; key < 6; ++key) body += hex("04") + QByteArray(1, char(key)) + bomb;
    reader.feed(ServerMessages::framed(4, body) + ServerMessages::event(1));
    EXPECT_EQ(recorder.log, QStringList({"event 7 pairs 3", "event 1 pairs 0"}));
    EXPECT_EQ(trace.lines().filter("left out").size(), 1);
    EXPECT_TRUE(trace.contains("pair 3 of 6 left out: value expands to more than"));
}

TEST_F(StreamReaderTest, DeclaredLengthOutOfBoundsIsGarbage) {
    // Declares 8 bytes, one less than the header alone takes.
    const QByteArray tooShort = hex("fb 00000008 0101f3 04");
    // Just the nine header bytes are fed, so a reader that accepted this length would wait for the
    // body and never reach event 2.
    const QByteArray tooLong = ServerMessages::framed(4, hex("07 0000"), StreamReader::kMaxMessageLength + 1);
    reader.feed(tooShort + ServerMessages::event(1) + tooLong.left(9) + ServerMessages::event(2));
    EXPECT_EQ(recorder.log, QStringList({"event 1 pairs 0", "event 2 pairs 0"}));
    EXPECT_TRUE(trace.contains("declared message length 8 out of bounds"));
    EXPECT_TRUE(trace.contains("found byte in buffer: FB and ignored..."));
}

TEST_F(StreamReaderTest, AfterALengthOutOfBoundsOnlyTheStartByteIsPassedOver) {
    // The event begins where the rest of a nine-byte header would have been.
    reader.feed(hex("fb 00000008") + ServerMessages::event(5, {AmfValue(1), AmfValue("ab")}));
    EXPECT_EQ(recorder.log, QStringList({"event 5 pairs 1"}));
    EXPECT_EQ(reader.bufferedBytes(), 0);
}

TEST_F(StreamReaderTest, LengthAtTheBoundWaitsForItsBody) {
    // The limit itself is allowed, so the nine header and three body bytes are kept while the
    // reader waits, not passed over as garbage.
    reader.feed(ServerMessages::framed(4, hex("07 0000"), StreamReader::kMaxMessageLength).left(12));
    EXPECT_TRUE(recorder.log.isEmpty());
    EXPECT_EQ(reader.bufferedBytes(), 12);
}

TEST_F(StreamReaderTest, BodyIsReadInsideItsDeclaredLength) {
    // Content longer than declared: the event's pair runs past the declared end and fails;
    // the bytes after the declared end are the next message.
    const QByteArray longContent = ServerMessages::framed(4, hex("07 0001 0401 0607"), 9 + 5);
    // Content shorter than declared: padding after the content is skipped.
    const QByteArray shortContent = ServerMessages::framed(4, hex("08 0000 ffff fbfb"));
    // left(14) ends the first message after its key 0401, so the next byte is event 1's start
    // byte, which a read past the end would take for the value. The padding ends in fbfb, two
    // start bytes, so a scan resumed right after the content would look for messages there.
    reader.feed(longContent.left(14) + ServerMessages::event(1) + shortContent + ServerMessages::event(2));
    EXPECT_EQ(recorder.log,
              QStringList({"event 7 pairs 0", "event 1 pairs 0", "event 8 pairs 0", "event 2 pairs 0"}));
}

TEST_F(StreamReaderTest, UnknownTypeIsSkippedByItsDeclaredLength) {
    // The body of a type-7 message holds a complete event; it must not be read as one.
    reader.feed(ServerMessages::framed(7, ServerMessages::event(99)) + ServerMessages::event(1));
    EXPECT_EQ(recorder.log, QStringList({"event 1 pairs 0"}));
    EXPECT_TRUE(trace.contains("message of type 7"));
}

TEST_F(StreamReaderTest, TruncatedResponseFieldsDropTheMessageOnly) {
    // The first response has one of its two return-code bytes, 9 + 2 = 11 bytes in all. The second
    // announces a text of five bytes and holds two. The event stops before its pair count, 9 + 1 =
    // 10.
    reader.feed(ServerMessages::framed(3, hex("01 00")) +
                ServerMessages::framed(3, hex("01 0000 73 0005 6869")) +
                ServerMessages::framed(4, hex("07")) + ServerMessages::event(1));
    EXPECT_EQ(recorder.log, QStringList({"event 1 pairs 0"}));
    EXPECT_TRUE(trace.contains("operation response of 11 bytes is truncated"));
    EXPECT_TRUE(trace.contains("event message of 10 bytes is truncated"));
}

TEST_F(StreamReaderTest, InitResponseWithoutBodyByte) {
    reader.feed(ServerMessages::framed(1, QByteArray()) + ServerMessages::event(1));
    EXPECT_EQ(recorder.log, QStringList({"init", "event 1 pairs 0"}));
}

TEST_F(StreamReaderTest, BodilessMessageThatEndsTheDataIsHandledAtOnce) {
    // Nine bytes and nothing after them: no tenth byte may be waited for, whole or split.
    const struct {
        int type;
        const char* seen;  // the unit handed on, or the trace line of a message dropped
    } rows[] = {{1, "init"},
                {3, "operation response of 9 bytes is truncated"},
                {4, "event message of 9 bytes is truncated"},
                {7, "message of type 7 (9 bytes) skipped"}};
    for (const auto& row : rows) {
        const QByteArray message = ServerMessages::framed(row.type, QByteArray());
        ASSERT_EQ(message.size(), 9);
        // 0 delivers the message whole, 1 cuts after the start byte, 5 after the length field and
        // 8 just before the type byte.
        for (const int split : {0, 1, 5, 8}) {
            SCOPED_TRACE(QStringLiteral("type %1 split at %2").arg(row.type).arg(split).toStdString());
            ReaderRecorder seen;
            StreamReader fresh(seen.callbacks());
            trace.clear();
            if (split > 0) {
                fresh.feed(message.left(split));
                EXPECT_TRUE(seen.log.isEmpty());
                EXPECT_EQ(fresh.bufferedBytes(), split);
            }
            fresh.feed(message.mid(split));
            EXPECT_EQ(fresh.bufferedBytes(), 0);
            // Type 1 alone calls back; for the dropped types the trace line is the sign that they
            // were handled.
            if (row.type == 1) {
                EXPECT_EQ(seen.log, QStringList({"init"}));
            } else {
                EXPECT_TRUE(seen.log.isEmpty());
                EXPECT_TRUE(trace.contains(row.seen));
            }
        }
    }
}

TEST_F(StreamReaderTest, ResetInsideACallbackEndsThePass) {
    // The reader is built from its callbacks, yet this callback needs the reader, so it captures a
    // pointer that must be set before the first feed.
    StreamReader* self = nullptr;
    ReaderRecorder seen;
    auto callbacks = seen.callbacks();
    callbacks.initResponse = [&] {
        seen.log << QStringLiteral("init");
        self->reset();
    };
    StreamReader resetting(callbacks);
    self = &resetting;
    // Event 1 is already in the buffer when the callback resets the reader and has to vanish with
    // it. The later feed shows that the reader stays usable.
    resetting.feed(ServerMessages::initResponse() + ServerMessages::event(1));
    EXPECT_EQ(seen.log, QStringList({"init"}));
    EXPECT_EQ(resetting.bufferedBytes(), 0);
    resetting.feed(ServerMessages::event(2));
    EXPECT_EQ(seen.log, QStringList({"init", "event 2 pairs 0"}));
}

TEST_F(StreamReaderTest, PayloadTextNeverReachesTheTrace) {
    // The first message is well formed. The second fails, since 0f announces seven text bytes and
    // six follow, so the lines traced for a failed pair are checked too.
    reader.feed(ServerMessages::operationResponse(5, 0, {AmfValue(3), AmfValue("s3cr3t-payload")}) +
                ServerMessages::framed(4, hex("07 0001 0401 06 0f") + QByteArray("s3cr3t")));
    for (const QString& line : trace.lines()) EXPECT_FALSE(line.contains("s3cr3t")) << line.toStdString();
}
