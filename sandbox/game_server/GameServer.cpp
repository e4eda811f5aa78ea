/*
 * Builds the backgammon, domino and Bura services of one process and puts a link server in front
 * of each entry point. start() sets up what they share (users, log, balances, random source, link
 * chaos) and then runs a chain: backgammon tables and lobby, backgammon tournaments, domino table,
 * domino lobby and tournaments, Bura tables and tournaments. Each stage runs only if the one
 * before it succeeded, and the first failure makes start() return false. Services reach each other
 * through callbacks and plain pointers, so the order of building and releasing them matters.
 */
#include "GameServer.h"

#include "backgammon/BackgammonService.h"
#include "backgammon/LobbyService.h"
#include "backgammon/TournamentService.h"
#include "bura/BuraService.h"
#include "kit/LinkChaos.h"
#include "bura/BuraTournamentService.h"
#include "domino/DominoLobbyService.h"
#include "domino/DominoService.h"
#include "domino/DominoTournamentService.h"
#include "kit/Balances.h"
#include "kit/LinkServer.h"
#include "kit/RandomSource.h"
#include "kit/ServerLog.h"
#include "kit/UserDirectory.h"

namespace sandbox {

// These three exist from the beginning, so a log sink can be set before start(). The random source
// and the link chaos need the settings and are made there.
GameServer::GameServer()
    : m_users(std::make_unique<kit::UserDirectory>()),
      m_log(std::make_unique<kit::ServerLog>()),
      m_balances(std::make_unique<kit::Balances>()) {}

// Takes the games down in the reverse of the order in which start() builds them. After a failed or
// skipped start some pointers are still null, and reset() on those does nothing.
GameServer::~GameServer() {
    // Connections first: closing them reaches the service.
    m_buraTournamentLink.reset();
    m_buraTournaments.reset();
    m_buraLink.reset();
    m_bura.reset();
    // Both links go before the services behind them, and the lobby before the tournament service
    // it was built with.
    m_dominoLobbyLink.reset();
    m_dominoTournamentLink.reset();
    m_dominoLobby.reset();
    m_dominoTournaments.reset();
    m_dominoLink.reset();
    m_domino.reset();
    m_backgammonLink.reset();
    m_tournamentLink.reset();
    m_tournaments.reset();
    m_backgammonLobby.reset();
    // Last of its group, because the backgammon lobby was built on it.
    m_backgammon.reset();
}

// The caller must pass a valid error string, because it is written without a null check. Users and
// log come first, since every link server is given both.
bool GameServer::start(const GameServerSettings& settings, QString* error) {
    if (!m_users->load(settings.usersFile, error)) return false;
    if (!m_log->open(settings.logFile)) {
        *error = QStringLiteral("cannot write the log %1").arg(settings.logFile);
        return false;
    }
    m_log->setQuiet(settings.quietLog);
    // The backgammon, domino and Bura services are all handed this one source, so it is made
    // before the first of them.
    m_random = std::make_unique<kit::RandomSource>(settings.seed);
    // Services get this as a plain pointer through their settings and do not own it; it has to
    // outlive them.
    m_chaos = std::make_unique<kit::LinkChaos>(settings.chaos, *m_log);

    backgammon::ServiceSettings service;
    service.opponentPauseMs = settings.opponentPauseMs;
    service.nextGamePauseMs = settings.backgammonNextGamePauseMs;
    service.opponentDoubles = settings.backgammonOpponentDoubles;
    service.tableOptions = settings.backgammonTableOptions;
    service.chaos = m_chaos.get();
    service.openTables = backgammon::ServiceSettings::standardTables(settings.actionTime, settings.timeBank,
                                                                     settings.holdTime);
    for (auto& table :
         backgammon::ServiceSettings::lobbyTables(settings.actionTime, settings.timeBank, settings.holdTime))
        service.openTables.push_back(std::move(table));
    // Sets the start board of the standard and lobby tables only. The extra tables are added
    // afterwards and so keep the board they came with.
    for (auto& table : service.openTables) table.startBoard = settings.backgammonStartBoard;
    for (const auto& table : settings.extraBackgammonTables) service.openTables.push_back(table);
    m_backgammon = std::make_unique<backgammon::BackgammonService>(service, *m_random, *m_log);
    m_backgammon->setBalances(m_balances.get());
    // The lobby shares the table server's port.
    backgammon::LobbySettings lobby;
    lobby.options = settings.backgammonLobbyOptions;
    m_backgammonLobby = std::make_unique<backgammon::LobbyService>(lobby, *m_backgammon, *m_balances, *m_log);
    // The link talks to the lobby service, not to the table service; the lobby was given the table
    // service and so stands in front of it.
    m_backgammonLink = std::make_unique<kit::LinkServer>(*m_users, *m_backgammonLobby, *m_log);
    kit::LinkServerSettings link;
    link.address = settings.address;
    link.port = settings.backgammonPort;
    if (!m_backgammonLink->start(link, error)) return false;
    // Logs the port the link reports, not the one in the settings.
    m_log->line(QStringLiteral("server BackgammonGame listening on %1:%2 users=%3")
                    .arg(settings.address.toString())
                    .arg(m_backgammonLink->port())
                    .arg(m_users->size()));
    // startDomino() runs only if the tournaments started, and it goes on to the domino lobby and
    // Bura, so this one result covers all that is left.
    return startTournaments(settings, error) && startDomino(settings, error);
}

// Needs the backgammon lobby to exist, because it attaches the tournament service to it.
bool GameServer::startTournaments(const GameServerSettings& settings, QString* error) {
    backgammon::TournamentSettings tournaments;
    tournaments.startPauseMs = settings.tournamentStartPauseMs;
    tournaments.sandboxGameMs = settings.sandboxTournamentGameMs;
    tournaments.actionTime = settings.actionTime;
    tournaments.timeBank = settings.timeBank;
    tournaments.holdTime = settings.holdTime;
    tournaments.startBoard = settings.backgammonStartBoard;
    // Taken from the lobby's options, so that the lobby and the tournament service work from the
    // same setting.
    tournaments.rejoinNotice = settings.backgammonLobbyOptions.tournamentRejoinNotice;
    m_tournaments = std::make_unique<backgammon::TournamentService>(tournaments, *m_balances, *m_random,
                                                                    *m_log, settings.opponentPauseMs);
    m_backgammonLobby->setTournaments(m_tournaments.get());
    // onChanged holds a single handler, so this one passes a new balance on to both the lobby and
    // the tournaments. It is set once both exist, as it uses them without a check. startBura()
    // later wraps it.
    m_balances->onChanged = [this](const QString& user, double balance) {
        m_backgammonLobby->balanceChanged(user, balance);
        m_tournaments->balanceChanged(user, balance);
    };
    m_tournamentLink = std::make_unique<kit::LinkServer>(*m_users, *m_tournaments, *m_log);
    kit::LinkServerSettings link;
    link.address = settings.address;
    link.port = settings.backgammonTournamentPort;
    if (!m_tournamentLink->start(link, error)) return false;
    m_log->line(QStringLiteral("server BackgammonTournaments listening on %1:%2 tournaments=%3")
                    .arg(settings.address.toString())
                    .arg(m_tournamentLink->port())
                    .arg(tournaments.tournaments.size()));
    return true;
}

// Opens a single table, set up through openTable. Unlike backgammon, the link is connected
// straight to the table service, and the lobby gets a port of its own in startDominoLobby().
bool GameServer::startDomino(const GameServerSettings& settings, QString* error) {
    domino::ServiceSettings service;
    service.opponentPauseMs = settings.opponentPauseMs;
    service.openTable.actionTime = settings.actionTime;
    service.openTable.timeBank = settings.timeBank;
    service.openTable.holdTime = settings.holdTime;
    service.openTable.nextHandPauseMs = settings.dominoNextHandPauseMs;
    service.openTable.refusePlayEvery = settings.dominoRefusePlayEvery;
    service.openTable.opponentDoubles = settings.dominoOpponentDoubles;
    // In domino the link chaos belongs to the table's settings; in backgammon and Bura it belongs
    // to the service's.
    service.openTable.chaos = m_chaos.get();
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
    return startDominoLobby(settings, error);
}

bool GameServer::startDominoLobby(const GameServerSettings& settings, QString* error) {
    domino::DominoLobbySettings lobby;
    lobby.fillPauseMs = settings.dominoSitAndGoFillPauseMs;
    lobby.chaos = m_chaos.get();
    // Made before the lobby, whose constructor takes it.
    m_dominoTournaments =
        std::make_unique<domino::DominoTournamentService>(lobby, *m_domino, *m_balances, *m_log);
    m_dominoLobby = std::make_unique<domino::DominoLobbyService>(lobby, *m_domino, *m_dominoTournaments,
                                                                 *m_balances, *m_log);
    // The table service reports back through these two handlers: any table change makes the lobby
    // publish, and a finished table is passed to the tournaments by its id. They are set after
    // both services exist, since neither handler checks for null.
    m_domino->onTablesChanged = [this] { m_dominoLobby->publishChanges(); };
    m_domino->onTableFinished = [this](const QString& id) { m_dominoTournaments->tableFinished(id); };
    // The lobby's login keeps its fields at the top level, as the domino table's does.
    const kit::LoginFields fields{QString(), QStringLiteral("8"), QStringLiteral("142"), QStringLiteral("6"),
                                  QStringLiteral("7")};
    m_dominoLobbyLink = std::make_unique<kit::LinkServer>(*m_users, *m_dominoLobby, *m_log);
    kit::LinkServerSettings link;
    link.address = settings.address;
    link.port = settings.dominoLobbyPort;
    link.loginFields = fields;
    if (!m_dominoLobbyLink->start(link, error)) return false;
    m_dominoTournamentLink = std::make_unique<kit::LinkServer>(*m_users, *m_dominoTournaments, *m_log);
    // The same link settings serve again with only the port changed, so the address and the login
    // fields carry over.
    link.port = settings.dominoTournamentPort;
    if (!m_dominoTournamentLink->start(link, error)) return false;
    m_log->line(QStringLiteral("server DominoLobby listening on %1:%2 tournaments on %3")
                    .arg(settings.address.toString())
                    .arg(m_dominoLobbyLink->port())
                    .arg(m_dominoTournamentLink->port()));
    return startBura(settings, error);
}

// Last stage of the chain. It must run after startTournaments(), whose balance handler it extends.
bool GameServer::startBura(const GameServerSettings& settings, QString* error) {
    bura::BuraSettings buraSettings;
    // The opponent pause, action time, hold time and time bank come from the same settings the
    // other games read, so changing one of them affects all three.
    buraSettings.opponentPauseMs = settings.opponentPauseMs;
    buraSettings.actionTime = settings.actionTime;
    buraSettings.holdSeconds = settings.holdTime;
    buraSettings.askPauseMs = settings.buraAskPauseMs;
    buraSettings.opponentDoubles = settings.buraOpponentDoubles;
    buraSettings.opponentAwayAfterMatchMs = settings.buraOpponentAwayAfterMatchMs;
    buraSettings.moveClocks = settings.buraMoveClocks;
    buraSettings.timeBank = settings.timeBank;
    buraSettings.counterDoubles = settings.buraCounterDoubles;
    buraSettings.buraWinsHand = settings.buraWinsHand;
    buraSettings.chaos = m_chaos.get();
    buraSettings.refuseEvery = settings.buraRefuseEvery;
    buraSettings.opponentBura = settings.buraOpponentBura;
    buraSettings.tournamentStartPauseMs = settings.tournamentStartPauseMs;
    m_bura = std::make_unique<bura::BuraService>(buraSettings, *m_random, *m_balances, *m_log);
    // Keeps a copy of the handler set by startTournaments() before replacing it. A changed balance
    // then reaches the backgammon lobby, the backgammon tournaments and the Bura service, in that
    // order; assigning without this copy would cut off the first two.
    const auto backgammonBalances = m_balances->onChanged;
    m_balances->onChanged = [this, backgammonBalances](const QString& user, double balance) {
        if (backgammonBalances) backgammonBalances(user, balance);
        m_bura->balanceChanged(user, balance);
    };
    m_buraLink = std::make_unique<kit::LinkServer>(*m_users, *m_bura, *m_log);
    kit::LinkServerSettings link;
    link.address = settings.address;
    link.port = settings.buraPort;
    // The card game's login keeps its fields at the top level, under their parameter keys.
    link.loginFields = {QString(), QStringLiteral("7"), QStringLiteral("140"), QStringLiteral("5"),
                        QStringLiteral("6")};
    if (!m_buraLink->start(link, error)) return false;
    m_log->line(QStringLiteral("server Bura listening on %1:%2 tables=201,202")
                    .arg(settings.address.toString())
                    .arg(m_buraLink->port()));

    // The table service above is built without these three values; they are filled in for the
    // tournament service that follows.
    buraSettings.sandboxGameMs = settings.sandboxTournamentGameMs;
    buraSettings.roundPauseMs = settings.buraRoundPauseMs;
    buraSettings.fillPauseMs = settings.buraTournamentFillPauseMs;
    m_buraTournaments =
        std::make_unique<bura::BuraTournamentService>(buraSettings, *m_random, *m_balances, *m_log);
    // Lets the table service's lobby ask which tournaments a user is registered for. It is set
    // only now because the handler uses m_buraTournaments without a check.
    m_bura->lobby().registrations = [this](const QString& user) {
        return m_buraTournaments->registrations(user);
    };
    m_buraTournamentLink = std::make_unique<kit::LinkServer>(*m_users, *m_buraTournaments, *m_log);
    // Reuses the table link's settings, so tournament logins are read with the same field keys.
    link.port = settings.buraTournamentPort;
    if (!m_buraTournamentLink->start(link, error)) return false;
    m_log->line(QStringLiteral("server BuraTournaments listening on %1:%2 tournaments=401-405")
                    .arg(settings.address.toString())
                    .arg(m_buraTournamentLink->port()));
    return true;
}

// Like the other port getters below, gives 0 as long as its link has not been created.
quint16 GameServer::buraPort() const {
    return m_buraLink ? m_buraLink->port() : 0;
}

quint16 GameServer::buraTournamentPort() const {
    return m_buraTournamentLink ? m_buraTournamentLink->port() : 0;
}

quint16 GameServer::backgammonPort() const {
    return m_backgammonLink ? m_backgammonLink->port() : 0;
}

quint16 GameServer::backgammonTournamentPort() const {
    return m_tournamentLink ? m_tournamentLink->port() : 0;
}

quint16 GameServer::dominoLobbyPort() const {
    return m_dominoLobbyLink ? m_dominoLobbyLink->port() : 0;
}

quint16 GameServer::dominoTournamentPort() const {
    return m_dominoTournamentLink ? m_dominoTournamentLink->port() : 0;
}

quint16 GameServer::dominoPort() const {
    return m_dominoLink ? m_dominoLink->port() : 0;
}

// Can be called before start(), because the log is made in the constructor.
void GameServer::setLogSink(std::function<void(const QString&)> sink) {
    m_log->setSink(std::move(sink));
}

// Calls dropAll() on each link that exists and keeps the link objects and the services. The null
// checks cover a server that was not started or stopped partway through the chain.
void GameServer::dropAllLinks() {
    if (m_backgammonLink) m_backgammonLink->dropAll();
    if (m_tournamentLink) m_tournamentLink->dropAll();
    if (m_buraLink) m_buraLink->dropAll();
    if (m_buraTournamentLink) m_buraTournamentLink->dropAll();
    if (m_dominoLink) m_dominoLink->dropAll();
    if (m_dominoLobbyLink) m_dominoLobbyLink->dropAll();
    if (m_dominoTournamentLink) m_dominoTournamentLink->dropAll();
}

}  // namespace sandbox
