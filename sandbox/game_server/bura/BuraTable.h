#pragma once

#include <QList>
#include <QString>

#include <functional>

#include "link/codec/Json.h"
#include "platform/Clock.h"

namespace sandbox::kit {
class ClientConnection;
class RandomSource;
class ServerLog;
}  // namespace sandbox::kit

namespace sandbox::bura {

// What a pre-created table plays: the game (1 three cards, 2 five cards), the stake, the points
// that win the match, the move time.
struct TableTerms {
    QString id;
    int gameType = 1;
    double stake = 1;
    int score = 3;
    int actionTime = 30;
};

// One table of the card game: a person in seat 0 against the sandbox opponent in seat 1. The
// server deals, judges every move and pass by its own rules, resolves tricks, draws from the
// deck, counts the hand's card points and the match, handles doubles, runs the move clock and
// restores the table for a rejoin. A lost link keeps the seat.
class BuraTable {
public:
    BuraTable(TableTerms terms, kit::RandomSource& random, kit::ServerLog& log, int opponentPauseMs);

    const TableTerms& terms() const { return m_terms; }
    const QString& player() const { return m_player; }
    bool finished() const { return m_finished; }

    void join(kit::ClientConnection& connection, const QString& userName, double balance);
    void rejoin(kit::ClientConnection& connection);
    void leave() { m_link = nullptr; }

    // The person's requests.
    void move(const QList<int>& cards, bool isAnswer);
    void pass(const QList<int>& cards);
    void offerDouble(int level);
    void confirmOffer(bool accept);
    void rematch(bool wants);
    void rematchNewGame();

    // Test hooks: what the table holds now.
    const QList<int>& hand(int seat) const { return m_hands[seat]; }
    int deckCount() const { return static_cast<int>(m_deck.size()); }
    int trump() const { return m_trump; }

    std::function<QString()> nextTableId;  // the table a rematch moves to

private:
    enum class Phase { Waiting, Lead, Answer, HandOver, MatchOver };

    void newHand();
    // Fills both hands from the deck, the trick's taker first; returns the person's new cards.
    QList<int> deal();
    void turnTo(int seat);
    void opponentTurn();
    void layLead(int seat, const QList<int>& cards);
    void resolveTrick(int taker);
    void endHand();
    bool holds(int seat, const QList<int>& cards) const;
    void take(int seat, const QList<int>& cards);
    link::Json buttonsFor(int seat) const;
    void respond(int code, const link::Json& record);
    void event(int code, const link::Json& record);
    link::Json tableRecord() const;

    TableTerms m_terms;
    kit::RandomSource& m_random;
    kit::ServerLog& m_log;
    int m_pauseMs;
    kit::ClientConnection* m_link = nullptr;
    QString m_player;
    double m_balance = 0;

    Phase m_phase = Phase::Waiting;
    QList<int> m_deck;
    int m_trump = 0;
    QList<int> m_hands[2];
    QList<int> m_led;      // the cards on the table that the other side answers
    int m_leader = 0;      // who laid them
    int m_current = 0;     // whose turn
    int m_taken[2] = {0, 0};        // cards taken this hand
    int m_points[2] = {0, 0};       // card points this hand
    int m_matchScore[2] = {0, 0};
    int m_handId = 0;
    int m_level = 1;       // the hand's multiplier
    bool m_offerPending = false;
    bool m_finished = false;
    platform::ScopedTimer m_opponentTimer;
};

}  // namespace sandbox::bura
