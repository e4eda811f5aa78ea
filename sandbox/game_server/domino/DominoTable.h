#pragma once

#include <QString>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "domino/DominoLine.h"
#include "domino/DominoSeat.h"
#include "domino/TableSettings.h"
#include "link/codec/Json.h"
#include "platform/Clock.h"

namespace sandbox::kit {
class ClientConnection;
class RandomSource;
class ServerLog;
}  // namespace sandbox::kit

namespace sandbox::domino {

// One double-six table: two seats (the owner and the joiner), a match of hands to the table's
// points, the deal of seven stones each with fourteen in the reserve, turns, every stone
// checked against the server's own line, draws from the reserve, passes and blocked hands,
// points, doubling, play again, both seats' clocks and a dropped player's seat held for the
// rejoin. It speaks to its players in the table protocol's events; the service routes their
// operations here, and the table answers them on the player's connection.
class DominoTable {
public:
    enum class Phase { Waiting, Playing, BetweenHands, MatchOver, Finished };
    static constexpr int kReserveSlots = 14;
    using Play = std::pair<Stone, DominoLine::Move>;

    DominoTable(TableSettings settings, kit::RandomSource& random, kit::ServerLog& log);
    ~DominoTable();

    // The sandbox opponent's hook: its seat has something to do (a stone, a draw, an answer).
    std::function<void(int seat)> onOpponentTurn;
    // Called once when the table is over.
    std::function<void()> onFinished;
    // A player's link dropped before the match started.
    std::function<void(int seat)> onLeftBeforeStart;

    const TableSettings& settings() const { return m_settings; }
    const QString& id() const { return m_settings.id; }
    DominoSeat& seat(int index) { return *m_seats[static_cast<size_t>(index)]; }
    const DominoSeat& seat(int index) const { return *m_seats[static_cast<size_t>(index)]; }
    int seatOf(const QString& userName) const;  // -1 when not seated
    Phase phase() const { return m_phase; }
    int turn() const { return m_turn; }
    bool mustDraw() const { return m_mustDraw; }
    const DominoLine& line() const { return m_line; }
    int hand() const { return m_hand; }
    int match() const { return m_match; }
    // The seat may offer a double now.
    bool canDouble(int seat) const;
    int multiplier() const { return m_multiplier; }
    // The seat a doubling offer waits on, or -1.
    int doubleOfferedTo() const { return m_offeredTo; }
    // Every stone of the seat's hand with every place it fits (empty unless it is to play).
    std::vector<Play> legalPlays(int seat) const;
    std::vector<int> freeSlots() const;
    bool bothPresent() const { return m_seats[0]->present() && m_seats[1]->present(); }
    // "table=ID hand=N", the log's prefix.
    QString describe() const;

    // Both seats are taken: the match starts.
    void start();
    // A player's operations.
    void play(int seat, const Stone& stone, int side, int axis);
    void draw(int seat, int slot);
    void offerDouble(int seat);
    void answerDouble(int seat, bool accept);
    void playAgain(int seat, bool yes);
    void rejoin(int seat, kit::ClientConnection& connection);
    void dropped(int seat);
    // Ends the table at once (the service takes it down).
    void abandon(const QString& reason);

private:
    void startMatch();
    void startHand(int leader);
    void beginTurn(int seat);
    // A person's moment that the tests' link drops may pick.
    void moment(int seat, const char* name);
    void afterStone(int mover);
    void finishHand(int winner, int points, const QString& how);
    void blocked();
    void finishMatch(int winner, const QString& how);
    void finishTable(const QString& why);
    void actionTimeOut(int seat);
    void bankTimeOut(int seat);
    void holdExpired(int seat);
    void askOpponent(int seat);

    void respond(int seat, int operationCode);
    void refuse(int seat, int operationCode);
    void send(int seat, int eventCode, const link::Json& event);
    void log(const QString& text);
    link::Json tableState(int seat) const;
    link::Json moveEvent(int seat, bool withLine, int playedSide) const;
    link::Json handEnd(int seat, int winner, int points, double amount) const;
    link::Json activeStones(int seat) const;
    static link::Json stones(const std::vector<Stone>& list);
    static link::Json stone(const Stone& stone);
    link::Json lineRecords() const;

    TableSettings m_settings;
    kit::RandomSource& m_random;
    kit::ServerLog& m_log;
    std::array<std::unique_ptr<DominoSeat>, 2> m_seats;
    Phase m_phase = Phase::Waiting;
    DominoLine m_line;
    std::array<std::optional<Stone>, kReserveSlots> m_reserve;
    std::vector<int> m_takenSlots;
    int m_match = 0;
    int m_hand = 0;
    int m_turn = 0;
    int m_personPlays = 0;  // the stones people played that the rules let through, for refusePlayEvery
    bool m_mustDraw = false;
    int m_lastMover = -1;
    int m_multiplier = 1;
    int m_doubleHolder = -1;  // -1: either seat may double
    int m_offeredTo = -1;
    platform::ScopedTimer m_nextHand;
};

}  // namespace sandbox::domino
