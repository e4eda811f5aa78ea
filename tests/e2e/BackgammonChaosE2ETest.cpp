// A whole backgammon match with the player's link dropped at random moments by the sandbox's
// seeded chaos: after every rejoin the client's board (each point, the bar, off) is the one the
// server held at the rejoin, and the match ends with its results. Pointer events only.
#include <gtest/gtest.h>

#include <QRegularExpression>

#include <iostream>

#include "games/backgammon_game/view/popups/PopupOfMatchResults.h"
#include "support/BackgammonTableHarness.h"

namespace {

using testing_support::waitFor;

TEST(BackgammonChaosE2E, AMatchWithTheLinkDroppedAtRandomMomentsRestoresEveryBoardAndEnds) {
    e2e::BackgammonTableHarness app;
    testing_support::SandboxGameServer::Options options;
    // The opponent's pause leaves the restored board standing long enough to be read.
    options.opponentPauseMs = 400;
    options.actionTime = 600;
    options.timeBank = 600;
    // Both sides bearing off from their home boards: a whole single game in about a minute with
    // its drops (each costs the app's reconnect and login, some 2 s).
    options.backgammonStartBoard = QStringLiteral("W-1:3,2:3,3:3,4:3,5:3/B-20:3,21:3,22:3,23:3,24:3");
    options.chaos.moments = {QStringLiteral("turn"), QStringLiteral("replay")};
    options.chaos.percent = 70;
    options.chaos.seed = 3;
    options.chaos.delayMs = 300;  // mid-turn and mid-replay as well
    QString error;
    ASSERT_TRUE(app.startGameServer(options, &error)) << error.toStdString();
    ASSERT_TRUE(app.startApp(QStringLiteral("101"), QStringLiteral("1"), QSize(1280, 720), &error))
        << error.toStdString();
    app.tapTableIcon();
    ASSERT_TRUE(waitFor([&] { return app.onTable(); }, 20'000)) << "the table did not open from its icon";
    ASSERT_TRUE(app.games().waitForLog(QStringLiteral("start variant=international"), 20'000));

    const QRegularExpression rejoinBoard(
        QStringLiteral("^link table=\\S+ game=\\d+ user=player1 rejoined board=(\\S+)"));
    qsizetype seen = 0;  // log lines looked at for rejoins
    int checked = 0, overtaken = 0;
    QStringList problems;
    const auto checkRejoins = [&](e2e::GameRecord&) {
        const QStringList& log = app.games().log();
        // Only the latest rejoin stands on the table; earlier ones were overtaken by a drop.
        qsizetype latest = -1;
        for (qsizetype i = seen; i < log.size(); ++i)
            if (rejoinBoard.match(log.at(i)).hasMatch()) latest = i;
        if (latest < 0) return;
        seen = latest + 1;
        const QString board = rejoinBoard.match(log.at(latest)).captured(1);
        // The board changes again once a play is accepted after the rejoin.
        const auto movedSince = [&] {
            const QStringList& now = app.games().log();
            for (qsizetype i = latest + 1; i < now.size(); ++i)
                if (now.at(i).startsWith(QLatin1String("move ")) || now.at(i).startsWith(QLatin1String("game ")))
                    return true;
            return false;
        };
        bool moved = false;
        if (waitFor([&] { return app.boardDifferences(board).isEmpty() || (moved = movedSince()); }, 5'000) &&
            !moved) {
            ++checked;
            return;
        }
        if (moved) {
            ++overtaken;
            return;
        }
        problems << QStringLiteral("rejoin at server line %1, board %2: %3")
                        .arg(latest)
                        .arg(board, app.boardDifferences(board).join(QStringLiteral("; ")));
    };
    const auto ended = [&] {
        return !app.games().logLines(QStringLiteral("table table=")).filter(QStringLiteral(" finished winner=")).isEmpty();
    };
    const e2e::GameRecord record =
        app.playUntil([&] { return ended() || !problems.isEmpty(); }, 90'000, {}, checkRejoins);
    const int drops = static_cast<int>(app.games().logLines(QStringLiteral("chaos drop")).size());
    std::cout << drops << " drops, " << checked << " rejoins checked, " << overtaken << " overtaken by a play, "
              << record.ownTurns << " own turns\n";
    ASSERT_TRUE(problems.isEmpty()) << problems.join('\n').toStdString();
    ASSERT_TRUE(record.ended) << "no match end within the time limit\n" << record.stall.toStdString();
    EXPECT_TRUE(record.mismatches.isEmpty()) << record.mismatches.join(QLatin1Char('\n')).toStdString();
    EXPECT_GE(drops, 20);
    EXPECT_GE(checked, drops / 2) << "too few rejoins compared before a play moved on";
    EXPECT_TRUE(app.games().logLines(QStringLiteral("link ")).filter(QStringLiteral("did not return")).isEmpty());
    // The match ends with its results on the table.
    EXPECT_NE(app.waitForPopup<bg::PopupOfMatchResults>(20'000), nullptr) << "the match's results did not show";
}

}  // namespace
