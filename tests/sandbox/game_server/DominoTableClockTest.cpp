// A domino table on the manual clock, without links: the sandbox opponent in both seats plays
// whole matches; a player who does not act runs out of action time and time bank; a dropped
// player's seat is held for the hold time and then given up.
#include <gtest/gtest.h>

#include "TableClockFixture.h"
#include "domino/DominoTable.h"
#include "domino/SandboxOpponent.h"

namespace sandbox_test {
namespace {

using namespace sandbox::domino;

class DominoTableClockTest : public TableClockFixture<DominoTable, SandboxOpponent> {
protected:
    DominoTableClockTest() : TableClockFixture(5) {}

    std::unique_ptr<DominoTable> table(bool personInSeat1) {
        TableSettings settings;
        settings.id = QStringLiteral("7");
        settings.actionTime = 5;
        settings.timeBank = 10;
        settings.holdTime = 20;
        settings.nextHandPauseMs = 1000;
        auto made = std::make_unique<DominoTable>(settings, random, log);
        made->seat(0).name = QStringLiteral("sandbox-a");
        made->seat(1).name = QStringLiteral("sandbox-b");
        if (personInSeat1) seatPerson(made->seat(1));
        playOpponentAndWatch(*made);
        return made;
    }
};

TEST_F(DominoTableClockTest, TwoSandboxOpponentsPlayAMatchToItsEnd) {
    auto made = table(false);
    made->start();
    for (int i = 0; i < 2000 && made->phase() != DominoTable::Phase::MatchOver; ++i) clock.advance(500);
    ASSERT_EQ(made->phase(), DominoTable::Phase::MatchOver) << lines.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(linesWith(QStringLiteral(" refused")).isEmpty())
        << lines.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(linesWith(QStringLiteral("match table=7 match=1 winner=")).size(), 1);
    EXPECT_GE(std::max(made->seat(0).score, made->seat(1).score), made->settings().matchPoints);
    // Both play again: a second match starts from nothing.
    clock.advance(500);
    EXPECT_EQ(linesWith(QStringLiteral("hand table=7 hand=1 start match=2")).size(), 1);
    EXPECT_EQ(made->seat(0).score + made->seat(1).score, 0);
}

TEST_F(DominoTableClockTest, APlayerWhoDoesNotActLosesTheMatchWhenTheTimeBankRunsOut) {
    auto made = table(true);
    made->start();
    // Let the opponent act until it is the person's turn.
    for (int i = 0; i < 20 && made->turn() != 1; ++i) clock.advance(500);
    ASSERT_EQ(made->turn(), 1);
    clock.advance(5'000);
    EXPECT_EQ(linesWith(QStringLiteral("user=player1 action time out, time bank 10 s")).size(), 1);
    EXPECT_EQ(made->phase(), DominoTable::Phase::Playing);
    clock.advance(10'000);
    EXPECT_EQ(made->phase(), DominoTable::Phase::MatchOver);
    EXPECT_EQ(linesWith(QStringLiteral("winner=sandbox-a (player1 ran out of time)")).size(), 1);
}

TEST_F(DominoTableClockTest, ADroppedSeatIsHeldForTheHoldTimeThenGivenUp) {
    auto made = table(true);
    made->start();
    made->dropped(1);
    EXPECT_EQ(linesWith(QStringLiteral("user=player1 dropped, seat held 20 s")).size(), 1);
    // Nobody moves while the seat is held, and no clock runs out.
    const QString line = made->line().describe();
    clock.advance(19'000);
    EXPECT_EQ(made->line().describe(), line);
    EXPECT_FALSE(finished);
    clock.advance(2'000);
    EXPECT_EQ(linesWith(QStringLiteral("user=player1 did not return")).size(), 1);
    EXPECT_EQ(linesWith(QStringLiteral("winner=sandbox-a (player1 left the table)")).size(), 1);
    EXPECT_TRUE(finished);
}

}  // namespace
}  // namespace sandbox_test
