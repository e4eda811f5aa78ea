#pragma once

#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "backgammon/Board.h"
#include "backgammon/TableSeat.h"
#include "backgammon/TableSettings.h"
#include "backgammon/TurnPlanner.h"
#include "link/codec/Json.h"
#include "platform/Clock.h"

namespace sandbox::kit {
class RandomSource;
class ServerLog;
}  // namespace sandbox::kit

namespace sandbox::backgammon {

// One backgammon table: two seats (the owner white, the joiner black), the match of one or
// more games, the dice, turns, move checks against the server's own board, both seats'
// clocks, game ends and points, and a dropped player's seat held for the rejoin time. It talks
// to its players in the table protocol's events; the game service routes their operations here.
class BackgammonTable {
public:
    enum class Phase { Waiting, Rolling, Moving, Between, Finished };

    // Table protocol codes that the table sends.
    struct Events {
        static constexpr int FINISH_TABLE = 4, COMPLETE_TABLE = 6, NEW_GAME = 9, FINISH_GAME = 10,
                             USER_HAS_DISCONNECTED = 12, DICE_NUMBERS = 22, NEW_ROLL = 23,
                             START_ACTION_TIME = 25, START_TIME_BANK = 26, NEW_BOARD_STATE = 28,
                             UPDATE_PIPS = 29, RESTORE_BOARD_STATE = 30, GAMBLER_REJOIN = 31;
    };
    static constexpr int kRollOperation = 8, kActionOperation = 9, kRejoinOperation = 14;
    static constexpr int kImpossibleAction = 12, kOpponentDisconnected = 34;

    BackgammonTable(TableSettings settings, kit::RandomSource& random, kit::ServerLog& log);
    ~BackgammonTable();

    // The sandbox opponent's hook: called whenever that seat is to roll or to move.
    std::function<void(int seat)> onOpponentTurn;
    // Called once when the match is over or abandoned.
    std::function<void()> onFinished;
    // A player's link dropped before the match started.
    std::function<void(int seat)> onLeftBeforeStart;

    const TableSettings& settings() const { return m_settings; }
    const QString& id() const { return m_settings.id; }
    TableSeat& seat(int index) { return *m_seats[index]; }
    const TableSeat& seat(int index) const { return *m_seats[index]; }
    int seatOf(const QString& userName) const;  // -1 when not seated
    Phase phase() const { return m_phase; }
    int turn() const { return m_turn; }
    const Board& board() const { return m_board; }
    std::pair<int, int> dice() const { return {m_dice1, m_dice2}; }
    // The plays of the current roll (only while Moving).
    const TurnPlanner* planner() const { return m_planner.get(); }
    // The state of the table, for the log and tests.
    QString describe() const;

    // Both seats are taken: the match starts.
    void start();
    // A player's operations (answered on their connection).
    void roll(int seat);
    void action(int seat, const QString& movesText);
    void rejoin(int seat, kit::ClientConnection& connection);
    // The sandbox opponent's play (already chosen from planner()).
    void opponentPlay(int seat, const TurnPlanner::Play& play);
    void dropped(int seat);
    // Ends the table at once (the service takes it down).
    void abandon(const QString& reason);

private:
    void startGame();
    void openingRoll();
    void beginTurn(int seat);
    void startClock(int seat);
    void rollDice(int seat);
    void accept(int seat, const TurnPlanner::Play& play, const QString& sentText);
    void refuse(int seat, const QString& sentText, const QString& reason);
    void nextTurn();
    void finishGame(int winner, const QString& how);
    void finishTable(int winner, const QString& how);
    bool otherAbsent(int seat, int operationCode);
    void actionTimeOut(int seat);
    void bankTimeOut(int seat);
    void holdExpired(int seat);

    void send(int seat, int eventCode, const link::Json& event);
    void sendBoth(const std::function<void(int seat)>& perSeat);
    void log(const QString& text);
    link::Json tableData(int seat) const;
    link::Json rejoinInfo(int seat) const;
    link::Json pipsEvent(int seat) const;
    int movesCount() const { return m_planner ? m_planner->maxSteps() : 0; }

    TableSettings m_settings;
    kit::RandomSource& m_random;
    kit::ServerLog& m_log;
    std::array<std::unique_ptr<TableSeat>, 2> m_seats;
    Phase m_phase = Phase::Waiting;
    Board m_board;
    int m_game = 0;
    int m_turn = 0;
    int m_dice1 = 0;
    int m_dice2 = 0;
    std::unique_ptr<TurnPlanner> m_planner;
    QStringList m_gameMoves;
    platform::ScopedTimer m_nextGame;
};

}  // namespace sandbox::backgammon
