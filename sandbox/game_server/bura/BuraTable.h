#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

#include "bura/TableSeat.h"
#include "bura/TableTerms.h"
#include "kit/SeatClock.h"
#include "kit/SeatHold.h"
#include "link/codec/Json.h"
#include "platform/Clock.h"

namespace sandbox::kit {
class Balances;
class ClientConnection;
class LinkChaos;
class RandomSource;
class ServerLog;
}  // namespace sandbox::kit

namespace sandbox::bura {

// How a table runs, beside its terms.
struct TableRun {
    int opponentPauseMs = 800;         // a sandbox player's pause before it plays
    int holdSeconds = 60;              // a person's seat kept after their link dropped
    int askPauseMs = 0;                // an owner's table: a sandbox player asks to join after this; 0 never
    bool tournament = false;           // a tournament game: no money, no rematch
    bool opponentDoubles = false;      // tests: a sandbox player offers a person a double once a hand
    int opponentAwayAfterMatchMs = 0;  // tests: after a match the sandbox player is away this long; 0 never
    bool moveClocks = false;           // tests: a person's clocks run out (time bank, then the hand lost)
    int timeBank = 120;                // a person's time bank for the match, in seconds
    bool counterDoubles = false;       // tests: doubles answered with a higher one
    bool buraWinsHand = false;         // tests: a bura wins the hand at once (event 16 to the rival)
    kit::LinkChaos* chaos = nullptr;   // tests: link drops at chosen moments
    int refuseEvery = 0;               // tests: every Nth legal move or pass of a person refused
    bool opponentBura = false;         // tests: a sandbox player is dealt a bura for each hand it leads
};

// One table of the card game, two seats: seat 0 the person who opened it (or its owner), seat 1
// the rival, a person or a sandbox player that the table plays itself with legal cards. The
// server deals, judges every move and pass by its own rules, resolves tricks, draws from the
// deck, counts the hand's card points and the match, handles doubles, restores the table for a
// rejoin and runs the rematch. Every message goes to each person from their own side (they are
// the "first" player of what they get).
//
// An owner's table waits for its rival: people (and, after a pause, a sandbox player) ask to
// join, the owner accepts or declines each; a declined asker leaves the wait list. A person whose
// link drops keeps the seat for the hold time, and a person rival is told of the leave and the
// return; when the hold runs out, the rival wins the match.
class BuraTable {
public:
    BuraTable(TableTerms terms, TableRun run, kit::RandomSource& random, kit::Balances& balances,
              kit::ServerLog& log);

    const TableTerms& terms() const { return m_terms; }
    const QString& player() const { return m_seats[0].name; }
    const QString& seatName(int seat) const { return m_seats[seat].name; }
    // The seat of a person or sandbox player by name; -1 when not seated or expected here.
    int seatOf(const QString& name) const;
    bool isLinkOf(const kit::ClientConnection& connection) const;
    bool isAskerLink(const kit::ClientConnection& connection) const;
    bool started() const { return m_phase != Phase::Waiting; }
    bool finished() const { return m_finished; }
    bool isOpen() const { return !started() && !m_finished && m_seats[1].name.isEmpty(); }
    QStringList waitList() const;

    // Seats a sandbox player in seat 1.
    void seatSandbox(const QString& name);
    // Keeps a seat for the person who is to join it (an accepted asker, a rematch's players).
    void reserve(int seat, const QString& name);
    // A person's join (reply 23, or 52 for a tournament game): their kept seat, or the owner's
    // seat of a new table. False when the table has no seat for them.
    bool join(kit::ClientConnection& connection);
    void rejoin(kit::ClientConnection& connection);
    // The person's link is gone.
    void leave(const QString& name);

    // A seated person's money changed.
    void balanceChanged(const QString& name, double balance);

    // The wait list of an owner's table.
    bool ask(const TableSeat& asker);
    void answerAsker(const QString& name, bool accept);
    void cancelAsk(const QString& name);
    // Closes a table that no rival has sat at yet, declining its askers; false once one has.
    bool closeUnplayed();

    // The return code for a request that names another hand (12) or table (19); 0 when it names
    // this table's current hand or names none.
    int namesOther(const link::Json& request) const;

    // A seated person's requests.
    void move(int seat, const QList<int>& cards);
    void pass(int seat, const QList<int>& cards);
    void offerDouble(int seat, int level);
    void confirmOffer(int seat, bool accept);
    void rematch(int seat, bool wants);
    void rematchNewGame(int seat, const link::Json& rules);
    void changeRules(int seat, bool wants);
    void changeRulesAgain(int seat);

    // The rematch table's rules and limits as the clients read them.
    static link::Json rematchRecord(const TableTerms& terms);
    // Rules a client proposed for a rematch, checked as a new table's; false when they are not.
    static bool readRules(const link::Json& rules, TableTerms* terms);

    // Test hooks: what the table holds now.
    const QList<int>& hand(int seat) const { return m_hands[seat]; }
    int deckCount() const { return static_cast<int>(m_deck.size()); }
    int trump() const { return m_trump; }
    int matchScore(int seat) const { return m_matchScore[seat]; }
    int currentSeat() const { return m_current; }
    const QList<int>& onTable() const { return m_led; }  // the cards to answer
    int handId() const { return m_handId; }
    int level() const { return m_level; }
    int offerFrom() const { return m_offerFrom; }
    int leader() const { return m_leader; }  // -1 while no double waits for an answer
    const kit::SeatClock& clock(int seat) const { return m_clocks[seat]; }

    // Opens the next table of a rematch with these terms for these seats (sandbox players
    // included by name); returns its id.
    std::function<QString(const TableTerms&, const std::vector<TableSeat>&)> openRematch;
    // The seats or the state changed (the lobby's row follows).
    std::function<void()> onChanged;
    // The match is over; the winner's seat (-1 for none).
    std::function<void(int)> onMatchOver;

private:
    enum class Phase { Waiting, Lead, Answer, HandOver, MatchOver };

    bool isPerson(int seat) const { return m_seats[seat].user != nullptr; }
    void start();
    void newHand();
    void deal(QList<int> drawn[2]);
    void turnTo(int seat);
    void sandboxTurn();
    // The cards by value: a sandbox player lays its whole hand for a bura.
    void layLead(int seat, QList<int> cards);
    void answer(int seat, QList<int> cards, bool beats);
    // Tests: this legal move or pass is refused all the same.
    bool refusedForTests(int seat, int code, const QList<int>& cards);
    // A higher double answering the rival's offer (tests' counter-doubles).
    void counterDouble(int seat, int level);
    // An offer settled with a yes: the offerer, and the answerer when the turn is its, go on.
    void offerTaken(int from, int answerer);
    link::Json answerButtons() const;
    void startClock(int seat);
    void stopClocks();
    void actionTimeOut(int seat);
    void bankTimeOut(int seat);
    void resolveTrick(int taker);
    void endHand(int forcedWinner = -1);
    void endMatch(int winner, bool announce);
    void finish();
    bool holds(int seat, const QList<int>& cards) const;
    void take(int seat, const QList<int>& cards);
    link::Json buttonsFor(int seat) const;
    void respond(int seat, int code, const link::Json& record);
    void refuse(int seat, int code, int returnCode);
    void event(int seat, int code, const link::Json& record);
    link::Json tableRecord(int seat) const;
    link::Json joinRecord(int seat) const;
    void askLater();
    void declineAsker(const TableSeat& asker);
    void changed();
    // A person's moment that the tests' link drops may pick.
    void moment(int seat, const char* name);

    TableTerms m_terms;
    TableRun m_run;
    kit::RandomSource& m_random;
    kit::Balances& m_balances;
    kit::ServerLog& m_log;
    TableSeat m_seats[2];
    kit::SeatHold m_holds[2];
    kit::SeatClock m_clocks[2];  // run out only under the tests' moveClocks
    std::vector<TableSeat> m_askers;
    int m_sandboxAskers = 0;

    Phase m_phase = Phase::Waiting;
    QList<int> m_deck;
    int m_trump = 0;
    QList<int> m_hands[2];
    QList<int> m_led;          // the cards on the table that the other side answers
    int m_leader = 0;          // who laid them
    int m_current = 0;         // whose turn
    int m_taken[2] = {0, 0};   // cards taken this hand
    int m_points[2] = {0, 0};  // card points this hand
    int m_matchScore[2] = {0, 0};
    int m_handId = 0;
    int m_level = 1;       // the hand's multiplier
    int m_offerFrom = -1;  // a double offered by this seat waits for the other's answer
    int m_offerLevel = 0;
    bool m_sandboxOffered = false;   // this hand's double from the sandbox player was offered
    bool m_sandboxCountered = false;
    int m_plays[2] = {0, 0};  // a person's legal moves and passes, for the tests' refusals  // this hand's person double was raised by the sandbox player
    int m_wantsRematch[2] = {0, 0};  // 1 yes, -1 no, 0 not answered
    bool m_hasProposal = false;
    int m_proposer = -1;
    TableTerms m_proposal;
    bool m_finished = false;
    platform::ScopedTimer m_sandboxTimer;
    platform::ScopedTimer m_askTimer;
    platform::ScopedTimer m_awayTimer;
};

}  // namespace sandbox::bura
