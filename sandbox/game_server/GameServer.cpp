#include "GameServer.h"

#include "backgammon/BackgammonService.h"
#include "domino/DominoService.h"
#include "kit/LinkServer.h"
#include "kit/RandomSource.h"
#include "kit/ServerLog.h"
#include "kit/UserDirectory.h"

namespace sandbox {

GameServer::GameServer()
    : m_users(std::make_unique<kit::UserDirectory>()), m_log(std::make_unique<kit::ServerLog>()) {}

GameServer::~GameServer() {
    // Connections first: closing them reaches the service.
    m_dominoLink.reset();
    m_domino.reset();
    m_backgammonLink.reset();
    m_backgammon.reset();
}

bool GameServer::start(const GameServerSettings& settings, QString* error) {
    if (!m_users->load(settings.usersFile, error)) return false;
    if (!m_log->open(settings.logFile)) {
        *error = QStringLiteral("cannot write the log %1").arg(settings.logFile);
        return false;
    }
    m_log->setQuiet(settings.quietLog);
    m_random = std::make_unique<kit::RandomSource>(settings.seed);

    backgammon::ServiceSettings service;
    service.opponentPauseMs = settings.opponentPauseMs;
    service.nextGamePauseMs = settings.backgammonNextGamePauseMs;
    service.openTables = backgammon::ServiceSettings::standardTables(settings.actionTime, settings.timeBank,
                                                                     settings.holdTime);
    m_backgammon = std::make_unique<backgammon::BackgammonService>(service, *m_random, *m_log);
    m_backgammonLink = std::make_unique<kit::LinkServer>(*m_users, *m_backgammon, *m_log);
    kit::LinkServerSettings link;
    link.address = settings.address;
    link.port = settings.backgammonPort;
    if (!m_backgammonLink->start(link, error)) return false;
    m_log->line(QStringLiteral("server BackgammonGame listening on %1:%2 users=%3")
                    .arg(settings.address.toString())
                    .arg(m_backgammonLink->port())
                    .arg(m_users->size()));
    return startDomino(settings, error);
}

bool GameServer::startDomino(const GameServerSettings& settings, QString* error) {
    domino::ServiceSettings service;
    service.opponentPauseMs = settings.opponentPauseMs;
    service.openTable.actionTime = settings.actionTime;
    service.openTable.timeBank = settings.timeBank;
    service.openTable.holdTime = settings.holdTime;
    service.openTable.nextHandPauseMs = settings.dominoNextHandPauseMs;
    m_domino = std::make_unique<domino::DominoService>(service, *m_random, *m_log);
    m_dominoLink = std::make_unique<kit::LinkServer>(*m_users, *m_domino, *m_log);
    kit::LinkServerSettings link;
    link.address = settings.address;
    link.port = settings.dominoPort;
    // The domino table's login keeps its fields at the top level, under their parameter keys.
    link.loginFields = {QString(), QStringLiteral("8"), QStringLiteral("142"), QStringLiteral("6"),
                        QStringLiteral("7")};
    if (!m_dominoLink->start(link, error)) return false;
    m_log->line(QStringLiteral("server DominoGame listening on %1:%2 table=%3")
                    .arg(settings.address.toString())
                    .arg(m_dominoLink->port())
                    .arg(service.openTable.id));
    return true;
}

quint16 GameServer::backgammonPort() const {
    return m_backgammonLink ? m_backgammonLink->port() : 0;
}

quint16 GameServer::dominoPort() const {
    return m_dominoLink ? m_dominoLink->port() : 0;
}

void GameServer::setLogSink(std::function<void(const QString&)> sink) {
    m_log->setSink(std::move(sink));
}

void GameServer::dropAllLinks() {
    if (m_backgammonLink) m_backgammonLink->dropAll();
    if (m_dominoLink) m_dominoLink->dropAll();
}

}  // namespace sandbox
