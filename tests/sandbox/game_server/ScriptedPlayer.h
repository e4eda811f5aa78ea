#pragma once

#include <QStringList>

#include <functional>

#include "TableClient.h"
#include "backgammon/Board.h"
#include "backgammon/Variant.h"

namespace sandbox_test {

// Plays a TableClient's side of a match: rolls on NEW_ROLL, and on its dice sends the first
// legal play that the server's own planner finds (or what `chooseMoves` returns), checking the
// answers: every move accepted and the server's board after it equal to the one it expects.
class ScriptedPlayer {
public:
    explicit ScriptedPlayer(TableClient& client) : m_client(client) {}

    // Handles the events that arrived since the last call.
    void step();
    bool finished() const { return m_finished; }
    int movesSent() const { return m_movesSent; }
    // Problems seen so far (a refused move, a board that differs from the expected one).
    const QStringList& problems() const { return m_problems; }
    sandbox::backgammon::Colour colour() const { return m_colour; }
    // For a player that rejoins: its seat is known from the rejoin answer, not from COMPLETE_TABLE.
    void seatAs(sandbox::backgammon::Colour colour, sandbox::backgammon::Variant variant) {
        m_colour = colour;
        m_variant = variant;
    }

    // Called on the player's NEW_ROLL; returning true keeps the player from rolling (the test
    // offers a double or a surrender instead, and calls roll() when it is to go on).
    std::function<bool(const link::Json& newRoll)> beforeRoll;
    void roll() { m_client.send(8); }
    // Replaces the chosen play's text (tests of refusals); return the text to send.
    std::function<QString(const QString& legalText)> chooseMoves;

private:
    void play(const link::Json& dice);
    void checkAnswers();

    TableClient& m_client;
    size_t m_nextEvent = 0;
    size_t m_nextResponse = 0;
    sandbox::backgammon::Colour m_colour = sandbox::backgammon::Colour::Black;
    sandbox::backgammon::Variant m_variant = sandbox::backgammon::Variant::International;
    std::optional<sandbox::backgammon::Board> m_expected;
    bool m_finished = false;
    int m_movesSent = 0;
    QStringList m_problems;
};

}  // namespace sandbox_test
