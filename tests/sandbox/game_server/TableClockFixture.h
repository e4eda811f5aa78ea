#pragma once

#include <gtest/gtest.h>

#include <QString>
#include <QStringList>
#include <QTcpSocket>

#include <memory>

#include "kit/ClientConnection.h"
#include "kit/RandomSource.h"
#include "kit/SandboxUser.h"
#include "kit/ServerLog.h"
#include "support/ManualClock.h"

namespace sandbox_test {

// A game table on the manual clock, without links: the log lines it writes, one person who may
// take a seat, and the sandbox opponent in every other seat.
template <class Table, class Opponent>
class TableClockFixture : public ::testing::Test {
protected:
    explicit TableClockFixture(quint64 seed) : random(seed) {
        log.setQuiet(true);
        log.setSink([this](const QString& line) { lines << line; });
    }

    testing_support::ManualClock clock;
    sandbox::kit::RandomSource random;
    sandbox::kit::ServerLog log;
    QStringList lines;
    sandbox::kit::SandboxUser person{QStringLiteral("player1"), {}, 100, 1500, 1};
    bool finished = false;
    // The person's link: open as far as the table can tell; nothing it sends goes anywhere.
    sandbox::kit::ClientConnection personLink{new QTcpSocket, 0, QStringLiteral("VOVE")};

    template <class Seat>
    void seatPerson(Seat& seat) {
        seat.name = person.name;
        seat.user = &person;
        seat.connection = &personLink;
    }

    // The sandbox opponent takes the turns the table hands it; the end of the table sets finished.
    void playOpponentAndWatch(Table& table) {
        m_opponent = std::make_unique<Opponent>(table, random, 500);
        table.onOpponentTurn = [this](int seat) { m_opponent->turn(seat); };
        table.onFinished = [this] { finished = true; };
    }

    QStringList linesWith(const QString& text) const { return lines.filter(text); }

private:
    std::unique_ptr<Opponent> m_opponent;
};

}  // namespace sandbox_test
