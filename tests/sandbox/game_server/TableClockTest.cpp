// A table on the manual clock, without links: the sandbox opponent in both seats plays a match
// to its end; a player who does not act runs out of action time and time bank; a dropped
// player's seat is held for the hold time and then given up.
#include <gtest/gtest.h>

#include <QTcpSocket>
#include "backgammon/BackgammonTable.h"
#include "backgammon/SandboxOpponent.h"

#include "kit/ClientConnection.h"
#include "kit/RandomSource.h"
#include "kit/SandboxUser.h"
#include "kit/ServerLog.h"
#include "support/ManualClock.h"

namespace sandbox_test {
namespace {

using namespace sandbox::backgammon;

class TableClockTest : public ::testing::Test {
protected:
    testing_support::ManualClock clock;
    sandbox::kit::RandomSource random{3};
    sandbox::kit::ServerLog log;
    QStringList lines;
    sandbox::kit::SandboxUser person{QStringLiteral("player1"), {}, 100, 1500, 1};
    bool finished = false;

    // The person's link: open as far as the table can tell; nothing it sends goes anywhere.
    sandbox::kit::ClientConnection personLink{new QTcpSocket, 0, QStringLiteral("VOVE")};

    std::unique_ptr<BackgammonTable> table(Variant variant, bool personInSeat0, int matchLength = 1) {
        log.setQuiet(true);
        log.setSink([this](const QString& line) { lines << line; });
        TableSettings settings;
        settings.id = QStringLiteral("7");
        settings.variant = variant;
        settings.actionTime = 5;
        settings.timeBank = 10;
        settings.holdTime = 20;
        settings.matchLength = matchLength;
        auto made = std::make_unique<BackgammonTable>(settings, random, log);
        made->seat(0).name = personInSeat0 ? person.name : QStringLiteral("sandbox-a");
        if (personInSeat0) {
            made->seat(0).user = &person;
            made->seat(0).connection = &personLink;
        }
        made->seat(1).name = QStringLiteral("sandbox-b");
        m_opponent = std::make_unique<SandboxOpponent>(*made, random, 500);
        made->onOpponentTurn = [this](int seat) { m_opponent->turn(seat); };
        made->onFinished = [this] { finished = true; };
        return made;
    }
    QStringList linesWith(const QString& text) const { return lines.filter(text); }

private:
    std::unique_ptr<SandboxOpponent> m_opponent;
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
