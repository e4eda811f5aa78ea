// Two people, each with their own app process and app-storage folder, meet in the backgammon
// lobby against the sandbox servers (run here, in the test's process): the owner makes a table,
// the joiner finds it in the games tab and joins, the owner accepts in the wait list, both play
// the game to its end through their own screens and go back to the lobby, whose list comes
// again. And a tournament that sandbox players fill, played to its end. Each app is driven by
// pointer events alone (bglobby_e2e_player); these tests check the server's account of it. The
// games start from a short race, so that a whole one takes a few turns.
#include <gtest/gtest.h>

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <iostream>
#include <memory>

#include "backgammon/TournamentService.h"
#include "support/PlayerProcessesTest.h"
#include "support/SandboxGameServer.h"

namespace {

using testing_support::SandboxGameServer;

class BackgammonLobbyE2E : public e2e::PlayerProcessesTest {
protected:
    BackgammonLobbyE2E() : PlayerProcessesTest(QStringLiteral(BGLOBBY_E2E_PLAYER)) {}

    void SetUp() override {
        SandboxGameServer::Options options;
        options.opponentPauseMs = 20;
        // A turn the table cannot play (no checker offers a target) runs out of time and ends the
        // game; every other turn takes a few seconds.
        options.actionTime = 15;
        options.timeBank = 5;
        options.tournamentStartPauseMs = 1500;
        options.sandboxTournamentGameMs = 500;
        options.backgammonStartBoard = QStringLiteral("W-0:12,6:3/B-0:12,19:3");
        startServers(options);
    }
};

TEST_F(BackgammonLobbyE2E, TwoAppsMeetInTheLobbyAndPlayATableToItsEnd) {
    QTemporaryDir ownerStorage;
    QTemporaryDir joinerStorage;
    QProcess* owner = players.start("owner", SandboxGameServer::userName(), SandboxGameServer::sessionKey(),
                                    ownerStorage.path());
    QProcess* joiner = players.start("joiner", "player2", "3F2504E0-4F89-11D3-9A0C-0305E82C3301", joinerStorage.path());
    const QString output = players.runToEnd(150'000);
    const QString report = output + QStringLiteral("\n--- server:\n") + serverLog();
    EXPECT_EQ(owner->exitCode(), 0) << report.toStdString();
    EXPECT_EQ(joiner->exitCode(), 0) << report.toStdString();
    ASSERT_TRUE(output.count(QStringLiteral("DONE")) == 2) << report.toStdString();

    // The server's account: a table made in the lobby, the joiner's offer accepted, the match
    // played to its end, and both lobbies joined again afterwards.
    const QStringList created = games->logLines(QStringLiteral("create user=player1 table="));
    ASSERT_EQ(created.size(), 1) << report.toStdString();
    const QString table = QRegularExpression(QStringLiteral("table=(\\d+)")).match(created.front()).captured(1);
    EXPECT_TRUE(created.front().contains(QStringLiteral("from the lobby")));
    EXPECT_EQ(games->logLines(QStringLiteral("join table=%1 owner=player1 accepted player2").arg(table)).size(), 1);
    const QStringList finished = games->logLines(QStringLiteral("table table=%1 finished").arg(table));
    ASSERT_EQ(finished.size(), 1) << report.toStdString();
    std::cout << finished.front().toStdString() << std::endl;
    EXPECT_TRUE(games->logLines(QStringLiteral("move ")).filter(QStringLiteral(" refused")).isEmpty());
    // Both sides moved through their own screens.
    const QStringList played = games->logLines(QStringLiteral("move table=%1 ").arg(table)).filter(QStringLiteral(" accepted board="));
    for (const char* user : {" user=player1 ", " user=player2 "})
        EXPECT_FALSE(played.filter(QString::fromLatin1(user)).isEmpty()) << user << report.toStdString();
    EXPECT_GE(games->logLines(QStringLiteral("lobby user=player1 joined")).size(), 2);
    EXPECT_GE(games->logLines(QStringLiteral("lobby user=player2 joined")).size(), 2);
}

// A tournament that sandbox players fill, played to its end by one app, whose details then show
// the places.
TEST_F(BackgammonLobbyE2E, ATournamentFilledBySandboxPlayersIsPlayedToItsEndAndItsPlacesShown) {
    QTemporaryDir storage;
    QProcess* player = players.start("tournament", SandboxGameServer::userName(), SandboxGameServer::sessionKey(),
                                     storage.path(), {"--tournament", "502"});
    const QString played = players.runToEnd(150'000);
    const QString report = played + QStringLiteral("\n--- server:\n") + serverLog();
    EXPECT_EQ(player->exitCode(), 0) << report.toStdString();
    EXPECT_TRUE(played.contains(QStringLiteral("results seen"))) << report.toStdString();
    EXPECT_EQ(games->server().backgammonTournaments().tournament(502)->state, QStringLiteral("Finished"))
        << report.toStdString();
    EXPECT_EQ(games->logLines(QStringLiteral("tournament id=502 finished")).size(), 1);
    EXPECT_FALSE(games->logLines(QStringLiteral("tournament id=502 level=")).filter(QStringLiteral("player1")).isEmpty());
}

}  // namespace
