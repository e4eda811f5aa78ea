#include "link/connection/LinkConnector.h"

#include "link/realtime/InitializeConnectionResponse.h"
#include "link/realtime/ServerEvent.h"
#include "link/realtime/ServerResponse.h"
#include "platform/Clock.h"
#include "platform/Trace.h"

namespace link {

LinkConnector::LinkConnector(ConnectorSettings settings)
    : m_settings(std::move(settings)), _uniCore(std::make_unique<UniCore>(m_settings.core)) {}

LinkConnector::~LinkConnector() {
    *m_alive = false;
    _uniCore->removeEventListeners(this);
}

bool LinkConnector::isConnected() const {
    return _uniCore->isConnected();
}

void LinkConnector::open(const QString& sessionText, const QString& serverHost, const QString& lobbyName,
                         int dataPort, int policyFilePort) {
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
    m_attemptStartedMs = platform::clock().getTimer();
    _uniCore->initializeConnection(server, port, policyPort);
}

bool LinkConnector::awaitingAttempt() {
    if (_uniCore->state() != TarrowCore::LinkState::Connecting) return false;
    const qint32 waited = platform::Clock::elapsed(m_attemptStartedMs, platform::clock().getTimer());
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
            ServerResponse copy(response->arg);
            dispatchEvent(copy);
        }
    });
    _uniCore->addEventListener(TarrowCore::CLOSE, this, [this](platform::Event&) { onLinkClosed(); });
}

void LinkConnector::detachHandlers() {
    _uniCore->removeEventListeners(this);
}

void LinkConnector::send(int opCode, const std::optional<OperationPayload>& payload) {
    if (!payload) {
        _uniCore->operation(opCode);
        return;
    }
    _uniCore->operation(opCode, {platform::AmfValue(static_cast<qint32>(payload->format)),
                                 platform::AmfValue(payload->text)});
}

void LinkConnector::closeLink() {
    _uniCore->disconnect();
}

bool LinkConnector::dispatchSurviving(platform::Event& event) {
    const std::shared_ptr<bool> alive = m_alive;
    dispatchEvent(event);
    return *alive;
}

}  // namespace link
