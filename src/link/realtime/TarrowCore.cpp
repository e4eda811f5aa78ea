/*
 * Runs one client link over a replaceable socket: connecting, the init handshake, operations,
 * pings and the events raised to listeners. connect() wires a new socket whose data goes through
 * readBytesFromSocket() into the stream reader, and the reader calls back into onInitResponse(),
 * parseResponseData(), parseEventData() or handlePingResult(). Sending depends on
 * _connectionInitialized, which the init response sets and the closing paths clear. Listeners run
 * inside these calls and may reconnect or disconnect at once, so state is brought up to date
 * before an event is dispatched.
 */
#include "link/realtime/TarrowCore.h"

#include "link/realtime/CoreConstants.h"
#include "link/realtime/CustomEvent.h"
#include "link/realtime/CustomResponse.h"
#include "link/realtime/DebugOut.h"
#include "link/realtime/DictionaryUtils.h"
#include "link/realtime/InitializeConnectionResponse.h"
#include "link/realtime/JoinEvent.h"
#include "link/realtime/JoinResponse.h"
#include "link/realtime/LeaveEvent.h"
#include "link/realtime/LeaveResponse.h"
#include "link/realtime/MessageWriter.h"
#include "link/realtime/TarrowErrorEvent.h"
#include "link/realtime/TimeModelHeavy.h"
#include "link/realtime/TimeModelLight.h"
#include "platform/Trace.h"
#include "platform/net/Socket.h"

namespace link {
namespace {

void debugLine(const QString& line) {
    DebugOut::getInstance().debug(line);
}

// Two's-complement 32-bit arithmetic, as the round-trip formulas are defined.
qint32 wrap(qint64 value) {
    // The detour through unsigned types keeps the low 32 bits: 2147483648 comes out as
    // -2147483648.
    return static_cast<qint32>(static_cast<quint32>(static_cast<quint64>(value)));
}

}  // namespace

// The reader's callbacks capture this, which holds because the reader is a member and goes with
// the object. Responses and events pass through the virtual hooks, so a subclass override sees
// them first. The time model is a shared instance that this class points to and does not own.
TarrowCore::TarrowCore()
    : _socketBuffer(StreamReader::Callbacks{
          [this] { onInitResponse(); },
          [this](int operationCode, int returnCode, const ParamTable& data, const QString& debugText) {
              parseResponseData(operationCode, returnCode, data, debugText);
          },
          [this](int eventCode, const ParamTable& data) { parseEventData(eventCode, data); },
          [this](qint32 serverTime, qint32 clientTime) { handlePingResult(serverTime, clientTime); },
      }),
      _timeModel(&TimeModelLight::getInstance()) {}

TarrowCore::~TarrowCore() {
    if (_socket) _socket->close();
}

bool TarrowCore::isConnected() const {
    return _socket && _socket->isConnected();
}

// Connecting

void TarrowCore::initializeConnection(const QString& serverURL, int dataPort, int policyPort,
                                      const QString& applicationId) {
    _serverURL = serverURL;
    _dataPort = dataPort;
    _policyPort = policyPort;
    _applicationId = applicationId;
    connect();
}

void TarrowCore::connect() {
    // A new attempt abandons the earlier one: its socket, its unread bytes and its pending
    // disconnect poll. Nothing of the earlier connection reaches the listeners afterwards.
    retireSocket();
    _disconnectTimer.stop();
    _pingTimer.stop();
    _connectionInitialized = false;
    _socketBuffer.reset();
    // Must match the count that reset() has just set to zero, or the next read would compare
    // against the old connection's number.
    m_unitsSeen = 0;
    m_quietSinceMs.reset();

    _socket = platform::socketFactory().createSocket();
    // The handlers keep this raw pointer as an identity and compare it with _socket. A retired
    // socket has been moved out of _socket, so its late notifications fail the comparison; it is
    // also still alive while the new one is created, so the two cannot share an address.
    platform::Socket* socket = _socket.get();
    socket->onConnected = [this, socket] { onConnect(socket); };
    socket->onClosed = [this, socket] { onClose(socket); };
    socket->onDataArrived = [this, socket] { onData(socket); };
    socket->onIoError = [this, socket](const QString& error) { onError(socket, IO_ERROR, error); };
    socket->onSecurityError = [this, socket](const QString& error) {
        onError(socket, SECURITY_ERROR, error);
    };

    // Set before connectToHost(), so that a failure reported from within that call is not
    // overwritten with Connecting.
    m_state = LinkState::Connecting;
    debugLine(QStringLiteral("connecting to %1:%2 (policy xmlsocket://%1:%3)")
                  .arg(_serverURL, QString::number(_dataPort), QString::number(_policyPort)));
    socket->connectToHost(_serverURL, static_cast<quint16>(_dataPort), static_cast<quint16>(_policyPort));
}

// Leaves _socket null, so isConnected() is false afterwards and callers must not use the pointer
// until a new socket is made. The clearing is deferred because the caller may be running inside a
// notification of this very socket.
void TarrowCore::retireSocket() {
    if (!_socket) return;
    _socket->close();
    m_retiredSockets.push_back(std::move(_socket));
    m_releaseTimer.callLater(0, [this] { m_retiredSockets.clear(); });
}

// A connected socket is not yet a usable link: the application id goes out first, and
// sendOperation() keeps refusing until the server has answered it.
void TarrowCore::onConnect(platform::Socket* socket) {
    if (socket != _socket.get()) return;
    m_state = LinkState::SocketConnected;
    debugLine(QStringLiteral("socket connected, sending init message"));
    socket->write(MessageWriter::initMessage(_applicationId));
    socket->flush();
}

// The flag and the state are set before the event goes out, so a listener can send its first
// operation, such as a join, directly from its handler.
void TarrowCore::onInitResponse() {
    _connectionInitialized = true;
    m_state = LinkState::Initialised;
    m_quietSinceMs.reset();
    debugLine(QStringLiteral("init response received"));
    // Started before the event, so that a listener that disconnects at once also stops it.
    startPingTimer();
    InitializeConnectionResponse event;
    dispatchEvent(event);
}

// The socket object stays in _socket after the peer closes; the next connect() retires it.
void TarrowCore::onClose(platform::Socket* socket) {
    if (socket != _socket.get()) return;
    _connectionInitialized = false;
    _pingTimer.stop();
    m_state = LinkState::NotConnected;
    debugLine(QStringLiteral("socket closed by the peer"));
    platform::Event event(CLOSE);
    dispatchEvent(event);
}

void TarrowCore::onData(platform::Socket* socket) {
    if (socket != _socket.get()) return;
    readBytesFromSocket();
}

void TarrowCore::readBytesFromSocket() {
    if (!_socket || !_socket->isConnected()) return;
    const QByteArray bytes = _socket->readAll();
    if (bytes.isEmpty()) return;
    // Callbacks run inside this call and may replace or close the socket, so nothing after it
    // relies on the socket checked above.
    _socketBuffer.feed(bytes);
    // A callback may have started a new attempt, which resets both counts.
    if (_socketBuffer.unitsRead() != m_unitsSeen) {
        // Reached only when a whole unit was read, for example when the count went from 5 to 7.
        // The silence measurement then starts afresh at the next ping.
        m_unitsSeen = _socketBuffer.unitsRead();
        m_quietSinceMs.reset();
    }
}

// Called from sendPing() when the silence limit is reached. The text about an unfinished message
// has to be built before the reader is reset, since that clears both numbers. The event comes
// last: a listener may start a new connection from it, and any state written afterwards would
// spoil that attempt.
void TarrowCore::giveUpSilentLink(qint32 quietMs) {
    QString unfinished;
    if (const qint64 declared = _socketBuffer.pendingMessageLength())
        unfinished = QStringLiteral(" (a message of %1 bytes declared, %2 arrived)")
                         .arg(declared)
                         .arg(_socketBuffer.bufferedBytes());
    platform::trace("link", QStringLiteral("nothing read from %1:%2 for %3 ms of pinging%4; the link counts as lost")
                                .arg(_serverURL, QString::number(_dataPort), QString::number(quietMs), unfinished));
    debugLine(QStringLiteral("link silent, closed"));
    retireSocket();
    _socketBuffer.reset();
    m_unitsSeen = 0;
    m_quietSinceMs.reset();
    _connectionInitialized = false;
    _pingTimer.stop();
    m_state = LinkState::NotConnected;
    platform::Event event(CLOSE);
    dispatchEvent(event);
}

void TarrowCore::onError(platform::Socket* socket, const QString& type, const QString& error) {
    if (socket != _socket.get()) return;
    debugLine(QStringLiteral("Socket throws error: ") + error);
    platform::trace(
        "link", QStringLiteral("%1 of %2:%3: %4").arg(type, _serverURL, QString::number(_dataPort), error));
    // An error on a socket that is still connected leaves the link running and is only reported.
    // Otherwise the link state is cleared before listeners hear of it.
    if (!socket->isConnected()) {
        _connectionInitialized = false;
        _pingTimer.stop();
        m_state = LinkState::NotConnected;
    }
    platform::Event event(type, false, error);
    dispatchEvent(event);
}

// Ends the link at once as far as sending is concerned, but raises CLOSE only from the poll, once
// the socket no longer counts as connected. A connect() before then stops the poll, and that CLOSE
// is not raised.
void TarrowCore::disconnect() {
    debugLine(QStringLiteral("disconnect"));
    // Closing also abandons an attempt still under way, so that it cannot complete later.
    if (_socket) _socket->close();
    _connectionInitialized = false;
    _pingTimer.stop();
    _actorNumbers.clear();
    _timeModel->dispose();
    m_state = LinkState::NotConnected;
    _disconnectTimer.start(_INTERVAL_CHECK_DISCONNECTED, true, [this] {
        // Still connected: the timer keeps running and the next tick looks again.
        if (isConnected()) return;
        // Stopped before the dispatch, so that the poll raises the event once.
        _disconnectTimer.stop();
        platform::Event event(CLOSE);
        dispatchEvent(event);
    });
}

// Sending

bool TarrowCore::sendOperation(int operationCode, const std::vector<platform::AmfValue>& dataObjects) {
    if (!_connectionInitialized) {
        debugLine(
            QStringLiteral("sendOperation cannot be processed, because the connection is not yet initialized "
                           "properly, please wait "
                           "for InitializeConnectionResponse before you try to send any operations."));
        return false;
    }
    // The writer fills this in for a refused message too; the log lines below report it in both
    // cases.
    qint64 length = 0;
    const auto message = MessageWriter::operationMessage(operationCode, dataObjects, &length);
    if (!message) {
        debugLine(QStringLiteral("operation will not be sent -> %1 exceeds maximum size").arg(length));
        platform::trace("link", QStringLiteral("operation %1 of %2 bytes refused: above %3 bytes")
                                    .arg(operationCode)
                                    .arg(length)
                                    .arg(MessageWriter::kOperationSizeLimit));
        TarrowErrorEvent event(
            CoreConstants::ERR_MESSAGE_SIZE,
            QStringLiteral("operation payload exceeds maximum size, message sending canceled"));
        dispatchEvent(event);
        return false;
    }
    // _socket is not null here: the paths that retire it also clear _connectionInitialized, which
    // was checked above.
    _socket->write(*message);
    _socket->flush();
    debugLine(QStringLiteral("operation %1 sent: %2 bytes, %3 values")
                  .arg(operationCode)
                  .arg(length)
                  .arg(dataObjects.size()));
    return true;
}

bool TarrowCore::sendJoinRequest(const QString& gameName) {
    return sendOperation(CoreConstants::OP_JOIN,
                         {platform::AmfValue(CoreConstants::KEY_GAME_ID), platform::AmfValue(gameName)});
}

bool TarrowCore::sendLeaveRequest() {
    return sendOperation(CoreConstants::OP_LEAVE);
}

bool TarrowCore::raiseCustomEvent(const ParamTable& data, int caching,
                                  const std::optional<QList<qint32>>& targetActorList, int receiverGroup) {
    // No code is written into this message. The event code passed here serves just the local
    // mirror, and the target actors go out as an integer vector.
    return raiseEvent(CoreConstants::EV_PROPERTIES_CHANGED, data, caching, targetActorList, receiverGroup,
                      false, true);
}

bool TarrowCore::raiseCustomEventWithCode(int eventCode, const ParamTable& data, int caching,
                                          const std::optional<QList<qint32>>& targetActorList,
                                          int receiverGroup) {
    // Here the code is sent as the first pair, and the target actors go out as a plain array.
    return raiseEvent(eventCode, data, caching, targetActorList, receiverGroup, true, false);
}

bool TarrowCore::raiseEvent(int eventCode, const ParamTable& data, int caching,
                            const std::optional<QList<qint32>>& targetActorList, int receiverGroup,
                            bool withCode, bool asVector) {
    using platform::AmfValue;
    // Keys and values alternate in one flat list: code (optional), data, cache, actor numbers
    // (optional), receiver group. A value added without its key would shift the pairs behind it.
    std::vector<AmfValue> list;
    if (withCode) list = {AmfValue(CoreConstants::KEY_CODE), AmfValue(static_cast<qint32>(eventCode))};
    list.insert(list.end(),
                {AmfValue(CoreConstants::KEY_DATA), DictionaryUtils::serializeDictionaryToObject(data),
                 AmfValue(CoreConstants::KEY_CACHE), AmfValue(static_cast<qint32>(caching))});
    // An absent list leaves the key out altogether, while an empty list still sends the key with
    // an empty collection.
    if (targetActorList) {
        list.emplace_back(CoreConstants::KEY_ACTOR_NUMBERS);
        if (asVector) {
            platform::AmfVector vector;
            vector.kind = AmfValue::Kind::VectorInt;
            for (qint32 actor : *targetActorList) vector.items.emplace_back(actor);
            list.emplace_back(std::move(vector));
        } else {
            platform::AmfArray array;
            for (qint32 actor : *targetActorList) array.dense.emplace_back(actor);
            list.emplace_back(std::move(array));
        }
    }
    list.insert(list.end(),
                {AmfValue(CoreConstants::KEY_RECEIVER_GROUP), AmfValue(static_cast<qint32>(receiverGroup))});
    const bool sent = sendOperation(CoreConstants::OP_RAISE_EVENT, list);
    // The mirror does not depend on sent: with mirroring on, the event is raised locally even when
    // the operation was refused. The mirrored table holds the data entry alone, and it passes
    // through the same virtual hook as a server event, before this method returns.
    if (_mirrorCustomEvents) {
        ParamTable mirrored;
        mirrored.insert(CoreConstants::KEY_DATA, ParamValue(data));
        parseEventData(eventCode, mirrored);
    }
    return sent;
}

// Pinging

void TarrowCore::startPingTimer() {
    _pingTimer.start(_pingInterval, true, [this] { sendPing(); });
}

void TarrowCore::sendPing() {
    // The timer can tick, and setServerTime() can be called, while no initialised link exists;
    // such a ping is dropped silently.
    if (!_connectionInitialized || !isConnected()) return;
    const qint32 now = platform::clock().getTimer();
    if (m_silenceLimitMs > 0) {
        // Silence is measured from the first ping after the last whole unit, not from the unit
        // itself. With a limit of 5000 and pings at 1000, 2000 and so on, the ping at 1000 sets
        // the mark and the one at 6000 finds 5000 ms and gives up.
        if (!m_quietSinceMs) {
            m_quietSinceMs = now;
        } else if (const qint32 quiet = platform::Clock::elapsed(*m_quietSinceMs, now); quiet >= m_silenceLimitMs) {
            giveUpSilentLink(quiet);
            // The socket is gone and a listener may already have begun a new attempt, so no ping
            // may follow.
            return;
        }
    }
    // The clock value travels with the ping and comes back as clientTime, so no table of
    // outstanding pings is needed.
    _socket->write(MessageWriter::pingRequest(now));
    _socket->flush();
}

void TarrowCore::handlePingResult(qint32 serverTime, qint32 clientTime) {
    const qint32 sample = platform::Clock::elapsed(clientTime, platform::clock().getTimer());
    // Half the round trip is added for the way back: a server time of 5000 with a sample of 80
    // gives 5040.
    _timeModel->setMServerTime(wrap(qint64(serverTime) + (sample >> 1)));
    // Zero stands for "no measurement yet", so the first sample is taken over unsmoothed. A sample
    // of 0 leaves that state in place and the next one seeds the values again.
    if (_roundTripTime == 0) {
        _roundTripTime = sample;
        _lowestRoundTripTime = sample;
        _highestRoundTripTimeVariance = 0;
        return;
    }
    // The variance loses a quarter, then gains a quarter of the sample's distance from the updated
    // average, which itself moves an eighth towards the sample. From average 100 and variance 20,
    // a sample of 180 gives 20 - 5 = 15, average 110, deviation 70 >> 2 = 17, variance 32.
    _roundTripTimeVariance = wrap(qint64(_roundTripTimeVariance) - (_roundTripTimeVariance >> 2));
    const qint32 previous = _roundTripTime;
    _roundTripTime = wrap(qint64(_roundTripTime) + (wrap(qint64(sample) - _roundTripTime) >> 3));
    const qint32 deviation = wrap(qint64(sample) - _roundTripTime) >> 2;
    // The sign follows the comparison with the old average, so a fast sample adds as well. With
    // average 100, variance 20 and a sample of 60, the average becomes 95, the deviation -35 >> 2
    // = -9, and the variance 15 + 9 = 24.
    _roundTripTimeVariance = wrap(sample >= previous ? qint64(_roundTripTimeVariance) + deviation
                                                     : qint64(_roundTripTimeVariance) - deviation);
    if (sample < _lowestRoundTripTime) _lowestRoundTripTime = sample;
    if (_roundTripTimeVariance > _highestRoundTripTimeVariance)
        _highestRoundTripTimeVariance = _roundTripTimeVariance;
}

// Time model and tuning

void TarrowCore::setTimeModelToUse(bool useLightWeight) {
    // Returning early matters: choosing the model already in use must not dispose it.
    if (useLightWeight == _useLightWeightTimeModel) return;
    _timeModel->dispose();
    _useLightWeightTimeModel = useLightWeight;
    _timeModel = useLightWeight ? static_cast<ITimeModel*>(&TimeModelLight::getInstance())
                                : static_cast<ITimeModel*>(&TimeModelHeavy::getInstance());
}

qint32 TarrowCore::getServerTime() const {
    return _timeModel->getServerTime();
}

void TarrowCore::setServerTime() {
    // The new time does not arrive here but with the ping reply, through handlePingResult().
    // Without an initialised link no ping goes out.
    _timeModel->setServerTimeStatic(false);
    sendPing();
}

void TarrowCore::setPingInterval(int pingInterval) {
    _pingInterval = pingInterval;
    _pingTimer.stop();
    // On a connected link, a value below kMinPingInterval leaves the timer stopped, so 150 halts
    // the pinging and 200 restarts it. Without a connection the value is just stored, and
    // startPingTimer() uses it after the next init response.
    if (_pingInterval >= kMinPingInterval && isConnected()) startPingTimer();
}

void TarrowCore::showDetailedTraceInfos(bool flag) {
    DebugOut::getInstance().setUseTrace(flag);
}

// Built-in hooks

void TarrowCore::parseResponseData(int operationCode, int returnCode, const ParamTable& data,
                                   const QString& debugMessage) {
    switch (operationCode) {
        case CoreConstants::OP_JOIN: {
            JoinResponse response = JoinResponse::create(operationCode, returnCode, data, debugMessage);
            dispatchEvent(response);
            break;
        }
        case CoreConstants::OP_LEAVE: {
            // The list is emptied on a leave response whatever its return code, and before the
            // event, so listeners already see it empty.
            _actorNumbers.clear();
            LeaveResponse response = LeaveResponse::create(operationCode, returnCode, data, debugMessage);
            dispatchEvent(response);
            break;
        }
        case CoreConstants::OP_RAISE_EVENT: {
            CustomResponse response = CustomResponse::create(operationCode, returnCode, data, debugMessage);
            dispatchEvent(response);
            break;
        }
        // Other operation codes raise nothing here; a subclass override can handle them after
        // calling this method.
        default:
            break;
    }
}

void TarrowCore::parseEventData(int eventCode, const ParamTable& data) {
    switch (eventCode) {
        case CoreConstants::EV_JOIN: {
            JoinEvent event = JoinEvent::create(eventCode, data);
            // The stored list is replaced before the dispatch, so a listener that calls
            // getActorNumbers() gets the same list as the event carries.
            _actorNumbers = event.getActorNumbers();
            dispatchEvent(event);
            break;
        }
        case CoreConstants::EV_LEAVE: {
            LeaveEvent event = LeaveEvent::create(eventCode, data);
            _actorNumbers = event.getActorNumbers();
            dispatchEvent(event);
            break;
        }
        case CoreConstants::EV_NOCODE:
            break;
        // Any code without a case of its own becomes a CustomEvent, including those mirrored by
        // raiseEvent().
        default: {
            CustomEvent event = CustomEvent::create(eventCode, data);
            dispatchEvent(event);
            break;
        }
    }
}

}  // namespace link
