/*
 * Runs the link client against a fake socket and a manual clock, so that server bytes and passing
 * time are both under the test's control. The fixture connects a client, feeds it the init
 * response and records the events it dispatches; tests then push server messages and check the
 * records, the trace or the bytes written back. Further tests cover the loss of a silent link
 * while pings go out, and the per-module registry behind UniCore::core. Anything a test pushes
 * must follow the init response, which the fixture has already delivered.
 */
#include <gtest/gtest.h>

#include "link/realtime/CustomEvent.h"
#include "link/realtime/ServerEvent.h"
#include "link/realtime/ServerResponse.h"
#include "link/realtime/UniCore.h"
#include "platform/Trace.h"
#include "support/FakeSocket.h"
#include "support/ManualClock.h"
#include "support/link_peer/ClientStreamParser.h"
#include "support/link_peer/ServerMessages.h"

using link::ServerEvent;
using link::ServerResponse;
using link::UniCore;
using platform::AmfValue;
using testing_support::ServerMessages;

namespace {

class UniCoreTest : public ::testing::Test {
protected:
    UniCoreTest() {
        core.addEventListener(ServerResponse::INFO, this, [this](platform::Event& e) {
            // The cast is to a reference, so an event of another class under this type would throw
            // std::bad_cast instead of passing unnoticed.
            responses.push_back(dynamic_cast<ServerResponse&>(e).arg);
            order << e.type();
        });
        core.addEventListener(ServerEvent::INFO, this, [this](platform::Event& e) {
            const auto* record = dynamic_cast<ServerEvent&>(e).record();
            // ASSERT_NE returns from the enclosing function, which here is the lambda: a null
            // record ends this listener call, not the test itself. The record is then copied, so
            // the list does not depend on the event's lifetime.
            ASSERT_NE(record, nullptr);
            serverEvents.push_back(*record);
            order << e.type();
        });
        core.addEventListener(link::CustomEvent::TYPE, this,
                              [this](platform::Event& e) { order << e.type(); });
        core.initializeConnection();
        sockets.last()->acceptConnection();
        sockets.last()->pushBytes(ServerMessages::initResponse());
        // Discards what the client wrote while connecting, so that a later takeWritten returns
        // just the bytes the test itself caused.
        sockets.last()->takeWritten();
    }

    testing_support::ManualClock clock;
    testing_support::FakeSocketFactory sockets;
    // Declared after the clock and the socket factory, so both are in place when the client is
    // built and are destroyed after it.
    UniCore core{{QStringLiteral("UniCoreTest")}};
    std::vector<link::ResponseRecord> responses;
    std::vector<link::ServerEventRecord> serverEvents;
    QStringList order;
};

}  // namespace

TEST_F(UniCoreTest, ResponsesArriveAsResponseInfo) {
    // Both responses arrive in one chunk of bytes, so the client has to split them itself. The
    // list alternates number and value: 2 followed by "text" is read back as data.value(2).
    sockets.last()->pushBytes(
        ServerMessages::operationResponse(21, -7, {AmfValue(2), AmfValue("text")}, QStringLiteral("dm")) +
        ServerMessages::operationResponse(22, 0, {AmfValue(3), AmfValue("x")}));
    // ASSERT rather than EXPECT, because the lines below index the vector and must not run on a
    // shorter one.
    ASSERT_EQ(responses.size(), 2u);
    EXPECT_EQ(responses[0].code, 21);
    EXPECT_EQ(responses[0].rCode, -7);
    EXPECT_EQ(responses[0].dMes, QStringLiteral("dm"));
    EXPECT_EQ(responses[0].data.value(2).asString(), QStringLiteral("text"));
    EXPECT_EQ(responses[1].dMes, QString());  // no debug text: ""
}

TEST_F(UniCoreTest, EventsArriveAsInformatorEventAfterTheBuiltInHook) {
    sockets.last()->pushBytes(ServerMessages::event(12, {AmfValue(4), AmfValue("e")}) +
                              ServerMessages::event(0));
    ASSERT_EQ(serverEvents.size(), 2u);
    EXPECT_EQ(serverEvents[0].code, 12);
    EXPECT_EQ(serverEvents[0].data.value(4).asString(), QStringLiteral("e"));
    EXPECT_EQ(serverEvents[1].code, 0);
    // Event 0 raises no CustomEvent; the others raise it before "informator_event".
    EXPECT_EQ(order, QStringList({link::CustomEvent::TYPE, ServerEvent::INFO, ServerEvent::INFO}));
}

TEST_F(UniCoreTest, TraceLineCarriesCodesAndSizesButNoPayload) {
    platform::TraceCapture trace;
    sockets.last()->pushBytes(ServerMessages::operationResponse(
        21, 3, {AmfValue(2), AmfValue("secret-payload")}, QStringLiteral("debug-secret")));
    // The list {2, "secret-payload"} is one number and value pair, hence 1 parameter, and
    // "debug-secret" has 12 characters. Both texts contain "secret", so the loop below catches a
    // leak of either one.
    EXPECT_TRUE(
        trace.contains("response to operation 21: return code 3, 1 parameters, debug text of 12 chars"));
    for (const QString& line : trace.lines()) EXPECT_FALSE(line.contains("secret")) << line.toStdString();
}

TEST_F(UniCoreTest, OperationSendsTheListAndDropsRefusals) {
    core.operation(5, {AmfValue(2), AmfValue("{}")});
    testing_support::ClientStreamParser parser;
    // Taking the written bytes also empties the buffer, so the check after disconnect sees only
    // what the refused operation would have added.
    const auto units = parser.feed(sockets.last()->takeWritten());
    ASSERT_EQ(units.size(), 1u);
    EXPECT_EQ(units[0].code, 5);
    EXPECT_EQ(units[0].payloadFormat(), 2);
    EXPECT_EQ(units[0].payloadText(), QStringLiteral("{}"));
    core.disconnect();
    core.operation(5, {AmfValue(2), AmfValue("{}")});  // dropped without notice
    EXPECT_TRUE(sockets.last()->written().isEmpty());
}

// A server that stops sending is found out while the client pings: nothing read for the
// module's silence limit (15 s by default) since a ping went out, and the link counts as lost.
// Bytes that finish no unit (part of a declared message) are no sign of life.
TEST_F(UniCoreTest, ALinkThatStopsSendingWhilePingedCountsAsLost) {
    // An 8 MiB message declared, 1 MiB of its body sent.
    const QByteArray stalledMessage =
        ServerMessages::framed(3, QByteArray(1024 * 1024, 'x'), 8 * 1024 * 1024);
    struct Case {
        const char* name;
        QByteArray sentAfterInit;
        bool answerPings;
    };
    // The third case tells bytes from finished units: the socket keeps receiving data, yet the
    // link must still be given up.
    const Case cases[] = {
        {"nothing after the init response", {}, false},
        {"a message stops arriving", stalledMessage, false},
        {"a message stops arriving while ping replies come", stalledMessage, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case connects afresh, so sockets.last() has to be read again after this call to get
        // the new socket.
        core.initializeConnection();
        testing_support::FakeSocket& socket = *sockets.last();
        socket.acceptConnection();
        socket.pushBytes(ServerMessages::initResponse());
        if (!c.sentAfterInit.isEmpty()) socket.pushBytes(c.sentAfterInit);
        socket.takeWritten();
        QStringList closes;
        core.addEventListener(link::TarrowCore::CLOSE, &closes,
                              [&closes](platform::Event& e) { closes << e.type(); });
        platform::TraceCapture trace;

        // The first ping, 1 s after the init response, starts the count.
        for (int second = 1; second <= 15; ++second) {
            clock.advance(1000);
            // In the stalled case 7 MiB of the declared body are still due, so these replies are
            // swallowed as body bytes and complete no unit.
            if (c.answerPings) socket.pushBytes(ServerMessages::pingReply(1, 0));
        }
        // At 15 s only 14 s have passed since the first ping at 1 s, so the link still stands. The
        // next second brings the silence to 15000 ms and closes it.
        EXPECT_TRUE(core.isConnected());
        EXPECT_TRUE(closes.isEmpty());
        clock.advance(1000);
        EXPECT_FALSE(core.isConnected());
        EXPECT_EQ(closes, QStringList{link::TarrowCore::CLOSE});
        EXPECT_TRUE(trace.contains("for 15000 ms of pinging"));
        if (!c.sentAfterInit.isEmpty()) {
            EXPECT_TRUE(trace.contains("a message of 8388608 bytes declared"));
        }
        EXPECT_EQ(socket.closeCount(), 1);
        // The list is local to this pass of the loop while the client lives on, so its listener
        // must go before the list does.
        core.removeEventListeners(&closes);
    }
}

TEST_F(UniCoreTest, ALinkThatAnswersItsPingsStaysUp) {
    bool closed = false;
    core.addEventListener(link::TarrowCore::CLOSE, this, [&closed](platform::Event&) { closed = true; });
    for (int second = 0; second < 60; ++second) {
        clock.advance(1000);
        // A reply follows each second's advance, so the silence stays far below the 15 s limit
        // throughout the minute.
        sockets.last()->pushBytes(ServerMessages::pingReply(1, 0));
    }
    EXPECT_TRUE(core.isConnected());
    EXPECT_FALSE(closed);

    // Without pings there is nothing to answer: a quiet server is not a lost one.
    core.setPingInterval(0);
    // This is four times the silence limit with nothing received; with pings off the count does
    // not start.
    clock.advance(60'000);
    EXPECT_TRUE(core.isConnected());
    EXPECT_FALSE(closed);
}

TEST(UniCoreRegistry, CoreIsTheLatestClientOfTheModule) {
    testing_support::FakeSocketFactory sockets;
    const link::UniCoreSettings game{QStringLiteral("RegistryGame")};
    const link::UniCoreSettings lobby{QStringLiteral("RegistryLobby")};
    {
        UniCore first(game);
        UniCore second(game);
        UniCore other(lobby);
        // With two clients of one module alive, the one built last is returned. The other module
        // is looked up by its own settings and does not disturb the result.
        EXPECT_EQ(UniCore::core(game), &second);
        EXPECT_EQ(UniCore::core(lobby), &other);
    }
    platform::TraceCapture trace;
    // The clients of the block above are destroyed by now and must have left the registry, or this
    // would return a dangling pointer instead of making a new client.
    UniCore* made = UniCore::core(game);  // none left: made on demand and kept
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(UniCore::core(game), made);
    EXPECT_TRUE(trace.contains("no link client of RegistryGame yet"));
}

TEST(UniCoreRegistry, ModuleSettingsDecideCoreAndItsTrace) {
    testing_support::FakeSocketFactory sockets;
    // With the second setting false, core returns null for a module without a client instead of
    // making one.
    EXPECT_EQ(UniCore::core({QStringLiteral("RegistryDominoGame"), false}), nullptr);
    platform::TraceCapture trace;
    // With the third setting false the client is still made on demand, but the trace line naming
    // the module is left out.
    EXPECT_NE(UniCore::core({QStringLiteral("RegistryBura"), true, false}), nullptr);
    EXPECT_FALSE(trace.contains("RegistryBura"));
}
