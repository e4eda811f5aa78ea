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

#include "TableClient.h"
#include "backgammon/BackgammonService.h"
#include "backgammon/BackgammonTable.h"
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

// The lobby's lists against a server that lists tables in play on a stake range's page.
class BackgammonLobbyListsE2E : public e2e::PlayerProcessesTest {
protected:
    BackgammonLobbyListsE2E() : PlayerProcessesTest(QStringLiteral(BGLOBBY_E2E_PLAYER)) {}

    void SetUp() override {
        SandboxGameServer::Options options;
        options.opponentPauseMs = 20;
        options.actionTime = 600;
        options.timeBank = 600;
        options.backgammonLobbyOptions.listTakenTables = true;
        startServers(options);
    }
};

// player2 plays at the sandbox opponent's table 101 (a script on the table protocol); the app's
// lobby picks a stake range, whose page lists that table with its second seat taken, and shows
// no row of it to join.
TEST_F(BackgammonLobbyListsE2E, ATableWhoseSecondSeatIsTakenIsListedButOffersNoRowToJoin) {
    sandbox_test::TableClient other;
    ASSERT_TRUE(other.connect(games->backgammonPort()));
    ASSERT_EQ(other.login(QStringLiteral("player2"), QStringLiteral("3F2504E0-4F89-11D3-9A0C-0305E82C3301")), 0);
    other.send(6, link::Json{{"TableId", "101"}, {"IsReCreateTable", false}});
    ASSERT_TRUE(other.waitForEvent(14));
    other.send(5, link::Json{{"TableId", "101"}});
    ASSERT_TRUE(other.waitForEvent(9)) << "the match did not start";
    const QString inPlay = games->server().backgammon().tableOf(QStringLiteral("player2"))->id();

    QTemporaryDir storage;
    QProcess* player = players.start("taken", SandboxGameServer::userName(), SandboxGameServer::sessionKey(),
                                     storage.path(), {"--table", inPlay});
    const QString output = players.runToEnd(120'000);
    const QString report = output + QStringLiteral("\n--- server:\n") + serverLog();
    EXPECT_EQ(player->exitCode(), 0) << report.toStdString();
    EXPECT_TRUE(output.contains(QStringLiteral("DONE"))) << report.toStdString();
    // The range's page was asked for every table and held the one in play.
    const QStringList pages = games->logLines(QStringLiteral("tables user=player1 "));
    EXPECT_FALSE(pages.filter(QStringLiteral(" taken=1")).isEmpty()) << pages.join('\n').toStdString();
}

// The server removes a tournament while the app shows its details: its row goes from the list,
// Register on the details left open is refused, and the lobby goes on.
TEST_F(BackgammonLobbyListsE2E, ATournamentRemovedWhileItsDetailsAreOpenLeavesTheList) {
    QTemporaryDir storage;
    QProcess* player = players.start("removed", SandboxGameServer::userName(), SandboxGameServer::sessionKey(),
                                     storage.path(), {"--tournament", "502"});
    ASSERT_TRUE(testing_support::waitFor(
        [&] { return players.output().contains(QStringLiteral("removed: details open")) || players.anyEnded(); },
        90'000))
        << players.output().toStdString();
    ASSERT_TRUE(games->server().backgammonTournaments().removeTournament(502));
    const QString output = players.runToEnd(120'000);
    const QString report = output + QStringLiteral("\n--- server:\n") + serverLog();
    EXPECT_EQ(player->exitCode(), 0) << report.toStdString();
    EXPECT_TRUE(output.contains(QStringLiteral("removed: the row went"))) << report.toStdString();
    EXPECT_EQ(games->server().backgammonTournaments().tournament(502), nullptr);
}

}  // namespace
