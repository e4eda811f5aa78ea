/*
 * Plays the server side of a realtime link over a loopback server. Incoming bytes go through the
 * connection's own parser; each finished unit is recorded and then answered according to the
 * script. Outgoing messages are written at once, while dribbled and split bytes pass through one
 * queue that a timer empties piece by piece. Both directions depend on the event loop, so a test
 * has to spin it, as the waiting calls do, before anything arrives or the queue moves.
 */
#include "support/link_peer/LinkPeer.h"

#include <QTimer>

#include "support/WaitFor.h"

namespace testing_support {

namespace {
constexpr int kPieceIntervalMs = 3;
// units() returns a reference, so it needs a lasting empty list for a connection with no record.
const std::vector<ClientUnit> kNoUnits;
}  // namespace

// The timer is set up but not started; dribble and sendSplit start it when they queue something.
LinkPeer::LinkPeer() : m_pump(std::make_unique<QTimer>()) {
    m_pump->setInterval(kPieceIntervalMs);
    QObject::connect(m_pump.get(), &QTimer::timeout, [this] { pump(); });
    m_server.onConnection = [this](int connection) { state(connection); };
    m_server.onData = [this](int connection, const QByteArray& bytes) { received(connection, bytes); };
}

// The callbacks capture this, and m_server, declared first, is destroyed after the other members.
// Clearing them keeps a late event from reaching a connection map that is already gone.
LinkPeer::~LinkPeer() {
    m_pump->stop();
    m_server.onConnection = nullptr;
    m_server.onData = nullptr;
}

LinkPeer::Connection& LinkPeer::state(int connection) {
    // Creates the record on first use, so the connection callback calls this just to add an empty
    // one.
    return m_connections[connection];
}

void LinkPeer::received(int connection, const QByteArray& bytes) {
    Connection& c = state(connection);
    for (ClientUnit& unit : c.parser.feed(bytes)) {
        // Recorded before it is handled, so an operation handler already finds the unit in
        // units().
        c.units.push_back(unit);
        handle(connection, unit);
    }
}

void LinkPeer::handle(int connection, const ClientUnit& unit) {
    switch (unit.kind) {
        case ClientUnit::Kind::Init:
            if (autoInitResponse) sendInitResponse(connection);
            break;
        case ClientUnit::Kind::Ping:
            // The client's own clock value is sent back unchanged next to the scripted server
            // time.
            if (autoPingReply) sendPingReply(serverTime, unit.clientClock, connection);
            break;
        case ClientUnit::Kind::Operation: {
            const auto reply = m_replies.find(unit.code);
            if (reply != m_replies.end()) sendResponse(unit.code, reply->second, connection);
            if (m_handler) m_handler(*this, connection, unit);
            break;
        }
        case ClientUnit::Kind::Other:
            break;
    }
}

void LinkPeer::respond(int operationCode, Reply reply) {
    m_replies[operationCode] = std::move(reply);
}

void LinkPeer::send(const QByteArray& bytes, int connection) {
    m_server.send(resolve(connection), bytes);
}

void LinkPeer::sendResponse(int operationCode, const Reply& reply, int connection) {
    send(ServerMessages::operationResponse(operationCode, reply.returnCode, reply.pairs, reply.debugText),
         connection);
}

void LinkPeer::sendEvent(int eventCode, const std::vector<platform::AmfValue>& pairs, int connection) {
    send(ServerMessages::event(eventCode, pairs), connection);
}

void LinkPeer::sendPingReply(qint32 time, qint32 clientClock, int connection) {
    send(ServerMessages::pingReply(time, clientClock), connection);
}

void LinkPeer::dribble(const QByteArray& bytes, int connection) {
    // Resolved once, so the bytes stay with this connection even if a newer one arrives meanwhile.
    // Five bytes become five queue entries, sent on five timer ticks, about 15 ms in total.
    const int target = resolve(connection);
    for (char byte : bytes) m_queue.emplace_back(target, QByteArray(1, byte));
    if (!m_pump->isActive()) m_pump->start();
}

void LinkPeer::sendSplit(const QByteArray& bytes, qsizetype firstPart, int connection) {
    const int target = resolve(connection);
    // This part bypasses the queue, so a test that needs it to follow earlier dribbled bytes calls
    // waitUntilSent first.
    send(bytes.left(firstPart), target);
    m_queue.emplace_back(target, bytes.mid(firstPart));
    if (!m_pump->isActive()) m_pump->start();
}

// Sends one piece per tick, whichever connection it is for, so streams queued for two connections
// go out one after the other. The tick that finds the queue empty stops the timer.
void LinkPeer::pump() {
    if (m_queue.empty()) {
        m_pump->stop();
        return;
    }
    // Copied out, since the erase below destroys the queue's first element.
    auto [connection, piece] = m_queue.front();
    m_queue.erase(m_queue.begin());
    m_server.send(connection, piece);
}

bool LinkPeer::sending() const {
    return !m_queue.empty();
}

void LinkPeer::drop(int connection) {
    m_server.abortConnection(resolve(connection));
}

void LinkPeer::close(int connection) {
    m_server.closeConnection(resolve(connection));
}

bool LinkPeer::isOpen(int connection) const {
    return m_server.isOpen(resolve(connection));
}

// The list behind the reference grows as units arrive, so iterators into it do not survive
// spinning the event loop.
const std::vector<ClientUnit>& LinkPeer::units(int connection) const {
    const auto found = m_connections.find(resolve(connection));
    return found == m_connections.end() ? kNoUnits : found->second.units;
}

namespace {
std::vector<ClientUnit> ofKind(const std::vector<ClientUnit>& units, ClientUnit::Kind kind) {
    std::vector<ClientUnit> out;
    for (const auto& unit : units)
        if (unit.kind == kind) out.push_back(unit);
    return out;
}
}  // namespace

std::vector<ClientUnit> LinkPeer::operations(int connection) const {
    return ofKind(units(connection), ClientUnit::Kind::Operation);
}

std::vector<ClientUnit> LinkPeer::pings(int connection) const {
    return ofKind(units(connection), ClientUnit::Kind::Ping);
}

int LinkPeer::initMessages(int connection) const {
    return static_cast<int>(ofKind(units(connection), ClientUnit::Kind::Init).size());
}

int LinkPeer::strayBytes(int connection) const {
    const auto found = m_connections.find(resolve(connection));
    return found == m_connections.end() ? 0 : found->second.parser.strayBytes();
}

bool LinkPeer::waitForConnections(int count, int timeoutMs) {
    return m_server.waitForConnections(count, timeoutMs);
}

bool LinkPeer::waitForInit(int connection, int timeoutMs) {
    // With no connection yet, -1 has nothing to resolve to, hence the count check. The number is
    // resolved anew on each poll, so -1 follows a connection that arrives during the wait.
    return waitFor([&] { return connectionCount() > 0 && initMessages(connection) > 0; }, timeoutMs);
}

bool LinkPeer::waitForOperations(int count, int connection, int timeoutMs) {
    return waitFor(
        [&] { return connectionCount() > 0 && static_cast<int>(operations(connection).size()) >= count; },
        timeoutMs);
}

bool LinkPeer::waitForPings(int count, int connection, int timeoutMs) {
    return waitFor(
        [&] { return connectionCount() > 0 && static_cast<int>(pings(connection).size()) >= count; },
        timeoutMs);
}

bool LinkPeer::waitForClosed(int connection, int timeoutMs) {
    // Here -1 is resolved once, before the wait, so a newer connection does not change which one
    // is watched.
    return m_server.waitForClosed(resolve(connection), timeoutMs);
}

bool LinkPeer::waitUntilSent(int timeoutMs) {
    // An empty queue means the last piece was handed to the server, not that the client has read
    // it.
    return waitFor([&] { return !sending(); }, timeoutMs);
}

}  // namespace testing_support
