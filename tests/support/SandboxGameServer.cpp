/*
 * Starts a game server inside the test process from a test's options and keeps what it logs. The
 * constructor copies the options into the server's settings, hooks up the log sink and starts the
 * server, so a caller checks started() next, reads error() if that is false, and otherwise asks
 * for the ports. Log lines are appended to m_log, which logLines filters by prefix and waitForLog
 * polls while the event loop runs.
 */
#include "support/SandboxGameServer.h"

#include "support/WaitFor.h"

namespace testing_support {

SandboxGameServer::SandboxGameServer(const Options& options) {
    sandbox::GameServerSettings settings;
    // Port 0 lets the operating system pick a free port, so tests need no fixed numbers; the port
    // getters tell which ones were taken.
    settings.backgammonPort = 0;
    settings.dominoPort = 0;
    settings.backgammonTournamentPort = 0;
    settings.dominoLobbyPort = 0;
    settings.dominoTournamentPort = 0;
    settings.buraPort = 0;
    settings.buraTournamentPort = 0;
    settings.buraRoundPauseMs = options.buraRoundPauseMs;
    settings.buraTournamentFillPauseMs = options.buraTournamentFillPauseMs;
    settings.buraAskPauseMs = options.buraAskPauseMs;
    settings.buraOpponentDoubles = options.buraOpponentDoubles;
    settings.buraOpponentAwayAfterMatchMs = options.buraOpponentAwayAfterMatchMs;
    settings.buraMoveClocks = options.buraMoveClocks;
    settings.buraCounterDoubles = options.buraCounterDoubles;
    settings.buraWinsHand = options.buraWinsHand;
    settings.buraRefuseEvery = options.buraRefuseEvery;
    settings.buraOpponentBura = options.buraOpponentBura;
    settings.chaos = options.chaos;
    // Not a server setting: kept for documentValues, which hands it out as BURA_TABLE_ID.
    m_buraTableId = options.buraTableId;
    settings.dominoSitAndGoFillPauseMs = options.dominoSitAndGoFillPauseMs;
    settings.tournamentStartPauseMs = options.tournamentStartPauseMs;
    settings.sandboxTournamentGameMs = options.sandboxTournamentGameMs;
    settings.dominoNextHandPauseMs = options.dominoNextHandPauseMs;
    settings.dominoRefusePlayEvery = options.dominoRefusePlayEvery;
    settings.dominoOpponentDoubles = options.dominoOpponentDoubles;
    settings.backgammonNextGamePauseMs = options.backgammonNextGamePauseMs;
    settings.backgammonOpponentDoubles = options.backgammonOpponentDoubles;
    settings.backgammonTableOptions = options.backgammonTableOptions;
    settings.backgammonLobbyOptions = options.backgammonLobbyOptions;
    settings.extraBackgammonTables = options.extraBackgammonTables;
    settings.backgammonStartBoard = options.backgammonStartBoard;
    settings.usersFile = options.usersFile.isEmpty() ? usersFile() : options.usersFile;
    settings.quietLog = true;
    settings.seed = options.seed;
    settings.opponentPauseMs = options.opponentPauseMs;
    settings.actionTime = options.actionTime;
    settings.timeBank = options.timeBank;
    settings.holdTime = options.holdTime;
    // Set before start, so that lines logged during startup are kept too.
    m_server.setLogSink([this](const QString& line) { m_log << line; });
    m_started = m_server.start(settings, &m_error);
}

QStringList SandboxGameServer::logLines(const QString& prefix) const {
    QStringList lines;
    for (const QString& line : m_log)
        if (line.startsWith(prefix)) lines << line;
    return lines;
}

// Looks through the whole log on each poll, so a line logged before the call satisfies it at once;
// the text may stand anywhere in the line.
bool SandboxGameServer::waitForLog(const QString& text, int timeoutMs) const {
    return waitFor(
        [&] {
            for (const QString& line : m_log)
                if (line.contains(text)) return true;
            return false;
        },
        timeoutMs);
}

QString SandboxGameServer::usersFile() {
    return QStringLiteral(SANDBOX_GAME_USERS_FILE);
}

}  // namespace testing_support
