// Two people, each with their own app process and app-storage folder, meet in the domino lobby
// against the sandbox servers (run here, in the test's process): the owner makes a table, the
// joiner finds it in the list and joins, the owner says yes, both play the match to its end
// through their own screens and go back to the lobby. Each app is driven by pointer events alone
// (domlobby_e2e_player); this test checks the server's account of it.
#include <gtest/gtest.h>

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <iostream>
#include <memory>

#include "support/PlayerProcessesTest.h"
#include "support/SandboxGameServer.h"
#include "support/WaitFor.h"

namespace {

using testing_support::SandboxGameServer;

class DominoLobbyE2E : public e2e::PlayerProcessesTest {
protected:
    DominoLobbyE2E() : PlayerProcessesTest(QStringLiteral(DOMLOBBY_E2E_PLAYER)) {}

    void SetUp() override {
        SandboxGameServer::Options options;
        // The sandbox opponent would ask to join the owner's table after this pause and take the
        // joiner's seat; it stays longer than the test.
        options.opponentPauseMs = 600'000;
        options.actionTime = 600;
        options.timeBank = 600;
        // Between two people a tap can race a hand's end; the next deal waits long enough for such
        // a tap to reach the server (and be refused) before the new hand starts.
        options.dominoNextHandPauseMs = 1'000;
        startServers(options);
    }
};

TEST_F(DominoLobbyE2E, TwoAppsMeetInTheDominoLobbyAndPlayATableToItsEnd) {
    QTemporaryDir ownerStorage;
    QTemporaryDir joinerStorage;
    const QString owner = SandboxGameServer::userName();
    QProcess* first = players.start("owner", owner, SandboxGameServer::sessionKey(), ownerStorage.path());
    QProcess* second = players.start("joiner", "player2", "3F2504E0-4F89-11D3-9A0C-0305E82C3301",
                                     joinerStorage.path(), {"--owner", owner});
    // Both scripts done and both lobbies joined again (or a player gone), then the players quit.
    const auto rejoined = [this](const QString& user) {
        return games->logLines(QStringLiteral("domino lobby join user=%1").arg(user)).size() >= 2;
    };
    testing_support::waitFor(
        [&] {
            return players.anyEnded() || (players.output().count(QStringLiteral("DONE")) == 2 && rejoined(owner) &&
                                          rejoined(QStringLiteral("player2")));
        },
        50'000);
    players.closeInputs();
    const QString output = players.runToEnd(5'000);
    const std::string report = (output + QStringLiteral("\n--- server:\n") + serverLog()).toStdString();
    EXPECT_EQ(first->exitCode(), 0) << report;
    EXPECT_EQ(second->exitCode(), 0) << report;
    ASSERT_EQ(output.count(QStringLiteral("DONE")), 2) << report;

    // The server's account: a table made in the lobby, the joiner's request accepted, the match
    // played to its end by both, and both lobbies joined again afterwards.
    const QStringList created = games->logLines(QStringLiteral("create user=%1 table=").arg(owner));
    ASSERT_EQ(created.size(), 1) << report;
    EXPECT_TRUE(created.front().contains(QStringLiteral("from the lobby")));
    const QString table = QRegularExpression(QStringLiteral("table=(\\d+)")).match(created.front()).captured(1);
    EXPECT_EQ(games->logLines(QStringLiteral("join table=%1 owner=%2 accepted player2").arg(table, owner)).size(), 1)
        << report;
    const QStringList match = games->logLines(QStringLiteral("match table=%1").arg(table));
    ASSERT_EQ(match.size(), 1) << report;
    std::cout << match.front().toStdString() << std::endl;
    // The only stones refused are taps that raced a hand's end: the last stone of the other
    // player ends the hand before the tapping side's screen knows it.
    const QStringList& log = games->log();
    for (int i = 1; i < log.size(); ++i) {
        if (!log[i].startsWith(QStringLiteral("stone ")) || !log[i].contains(QStringLiteral(" refused"))) continue;
        EXPECT_TRUE(log[i].contains(QStringLiteral("refused (not this player's turn)")) &&
                        (log[i - 1].startsWith(QStringLiteral("hand ")) || log[i - 1].startsWith(QStringLiteral("match "))))
            << log[i - 1].toStdString() << "\n" << log[i].toStdString();
    }
    const QStringList played = games->logLines(QStringLiteral("stone ")).filter(QStringLiteral(" accepted "));
    for (const QString& user : {owner, QStringLiteral("player2")})
        EXPECT_FALSE(played.filter(QStringLiteral("user=%1 ").arg(user)).isEmpty()) << user.toStdString() << report;
    EXPECT_TRUE(rejoined(owner)) << report;
    EXPECT_TRUE(rejoined(QStringLiteral("player2"))) << report;
}

}  // namespace
