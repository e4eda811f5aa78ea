// Two people, each with their own app process and app-storage folder, meet in the card game's
// lobby against the sandbox servers (run here, in the test's process): the owner makes a table
// on the create-table form, the joiner finds it in the open tables' list and taps its play
// button, the owner accepts the joiner in the wait list, both play the match to its end through
// their own screens and go back to the lobby. Each app is driven by pointer events alone
// (bura_lobby_e2e_player); this test checks the server's account of it.
#include <gtest/gtest.h>

#include <QProcess>
#include <QTemporaryDir>

#include <iostream>
#include <memory>

#include "support/PlayerProcessesTest.h"
#include "support/SandboxGameServer.h"
#include "support/WaitFor.h"

namespace {

using testing_support::SandboxGameServer;

class BuraLobbyE2E : public e2e::PlayerProcessesTest {
protected:
    BuraLobbyE2E() : PlayerProcessesTest(QStringLiteral(BURA_LOBBY_E2E_PLAYER)) {}

    void SetUp() override {
        SandboxGameServer::Options options;
        options.opponentPauseMs = 20;
        // No sandbox player asks to join the owner's table: its seat is the joiner's.
        options.buraAskPauseMs = 0;
        startServers(options);
    }
};

TEST_F(BuraLobbyE2E, TwoAppsMeetInTheBuraLobbyPlayATableToItsEndAndReturnToTheLobby) {
    QTemporaryDir ownerStorage;
    QTemporaryDir joinerStorage;
    const QString owner = SandboxGameServer::userName();
    const QString joiner = QStringLiteral("player2");
    QProcess* first = players.start("owner", owner, SandboxGameServer::sessionKey(), ownerStorage.path(),
                                    {"--rival", joiner});
    QProcess* second = players.start("joiner", joiner, "3F2504E0-4F89-11D3-9A0C-0305E82C3301",
                                     joinerStorage.path(), {"--rival", owner});
    testing_support::waitFor(
        [&] { return players.anyEnded() || players.output().count(QStringLiteral("DONE")) == 2; }, 55'000);
    players.closeInputs();
    const QString output = players.runToEnd(5'000);
    const std::string report = (output + QStringLiteral("\n--- server:\n") + serverLog()).toStdString();
    EXPECT_EQ(first->exitCode(), 0) << report;
    EXPECT_EQ(second->exitCode(), 0) << report;
    ASSERT_EQ(output.count(QStringLiteral("DONE")), 2) << report;
    EXPECT_EQ(output.count(QStringLiteral(": back in the lobby")), 2) << report;

    // The server's account: one table made in the lobby by the owner, the joiner accepted on it,
    // the two of them seated and the match played to its end there.
    const QStringList made =
        games->logLines(QStringLiteral("bura table ")).filter(QStringLiteral(" made by ") + owner);
    ASSERT_EQ(made.size(), 1) << report;
    const QString table = made.front().section(u' ', 2, 2);
    const QString at = QStringLiteral("bura table=%1 ").arg(table);
    EXPECT_EQ(games->logLines(at + QStringLiteral("owner accepts ") + joiner).size(), 1) << report;
    EXPECT_EQ(games->logLines(at + QStringLiteral("starts: %1 against %2").arg(owner, joiner)).size(), 1)
        << report;
    const QStringList over = games->logLines(at + QStringLiteral("match over "));
    ASSERT_EQ(over.size(), 1) << report;
    std::cout << over.front().toStdString() << std::endl;
    EXPECT_TRUE(games->logLines(at).filter(QStringLiteral(" refused")).isEmpty()) << report;
}

}  // namespace
