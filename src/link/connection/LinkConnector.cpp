/*
 * Wraps one link client for its owner: it starts attempts, forwards link events as copies, holds
 * operations back until the login is answered and times expected answers. open() resets the
 * per-link state and begins an attempt; the session handlers are attached separately by the
 * derived class. An incoming answer first updates the login flag and ends its wait, then reaches
 * the listeners. Since a listener may destroy the connector, a shared flag tells a running
 * dispatch whether members may still be touched.
 */
#include "link/connection/LinkConnector.h"

#include "link/realtime/InitializeConnectionResponse.h"
#include "link/realtime/ServerEvent.h"
#include "link/realtime/ServerResponse.h"
#include "platform/Clock.h"
#include "platform/Trace.h"

namespace link {

LinkConnector::LinkConnector(ConnectorSettings settings)
    : m_settings(std::move(settings)), _uniCore(std::make_unique<UniCore>(m_settings.core)) {}

// Clearing the flag warns any dispatch still on the stack. The answer timers and link handlers
// capture this object, so both are removed before its members go.
LinkConnector::~LinkConnector() {
    *m_alive = false;
    stopAnswerWatches();
    _uniCore->removeEventListeners(this);
}

bool LinkConnector::isConnected() const {
    return _uniCore->isConnected();
}

void LinkConnector::open(const QString& sessionText, const QString& serverHost, const QString& lobbyName,
                         int dataPort, int policyFilePort) {
    // reopen() passes these same members by reference, so the text assignments then assign each
    // string to itself, which QString allows.
    session = sessionText;
    server = serverHost;
    lobby = lobbyName;
    port = dataPort;
    policyPort = policyFilePort;
    _uniCore->addEventListener(InitializeConnectionResponse::TYPE, this,
                               [this](platform::Event&) { onInitResponse(); });
    _uniCore->addEventListener(TarrowCore::IO_ERROR, this, [this](platform::Event&) {
        ServerEvent event(ServerEvent::IO_ERROR);
        dispatchEvent(event);
    });
    // The clock and the per-link state are set before the attempt starts, so an event raised
    // during initializeConnection would already meet the new state.
    m_attemptStartedMs = platform::clock().getTimer();
    m_loginAnswered = false;  // a new link logs in anew
    stopAnswerWatches();
    _uniCore->initializeConnection(server, port, policyPort);
}

bool LinkConnector::awaitingAttempt() {
    if (_uniCore->state() != TarrowCore::LinkState::Connecting) return false;
    const qint32 waited = platform::Clock::elapsed(m_attemptStartedMs, platform::clock().getTimer());
    // A wait of 4999 ms still counts as pending; at 5000 ms the attempt is traced and the caller
    // may start another.
    if (waited < kConnectTimeoutMs) return true;
    platform::trace("link", QStringLiteral("no connection to %1:%2 after %3 ms; trying again")
                                .arg(server, QString::number(port), QString::number(waited)));
    return false;
}

void LinkConnector::attachSessionHandlers() {
    _uniCore->addEventListener(ServerEvent::INFO, this, [this](platform::Event& e) {
        if (const auto* info = dynamic_cast<const ServerEvent*>(&e)) {
            ServerEvent copy(info->type(), info->arg);
            dispatchEvent(copy);
        }
    });
    _uniCore->addEventListener(ServerResponse::INFO, this, [this](platform::Event& e) {
        if (const auto* response = dynamic_cast<const ServerResponse*>(&e)) {
            // Open before the owner hears the answer: its first requests follow at once.
            if (m_settings.loginOperation && response->arg.code == *m_settings.loginOperation &&
                response->arg.rCode == 0)
                m_loginAnswered = true;
            // The wait ends before the dispatch, so a listener can expect the same code again
            // without its new wait being removed here.
            if (const auto watch = m_answerWatches.find(response->arg.code); watch != m_answerWatches.end()) {
                platform::clock().cancel(watch->second);
                m_answerWatches.erase(watch);
            }
            ServerResponse copy(response->arg);
            // Answers can nest: if a listener for answer 5 causes answer 7 to be handled within
            // it, m_answering goes from 5 to 7 and back to 5. The restore is skipped when a
            // listener destroyed the connector.
            const std::optional<int> outer = m_answering;
            m_answering = response->arg.code;
            if (dispatchSurviving(copy)) m_answering = outer;
        }
    });
    _uniCore->addEventListener(TarrowCore::CLOSE, this, [this](platform::Event&) {
        stopAnswerWatches();
        onLinkClosed();
    });
}

void LinkConnector::detachHandlers() {
    _uniCore->removeEventListeners(this);
}

void LinkConnector::expectAnswer(int opCode, bool beforeTheLink) {
    const int timeoutMs = m_settings.answerTimeoutMs;
    if (timeoutMs <= 0 || (!beforeTheLink && !_uniCore->isConnectionInitialized())) return;
    platform::Clock& clock = platform::clock();
    // Overwriting the map entry alone would leave the old timer running; it would fire early and
    // erase the new wait.
    if (const auto watch = m_answerWatches.find(opCode); watch != m_answerWatches.end())
        clock.cancel(watch->second);
    m_answerWatches[opCode] = clock.callLater(timeoutMs, [this, opCode, timeoutMs] {
        // Removed before the dispatch, so listeners see this wait as over and may start another.
        m_answerWatches.erase(opCode);
        platform::trace("link", QStringLiteral("no answer to operation %1 from %2:%3 in %4 ms")
                                    .arg(QString::number(opCode), server, QString::number(port),
                                         QString::number(timeoutMs)));
        platform::Event event(ServerEvent::ANSWER_TIMEOUT, false, opCode);
        dispatchSurviving(event);
    });
}

void LinkConnector::stopAnswerWatches() {
    for (const auto& [opCode, id] : m_answerWatches) platform::clock().cancel(id);
    m_answerWatches.clear();
}

void LinkConnector::send(int opCode, const std::optional<OperationPayload>& payload) {
    // The login operation itself passes, and without one in the settings nothing is held back. The
    // trace is written only on an initialised link.
    if (m_settings.loginOperation && opCode != *m_settings.loginOperation && !m_loginAnswered) {
        if (_uniCore->isConnectionInitialized())
            platform::trace("link", QStringLiteral("operation %1 dropped: the login on this link is not answered yet")
                                        .arg(opCode));
        return;
    }
    if (!payload) {
        _uniCore->operation(opCode);
        return;
    }
    _uniCore->operation(opCode, {platform::AmfValue(static_cast<qint32>(payload->format)),
                                 platform::AmfValue(payload->text)});
}

void LinkConnector::closeLink() {
    stopAnswerWatches();
    _uniCore->disconnect();
}

bool LinkConnector::dispatchSurviving(platform::Event& event) {
    // This copy keeps the flag readable after the destructor has set it to false and the member is
    // gone.
    const std::shared_ptr<bool> alive = m_alive;
    dispatchEvent(event);
    return *alive;
}

}  // namespace link
