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
#include <map>
#include <memory>

#include "content_server/ContentServer.h"
#include "backgammon/TournamentService.h"
#include "support/SandboxGameServer.h"
#include "support/WaitFor.h"

namespace {

using testing_support::SandboxGameServer;
using testing_support::waitFor;

class BackgammonLobbyE2E : public ::testing::Test {
protected:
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
        games = std::make_unique<SandboxGameServer>(options);
        ASSERT_TRUE(games->started()) << games->error().toStdString();
        sandbox::ContentServerSettings settings;
        settings.contentRoot = QStringLiteral(SANDBOX_CONTENT_DIR);
        settings.localeRoot = QStringLiteral(SANDBOX_LOCALE_DIR);
        settings.certificateFile = QStringLiteral(SANDBOX_CERT_DIR "/server.crt");
        settings.privateKeyFile = QStringLiteral(SANDBOX_CERT_DIR "/server.key");
        for (const auto& [name, value] : games->documentValues()) settings.documentValues[name] = value;
        QString error;
        ASSERT_TRUE(content.start(settings, &error)) << error.toStdString();
    }

    // One app process with its own storage folder.
    std::unique_ptr<QProcess> app(const QString& role, const QString& user, const QString& key,
                                  const QString& storage, const QStringList& extra = {}) {
        auto process = std::make_unique<QProcess>();
        process->setProcessChannelMode(QProcess::MergedChannels);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        process->setProcessEnvironment(environment);
        // Each app's steps, as they come, for the reader of a long run.
        QProcess* raw = process.get();
        QObject::connect(raw, &QProcess::readyRead, [raw, role, this] {
            const QString text = QString::fromUtf8(raw->readAll());
            m_output[role] += text;
            for (const QString& line : text.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
                if (!line.startsWith(QLatin1Char('['))) std::cout << role.toStdString() << ": " << line.toStdString() << std::endl;
        });
        process->start(QStringLiteral(BGLOBBY_E2E_PLAYER),
                       QStringList{"--role", role, "--content", content.baseUrl(), "--ca", SANDBOX_CERT_DIR "/ca.crt",
                                   "--storage", storage, "--user", user, "--key", key} +
                           extra);
        return process;
    }

    // Runs the processes to their ends (the servers answer meanwhile); their output, for a report.
    QString runToEnd(const std::vector<QProcess*>& processes, int timeoutMs) {
        waitFor(
            [&] {
                for (QProcess* p : processes)
                    if (p->state() != QProcess::NotRunning) return false;
                return true;
            },
            timeoutMs);
        QString output;
        for (QProcess* p : processes) {
            if (p->state() != QProcess::NotRunning) {
                p->kill();
                p->waitForFinished(5000);
            }
        }
        for (const auto& [role, text] : m_output) output += role + QStringLiteral(":\n") + text;
        m_output.clear();
        return output;
    }

    std::unique_ptr<SandboxGameServer> games;
    sandbox::ContentServer content;
    std::map<QString, QString> m_output;  // by role
};

TEST_F(BackgammonLobbyE2E, TwoAppsMeetInTheLobbyAndPlayATableToItsEnd) {
    QTemporaryDir ownerStorage;
    QTemporaryDir joinerStorage;
    auto owner = app("owner", SandboxGameServer::userName(), SandboxGameServer::sessionKey(), ownerStorage.path());
    auto joiner = app("joiner", "player2", "3F2504E0-4F89-11D3-9A0C-0305E82C3301", joinerStorage.path());
    const QString output = runToEnd({owner.get(), joiner.get()}, 150'000);
    const QString report = output + QStringLiteral("\n--- server:\n") + games->log().mid(games->log().size() - 40).join('\n');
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
    auto player = app("tournament", SandboxGameServer::userName(), SandboxGameServer::sessionKey(), storage.path(),
                      {"--tournament", "502"});
    const QString played = runToEnd({player.get()}, 150'000);
    const QString report = played + QStringLiteral("\n--- server:\n") + games->log().mid(games->log().size() - 40).join('\n');
    EXPECT_EQ(player->exitCode(), 0) << report.toStdString();
    EXPECT_TRUE(played.contains(QStringLiteral("results seen"))) << report.toStdString();
    EXPECT_EQ(games->server().backgammonTournaments().tournament(502)->state, QStringLiteral("Finished"))
        << report.toStdString();
    EXPECT_EQ(games->logLines(QStringLiteral("tournament id=502 finished")).size(), 1);
    EXPECT_FALSE(games->logLines(QStringLiteral("tournament id=502 level=")).filter(QStringLiteral("player1")).isEmpty());
}

}  // namespace
