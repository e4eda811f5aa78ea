/*
 * Drives a TarrowCore through fake sockets and a manual clock, so connecting, receiving, pinging
 * and closing happen at once and in a fixed order. Tests push server bytes into the socket, then
 * check the event types raised, the hooks called and the bytes written. The link passes through
 * stages that decide what is allowed: an accepted socket sends the init message, and the server's
 * init response then opens the way for operations and pings. Disconnecting closes the socket at
 * once but raises its close event from a later poll.
 */
#include <gtest/gtest.h>

#include "link/realtime/CoreConstants.h"
#include "link/realtime/CustomEvent.h"
#include "link/realtime/CustomResponse.h"
#include "link/realtime/DebugOut.h"
#include "link/realtime/InitializeConnectionResponse.h"
#include "link/realtime/JoinEvent.h"
#include "link/realtime/JoinResponse.h"
#include "link/realtime/LeaveEvent.h"
#include "link/realtime/LeaveResponse.h"
#include "link/realtime/MessageWriter.h"
#include "link/realtime/TarrowCore.h"
#include "link/realtime/TarrowErrorEvent.h"
#include "link/realtime/TimeModelLight.h"
#include "platform/Trace.h"
#include "support/FakeSocket.h"
#include "support/ManualClock.h"
#include "support/link_peer/ClientStreamParser.h"
#include "support/link_peer/ServerMessages.h"

using link::CoreConstants;
using link::TarrowCore;
using platform::AmfValue;
using testing_support::ClientStreamParser;
using testing_support::ClientUnit;
using testing_support::FakeSocket;
using testing_support::ServerMessages;

namespace {

// Exposes the protected operation path and records the hooks' calls.
class TestCore : public TarrowCore {
public:
    using TarrowCore::sendOperation;
    QStringList hooks;

protected:
    void parseResponseData(int op, int rc, const link::ParamTable& data,
                           const QString& debugMessage) override {
        TarrowCore::parseResponseData(op, rc, data, debugMessage);
        hooks << QStringLiteral("response %1").arg(op);
    }
    void parseEventData(int code, const link::ParamTable& data) override {
        TarrowCore::parseEventData(code, data);
        hooks << QStringLiteral("event %1 pairs %2").arg(code).arg(data.size());
    }
};

class TarrowCoreTest : public ::testing::Test {
protected:
    TarrowCoreTest() {
        // Only the type is noted. Tests that need an event's contents add a listener of their own
        // for it.
        for (const QString& type :
             {link::InitializeConnectionResponse::TYPE, TarrowCore::IO_ERROR, TarrowCore::CLOSE,
              link::TarrowErrorEvent::ERROR, link::JoinResponse::TYPE, link::LeaveResponse::TYPE,
              link::CustomResponse::TYPE, link::JoinEvent::TYPE, link::LeaveEvent::TYPE,
              link::CustomEvent::TYPE})
            core.addEventListener(type, this, [this](platform::Event& e) { events << e.type(); });
    }

    // Refers to the newest socket, so after a second initializeConnection it no longer means the
    // first one; a test that needs the old socket must keep a pointer to it.
    FakeSocket& socket() { return *sockets.last(); }

    // Connects and answers with an init response; clears what was written.
    void connectAndInitialise() {
        // The order matters: the init message goes out on accept, and the init response is read
        // from an open socket. Taking the written bytes and clearing the events hides both from
        // the test that follows.
        core.initializeConnection(QStringLiteral("example.test"), 4530, 843);
        socket().acceptConnection();
        socket().pushBytes(ServerMessages::initResponse());
        socket().takeWritten();
        events.clear();
    }

    // Takes the bytes out of the socket, so each call returns what was written since the last one.
    // The parser is new every time and keeps no half-read unit between calls.
    std::vector<ClientUnit> written() {
        ClientStreamParser parser;
        return parser.feed(socket().takeWritten());
    }

    // The clock and the socket factory stand before the core and so exist when it is built and
    // outlive it when the test ends.
    testing_support::ManualClock clock;
    testing_support::FakeSocketFactory sockets;
    TestCore core;
    QStringList events;
};

}  // namespace

TEST_F(TarrowCoreTest, ConnectsToTheGivenHostAndSendsTheInitMessageOnConnect) {
    core.initializeConnection(QStringLiteral("example.test"), 4531, 844, QStringLiteral("VOVE"));
    ASSERT_EQ(socket().connectRequests().size(), 1u);
    EXPECT_EQ(socket().connectRequests()[0].host, QStringLiteral("example.test"));
    EXPECT_EQ(socket().connectRequests()[0].port, 4531);
    EXPECT_EQ(socket().connectRequests()[0].policyPort, 844);
    EXPECT_EQ(core.state(), TarrowCore::LinkState::Connecting);
    EXPECT_FALSE(core.isConnected());

    // Nothing but accepting the connection triggers the init message. Being connected and being
    // initialised are separate states, and at this point the first alone holds.
    socket().acceptConnection();
    EXPECT_EQ(socket().written(), link::MessageWriter::initMessage(QStringLiteral("VOVE")));
    EXPECT_EQ(socket().flushCount(), 1);
    EXPECT_TRUE(core.isConnected());
    EXPECT_FALSE(core.isConnectionInitialized());
}

TEST_F(TarrowCoreTest, DefaultsAreLocalhostAndTheVoveApplication) {
    core.initializeConnection();
    EXPECT_EQ(socket().connectRequests()[0].host, QStringLiteral("localhost"));
    EXPECT_EQ(socket().connectRequests()[0].port, 4530);
    EXPECT_EQ(socket().connectRequests()[0].policyPort, 843);
}

TEST_F(TarrowCoreTest, OperationBeforeTheInitResponseIsRefusedWithoutAByte) {
    link::DebugOut::getInstance().setUseTrace(true);
    platform::TraceCapture trace;
    core.initializeConnection();
    socket().acceptConnection();
    socket().takeWritten();
    // The socket is open, so the refusal rests on the missing init response and not on the
    // connection. No byte may be written, as a partial message would upset the stream.
    EXPECT_TRUE(core.isConnected());
    EXPECT_FALSE(core.sendOperation(1, {AmfValue(4), AmfValue("abc")}));
    EXPECT_TRUE(socket().written().isEmpty());
    EXPECT_TRUE(
        trace.contains("sendOperation cannot be processed, because the connection is not yet initialized"));
    link::DebugOut::getInstance().setUseTrace(false);
}

TEST_F(TarrowCoreTest, InitResponseInitialisesAndRaisesItsEvent) {
    core.initializeConnection();
    socket().acceptConnection();
    socket().pushBytes(ServerMessages::initResponse());
    EXPECT_TRUE(core.isConnectionInitialized());
    EXPECT_EQ(core.state(), TarrowCore::LinkState::Initialised);
    EXPECT_EQ(events, QStringList({link::InitializeConnectionResponse::TYPE}));
    socket().takeWritten();
    EXPECT_TRUE(core.sendOperation(1, {AmfValue(4), AmfValue("abc")}));
    // Hex 13 declares 19 bytes, start byte and header included. After the nine-byte header come
    // operation code 01 and pair count 0001; 0404 is the integer key 4, and 06 07 616263 is the
    // text "abc", its length 3 stored as 3 * 2 + 1.
    EXPECT_EQ(socket().written().toHex(), QByteArray("fb000000130101f40201000104040607616263"));
}

TEST_F(TarrowCoreTest, OperationAtTheSizeLimitIsSentAndOneByteMoreIsRefused) {
    connectAndInitialise();
    link::TarrowErrorEvent error;
    core.addEventListener(link::TarrowErrorEvent::ERROR, &error,
                          [&](platform::Event& e) { error = dynamic_cast<link::TarrowErrorEvent&>(e); });
    // The text is wrapped in 18 bytes: nine of header, one for the code, two for the pair count,
    // two for the key, one text marker and three for the length. 18 + 65517 = 65535 is the largest
    // message sent; one more character makes 65536.
    EXPECT_TRUE(core.sendOperation(2, {AmfValue(3), AmfValue(QString(65517, 'x'))}));
    EXPECT_EQ(socket().takeWritten().size(), 65535);

    link::DebugOut::getInstance().setUseTrace(true);
    platform::TraceCapture trace;
    EXPECT_FALSE(core.sendOperation(2, {AmfValue(3), AmfValue(QString(65518, 'x'))}));
    link::DebugOut::getInstance().setUseTrace(false);
    EXPECT_TRUE(socket().written().isEmpty());
    EXPECT_EQ(error.getCode(), CoreConstants::ERR_MESSAGE_SIZE);
    EXPECT_EQ(error.getMessage(),
              QStringLiteral("operation payload exceeds maximum size, message sending canceled"));
    EXPECT_TRUE(trace.contains("operation will not be sent -> 65536 exceeds maximum size"));
    // The refusal is traced by size, and the payload itself must not appear in the line.
    for (const QString& line : trace.lines()) EXPECT_FALSE(line.contains("xxxx"));
}

TEST_F(TarrowCoreTest, PingsEveryIntervalAfterTheInitResponseOnly) {
    core.initializeConnection();
    socket().acceptConnection();
    socket().takeWritten();
    // Three intervals pass on an open connection without a ping, so the timer starts with the init
    // response and not with the connection.
    clock.advance(3000);
    EXPECT_TRUE(socket().written().isEmpty());  // no ping before the init response

    socket().pushBytes(ServerMessages::initResponse());
    clock.advance(999);
    EXPECT_TRUE(socket().written().isEmpty());
    clock.advance(1);
    auto units = written();
    ASSERT_EQ(units.size(), 1u);
    EXPECT_EQ(units[0].kind, ClientUnit::Kind::Ping);
    // A ping carries the clock at the moment of sending, which the server's reply returns for
    // measuring the round trip.
    EXPECT_EQ(units[0].clientClock, clock.getTimer());
    clock.advance(2000);
    EXPECT_EQ(written().size(), 2u);
}

TEST_F(TarrowCoreTest, PingIntervalBelowTwoHundredStopsPingingUntilTheNextInitResponse) {
    connectAndInitialise();
    // The new value is stored and can be read back, but being below 200 it stops the running
    // timer.
    core.setPingInterval(100);
    EXPECT_EQ(core.getPingInterval(), 100);
    clock.advance(5000);
    EXPECT_TRUE(socket().written().isEmpty());
    // A further init response starts the timer again with the stored 100, so a ping is due after
    // 100 ms.
    socket().pushBytes(ServerMessages::initResponse());
    clock.advance(100);
    EXPECT_EQ(written().size(), 1u);

    // At 200 or above a change takes effect without a new init response: 1000 ms at 500 give two
    // pings.
    core.setPingInterval(500);
    clock.advance(1000);
    EXPECT_EQ(written().size(), 2u);
}

TEST_F(TarrowCoreTest, RoundTripStatisticsFollowTheSamples) {
    connectAndInitialise();
    struct Step {
        qint32 sample, roundTrip, variance, lowest, highestVariance;
    };
    // The average moves by an eighth of the distance to the new sample: 100 + 80 / 8 = 110, then
    // 110 - 50 / 8 = 103.75, cut to 103. The lowest value follows the samples and not the average,
    // so the third step gives 60.
    const Step steps[] = {{100, 100, 0, 100, 0}, {180, 110, 17, 100, 17}, {60, 103, 24, 60, 24}};
    for (const Step& s : steps) {
        // The reply returns this clock value, so advancing by the sample before pushing it makes
        // the measured time equal the sample. The steps add up to 340 ms, too short for a ping to
        // come due.
        const qint32 sentAt = clock.getTimer();
        clock.advance(s.sample);
        socket().pushBytes(ServerMessages::pingReply(777, sentAt));
        EXPECT_EQ(core.getRoundTripTime(), s.roundTrip) << s.sample;
        EXPECT_EQ(core.getRoundTripTimeVariance(), s.variance) << s.sample;
        EXPECT_EQ(core.getLowestRoundTripTime(), s.lowest) << s.sample;
        EXPECT_EQ(core.getHighestRoundTripTimeVariance(), s.highestVariance) << s.sample;
    }
    EXPECT_EQ(core.getLastRoundTripTime(), 0);
}

TEST_F(TarrowCoreTest, DisconnectOnANeverConnectedClientRaisesCloseOnTheFirstPoll) {
    core.disconnect();
    clock.advance(99);
    EXPECT_TRUE(events.isEmpty());
    clock.advance(1);
    EXPECT_EQ(events, QStringList({TarrowCore::CLOSE}));
    // The poll ends once it has raised the event; ten more periods add nothing.
    clock.advance(1000);
    EXPECT_EQ(events, QStringList({TarrowCore::CLOSE}));
}

TEST_F(TarrowCoreTest, PeerCloseThenDisconnectRaisesCloseTwice) {
    connectAndInitialise();
    socket().peerClose();
    EXPECT_EQ(events, QStringList({TarrowCore::CLOSE}));
    EXPECT_FALSE(core.isConnectionInitialized());
    EXPECT_FALSE(core.sendOperation(1));
    clock.advance(5000);
    EXPECT_TRUE(socket().written().isEmpty());  // pings stopped
    // The peer's close has already raised one event. Disconnecting afterwards starts a poll of its
    // own, which raises a second, so listeners must cope with two.
    core.disconnect();
    clock.advance(100);
    EXPECT_EQ(events, QStringList({TarrowCore::CLOSE, TarrowCore::CLOSE}));
}

TEST_F(TarrowCoreTest, DisconnectClosesTheSocketAndStopsEverything) {
    connectAndInitialise();
    core.disconnect();
    EXPECT_EQ(socket().closeCount(), 1);
    EXPECT_FALSE(core.isConnected());
    EXPECT_FALSE(core.isConnectionInitialized());
    // Covers three ping intervals and the poll: no ping is written, and closing the socket and the
    // poll together raise a single close event.
    clock.advance(3000);
    EXPECT_TRUE(socket().written().isEmpty());
    EXPECT_EQ(events, QStringList({TarrowCore::CLOSE}));
}

TEST_F(TarrowCoreTest, DisconnectAbandonsAnAttemptUnderWay) {
    core.initializeConnection();
    core.disconnect();
    // The socket is closed even though it never connected; otherwise the attempt could still
    // succeed after the caller gave up.
    EXPECT_EQ(socket().closeCount(), 1);
    EXPECT_FALSE(socket().isConnecting());
}

TEST_F(TarrowCoreTest, FailedAttemptRaisesIoErrorAndStaysNotConnected) {
    core.initializeConnection();
    socket().failConnection(QStringLiteral("Connection refused"));
    EXPECT_EQ(events, QStringList({TarrowCore::IO_ERROR}));
    EXPECT_EQ(core.state(), TarrowCore::LinkState::NotConnected);
    EXPECT_EQ(sockets.created(), 1);  // no retry of its own
}

TEST_F(TarrowCoreTest, NewAttemptStartsWithAnEmptyBufferAndIgnoresTheOldSocket) {
    connectAndInitialise();
    // Kept because socket() will mean the new one from the next attempt on. It may be used only
    // until the clock advances below, when the old socket is released.
    FakeSocket* old = &socket();
    const QByteArray event = ServerMessages::event(7, {AmfValue(1), AmfValue("a")});
    // Five bytes hold the start byte and the length field. Were they kept, the remainder pushed
    // later would complete the message and the hook would see event 7 twice.
    old->pushBytes(event.left(5));  // a partial message of the old connection

    core.initializeConnection();
    EXPECT_EQ(old->closeCount(), 1);
    EXPECT_EQ(sockets.created(), 2);
    EXPECT_FALSE(core.isConnectionInitialized());
    // Late notifications of the abandoned socket change nothing.
    old->onConnected();
    old->onClosed();
    old->onDataArrived();
    EXPECT_TRUE(events.isEmpty());

    socket().acceptConnection();
    EXPECT_EQ(written().size(), 1u);      // the init message of the new connection
    EXPECT_FALSE(core.sendOperation(1));  // not before the new connection's init response
    socket().pushBytes(event.mid(5));     // the old message's rest is garbage here
    socket().pushBytes(ServerMessages::initResponse() + event);
    EXPECT_EQ(core.hooks, QStringList({"event 7 pairs 1"}));
    EXPECT_TRUE(core.sendOperation(1));
    clock.advance(1);  // releases the old socket
    // The old socket is released by a timer and not inside initializeConnection; created() still
    // counts both, while sockets() now lists the one that remains.
    EXPECT_EQ(sockets.sockets().size(), 1u);
}

TEST_F(TarrowCoreTest, NewAttemptCancelsThePendingDisconnectPoll) {
    connectAndInitialise();
    core.disconnect();
    core.initializeConnection();
    socket().acceptConnection();
    socket().pushBytes(ServerMessages::initResponse());
    // The poll from the disconnect was due at 100 ms. Left running, it would raise a close event
    // although the new connection is up.
    clock.advance(500);
    EXPECT_EQ(events, QStringList({link::InitializeConnectionResponse::TYPE}));
}

TEST_F(TarrowCoreTest, BuiltInHooksRaiseTheRoomRecords) {
    connectAndInitialise();
    platform::AmfArray actors;
    actors.dense = {AmfValue(1), AmfValue(2)};
    int joinedActor = -1;
    core.addEventListener(link::JoinResponse::TYPE, &joinedActor, [&](platform::Event& e) {
        joinedActor = dynamic_cast<link::JoinResponse&>(e).getActorNo();
    });
    // The response carries the actor number 9 under key 254. The event carries the actor list
    // under key 252, which the core keeps for getActorNumbers.
    socket().pushBytes(ServerMessages::operationResponse(255, 0, {AmfValue(254), AmfValue(9)}) +
                       ServerMessages::event(255, {AmfValue(252), AmfValue(actors)}));
    EXPECT_EQ(joinedActor, 9);
    EXPECT_EQ(core.getActorNumbers(), QList<qint32>({1, 2}));
    // None of these six units carries an actor list, and the stored one is empty afterwards. Of
    // the eight units in this test six raise an event; the other codes have no record of their
    // own, yet event 12 still reaches the hook.
    socket().pushBytes(ServerMessages::operationResponse(254, 0) + ServerMessages::operationResponse(253, 0) +
                       ServerMessages::operationResponse(12, 0) + ServerMessages::event(254) +
                       ServerMessages::event(0) + ServerMessages::event(12));
    EXPECT_TRUE(core.getActorNumbers().isEmpty());
    EXPECT_EQ(events,
              QStringList({link::JoinResponse::TYPE, link::JoinEvent::TYPE, link::LeaveResponse::TYPE,
                           link::CustomResponse::TYPE, link::LeaveEvent::TYPE, link::CustomEvent::TYPE}));
    EXPECT_EQ(core.hooks.last(), QStringLiteral("event 12 pairs 0"));
}

TEST_F(TarrowCoreTest, RoomOperationsWriteTheirPairs) {
    connectAndInitialise();
    EXPECT_TRUE(core.sendJoinRequest(QStringLiteral("g")));
    EXPECT_TRUE(core.sendLeaveRequest());
    link::ParamTable data;
    data.insert(1, AmfValue("v"));
    // The values list alternates keys and values, so four pairs give eight entries: data under
    // 245, then 4 under 247, the targets under 252 and the last argument under 246.
    EXPECT_TRUE(core.raiseCustomEvent(data, 4, QList<qint32>({5, 6}), 1));
    EXPECT_TRUE(core.raiseCustomEventWithCode(9, data, 0, QList<qint32>({5}), 2));
    EXPECT_TRUE(core.raiseCustomEvent(data));
    const auto units = written();
    ASSERT_EQ(units.size(), 5u);
    EXPECT_EQ(units[0].code, 255);
    EXPECT_EQ(units[0].values, std::vector<AmfValue>({AmfValue(255), AmfValue("g")}));
    EXPECT_EQ(units[1].code, 254);
    EXPECT_EQ(units[1].pairCount, 0);

    EXPECT_EQ(units[2].code, 253);
    ASSERT_EQ(units[2].values.size(), 8u);
    EXPECT_EQ(units[2].values[0], AmfValue(245));
    const platform::AmfObject* object = units[2].values[1].object();
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->className, QString());
    // The integer key 1 of the table becomes a member named "1" in an object without a class name.
    EXPECT_EQ(*object->member(QStringLiteral("1")), AmfValue("v"));
    EXPECT_EQ(units[2].values[2], AmfValue(247));
    EXPECT_EQ(units[2].values[3], AmfValue(4));
    EXPECT_EQ(units[2].values[4], AmfValue(252));
    EXPECT_EQ(units[2].values[5].kind(), AmfValue::Kind::VectorInt);
    EXPECT_EQ(units[2].values[5].vector()->items, std::vector<AmfValue>({AmfValue(5), AmfValue(6)}));
    EXPECT_EQ(units[2].values[6], AmfValue(246));
    EXPECT_EQ(units[2].values[7], AmfValue(1));

    // The event code comes first under 244 and moves the other pairs back by two, so the targets
    // stand at index 7. They are written as a plain array here, whereas the call without a code
    // writes an integer vector.
    ASSERT_EQ(units[3].values.size(), 10u);
    EXPECT_EQ(units[3].values[0], AmfValue(244));
    EXPECT_EQ(units[3].values[1], AmfValue(9));
    EXPECT_TRUE(units[3].values[7].isArray());
    // Three pairs remain when no targets are given: the key is left out and not sent with an empty
    // list.
    EXPECT_EQ(units[4].values.size(), 6u);  // no target list
}

TEST_F(TarrowCoreTest, MirroredCustomEventsReachTheOwnHook) {
    connectAndInitialise();
    core.setMirrorCustomEvents(true);
    link::ParamTable data;
    data.insert(1, AmfValue("v"));
    // With mirroring on, the core calls its own event hook without any bytes from the server. An
    // event raised without a code arrives as 253, the others under the code given.
    core.raiseCustomEvent(data);
    core.raiseCustomEventWithCode(9, data);
    EXPECT_EQ(core.hooks, QStringList({"event 253 pairs 1", "event 9 pairs 1"}));
}

TEST_F(TarrowCoreTest, PingRepliesFeedTheTimeModel) {
    auto& light = link::TimeModelLight::getInstance();
    // The time model is a singleton shared between tests. Its estimate has to be open for the
    // reply to set it, and the last line opens it again for the tests that follow.
    light.setServerTimeStatic(false);
    connectAndInitialise();
    const qint32 sentAt = clock.getTimer();
    clock.advance(40);
    socket().pushBytes(ServerMessages::pingReply(10'000, sentAt));
    // The server's clock was read about halfway through the 40 ms round trip, so half of it is
    // added: 10,000 + 20. The estimate is then fixed.
    EXPECT_EQ(light.getMServerTime(), 10'020);
    EXPECT_TRUE(light.isServerTimeStatic());

    core.setServerTime();  // unfixes the estimate and pings at once
    EXPECT_FALSE(light.isServerTimeStatic());
    EXPECT_EQ(written().size(), 1u);
    light.setServerTimeStatic(false);
}

TEST_F(TarrowCoreTest, BooleanToInt) {
    EXPECT_EQ(TarrowCore::booleanToInt(true), 1);
    EXPECT_EQ(TarrowCore::booleanToInt(false), 0);
}

TEST(TarrowCorePair, APartialMessageOnOneClientDoesNotDelayAnother) {
    testing_support::ManualClock clock;
    testing_support::FakeSocketFactory sockets;
    TestCore first;
    TestCore second;
    // Neither client gets an init response, and events are still passed on: initialisation holds
    // back sending, not receiving.
    for (TestCore* core : {&first, &second}) {
        core->initializeConnection();
        sockets.last()->acceptConnection();
    }
    FakeSocket* firstSocket = sockets.sockets()[0];
    FakeSocket* secondSocket = sockets.sockets()[1];
    const QByteArray event = ServerMessages::event(7);
    // Four bytes stop inside the length field, so the first client has to wait. The second
    // completes the same event meanwhile, which would fail if the two shared a receive buffer.
    firstSocket->pushBytes(event.left(4));
    secondSocket->pushBytes(event);
    EXPECT_TRUE(first.hooks.isEmpty());
    EXPECT_EQ(second.hooks, QStringList({"event 7 pairs 0"}));
    firstSocket->pushBytes(event.mid(4));
    EXPECT_EQ(first.hooks, QStringList({"event 7 pairs 0"}));
}
