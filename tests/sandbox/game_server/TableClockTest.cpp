// A table on the manual clock, without links: the sandbox opponent in both seats plays a match
// to its end; a player who does not act runs out of action time and time bank; a dropped
// player's seat is held for the hold time and then given up.
#include <gtest/gtest.h>

#include "TableClockFixture.h"
#include "backgammon/BackgammonTable.h"
#include "backgammon/SandboxOpponent.h"

namespace sandbox_test {
namespace {

using namespace sandbox::backgammon;

class TableClockTest : public TableClockFixture<BackgammonTable, SandboxOpponent> {
protected:
    TableClockTest() : TableClockFixture(3) {}

    std::unique_ptr<BackgammonTable> table(Variant variant, bool personInSeat0, int matchLength = 1) {
        TableSettings settings;
        settings.id = QStringLiteral("7");
        settings.variant = variant;
        settings.actionTime = 5;
        settings.timeBank = 10;
        settings.holdTime = 20;
        settings.matchLength = matchLength;
        auto made = std::make_unique<BackgammonTable>(settings, random, log);
        made->seat(0).name = QStringLiteral("sandbox-a");
        if (personInSeat0) seatPerson(made->seat(0));
        made->seat(1).name = QStringLiteral("sandbox-b");
        playOpponentAndWatch(*made);
        return made;
    }
};

class TwoSandboxPlayersTest : public TableClockTest, public ::testing::WithParamInterface<Variant> {};

TEST_P(TwoSandboxPlayersTest, PlayAMatchToItsEndWithEveryMoveAccepted) {
    auto t = table(GetParam(), false);
    t->start();
    for (int i = 0; i < 2000 && !finished; ++i) clock.advance(500);
    ASSERT_TRUE(finished);
    EXPECT_EQ(t->phase(), BackgammonTable::Phase::Finished);
    const QStringList moves = linesWith(QStringLiteral("move "));
    EXPECT_GT(moves.size(), 20);
    for (const QString& line : moves)
        EXPECT_TRUE(line.contains(QStringLiteral(" accepted"))) << line.toStdString();
    EXPECT_EQ(linesWith(QStringLiteral("finished winner=")).size(), 1);
    // The winner bore off all fifteen.
    const int off = std::max(t->board().borneOff(Colour::White), t->board().borneOff(Colour::Black));
    EXPECT_EQ(off, 15);
    EXPECT_TRUE(linesWith(QStringLiteral("time out")).isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Variants, TwoSandboxPlayersTest,
                         ::testing::Values(Variant::International, Variant::Long, Variant::Georgian),
                         [](const auto& info) { return variantName(info.param).toStdString(); });

TEST_F(TableClockTest, APlayerWhoDoesNotActUsesTheActionTimeThenTheBankAndLoses) {
    auto t = table(Variant::Georgian, true);
    t->start();
    clock.advance(4'000);
    EXPECT_TRUE(linesWith(QStringLiteral("action time out")).isEmpty());
    clock.advance(2'000);
    // The person never acts, and the opponent does not play while the person is not there,
    // so whoever is to act runs out of time.
    EXPECT_EQ(linesWith(QStringLiteral("action time out")).size(), 1);
    EXPECT_FALSE(finished);
    clock.advance(10'000);
    EXPECT_TRUE(finished);
    EXPECT_EQ(linesWith(QStringLiteral("points=")).size(), 1);
}

TEST_F(TableClockTest, ANewGameWaitsForAPlayerWhoseSeatIsHeld) {
    auto t = table(Variant::Long, true, 3);
    t->start();
    for (int i = 0; i < 100 && linesWith(QStringLiteral("points=")).isEmpty(); ++i) clock.advance(1'000);
    ASSERT_EQ(linesWith(QStringLiteral("time out of player1")).size(), 1);
    ASSERT_FALSE(finished) << "a match to three points";
    t->dropped(0);
    // The second game begins during the hold; no clock runs out before the hold ends.
    clock.advance(19'000);
    EXPECT_EQ(linesWith(QStringLiteral("game=2 start")).size(), 1);
    EXPECT_EQ(linesWith(QStringLiteral("time out")).size(), 2)
        << "only the first game's action time and bank";
    EXPECT_FALSE(finished);
}

TEST_F(TableClockTest, ADroppedPlayersSeatIsHeldThenGivenUp) {
    auto t = table(Variant::International, true);
    t->start();
    t->dropped(0);
    EXPECT_EQ(t->seat(0).hold.secondsLeft(), 20);
    clock.advance(19'000);
    EXPECT_FALSE(finished);
    EXPECT_TRUE(linesWith(QStringLiteral("action time out")).isEmpty())
        << "the clocks stand while the seat is held";
    clock.advance(1'000);
    EXPECT_TRUE(finished);
    EXPECT_EQ(linesWith(QStringLiteral("finished winner=sandbox-b")).size(), 1);
}

}  // namespace
}  // namespace sandbox_test
