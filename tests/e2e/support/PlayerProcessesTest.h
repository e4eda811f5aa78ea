#pragma once

#include <gtest/gtest.h>

#include <QString>
#include <QStringList>

#include <algorithm>
#include <memory>

#include "PlayerProcesses.h"
#include "support/SandboxGameServer.h"

namespace e2e {

// A test with one app process per player (the program given) against the sandbox servers that
// the test runs with its own options.
class PlayerProcessesTest : public ::testing::Test {
protected:
    explicit PlayerProcessesTest(QString program) : players(std::move(program)) {}

    // The game servers with these options and the content server for them.
    void startServers(const testing_support::SandboxGameServer::Options& options) {
        games = std::make_unique<testing_support::SandboxGameServer>(options);
        ASSERT_TRUE(games->started()) << games->error().toStdString();
        QString error;
        ASSERT_TRUE(players.startContent(*games, &error)) << error.toStdString();
    }

    // The last lines the game servers logged, for the reports.
    QString serverLog() const {
        const QStringList& log = games->log();
        return log.mid(std::max<qsizetype>(0, log.size() - 40)).join('\n');
    }

    std::unique_ptr<testing_support::SandboxGameServer> games;
    PlayerProcesses players;
};

}  // namespace e2e
