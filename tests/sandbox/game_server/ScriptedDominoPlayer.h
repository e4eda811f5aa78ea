#pragma once

#include <QList>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

#include "DominoClient.h"
#include "domino/DominoLine.h"
#include "domino/Stone.h"

namespace sandbox_test {

// Plays a DominoClient's side of a match: keeps its hand and the line of play rebuilt from
// every table list the server sends, lays the first stone that fits (or what `choose` picks),
// draws from the lowest free reserve slot when it must, and answers play again as told. It
// notes what it sees: refusals, draws, passes, blocked hands, and any table list that does not
// replay on the server's own rules.
class ScriptedDominoPlayer {
public:
    explicit ScriptedDominoPlayer(DominoClient& client) : m_client(client) {}

    // Handles the events that arrived since the last call, then acts when it is to.
    void step();
    bool matchOver() const { return m_matchOver; }
    bool finished() const { return m_finished; }
    int stonesSent() const { return m_stonesSent; }
    int draws() const { return m_draws; }
    int blockedHands() const { return m_blocked; }
    int handsEnded() const { return m_handsEnded; }
    int refusals() const { return m_refusals; }
    const QStringList& problems() const { return m_problems; }
    const sandbox::domino::DominoLine& line() const { return m_line; }
    const std::vector<sandbox::domino::Stone>& hand() const { return m_hand; }
    bool myTurn() const { return m_myTurn; }

    // Replaces the chosen stone and place (tests of refusals); return what to send.
    std::function<std::pair<sandbox::domino::Stone, sandbox::domino::DominoLine::Move>(
        const sandbox::domino::Stone&, const sandbox::domino::DominoLine::Move&)>
        choose;
    // The answer to play again at a match's end; none: stop at the match's end.
    std::optional<bool> playAgain;
    // Offers a double at its next turn (once).
    bool offerDouble = false;
    // A stone refused by its reply code alone goes back into the hand and is played again.
    bool retryOnReplyCode = false;
    int codeRefusals() const { return m_codeRefusals; }
    QList<int> refusalCodes() const { return m_refusalCodes; }

private:
    void handle(const DominoClient::Event& event);
    void readTable(const link::Json& list);
    void readHand(const link::Json& list);
    void act();

    DominoClient& m_client;
    size_t m_nextEvent = 0;
    size_t m_nextResponse = 0;
    std::optional<sandbox::domino::Stone> m_sent;
    sandbox::domino::DominoLine m_line;
    std::vector<sandbox::domino::Stone> m_hand;
    std::vector<int> m_takenSlots;
    bool m_myTurn = false;
    bool m_mustDraw = false;
    bool m_waiting = false;  // a stone or a draw is out, its answer not yet in
    bool m_matchOver = false;
    bool m_finished = false;
    int m_stonesSent = 0;
    int m_draws = 0;
    int m_blocked = 0;
    int m_handsEnded = 0;
    int m_refusals = 0;
    int m_codeRefusals = 0;
    QList<int> m_refusalCodes;
    QStringList m_problems;
};

}  // namespace sandbox_test
