#pragma once

#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "backgammon/Board.h"
#include "backgammon/TableOptions.h"
#include "backgammon/TableSeat.h"
#include "backgammon/TableSettings.h"
#include "backgammon/TableTerms.h"
#include "backgammon/TurnPlanner.h"
#include "link/codec/Json.h"
#include "platform/Clock.h"

namespace sandbox::kit {
class LinkChaos;
class RandomSource;
class ServerLog;
struct SandboxUser;
}  // namespace sandbox::kit

namespace sandbox::backgammon {

// One backgammon table: two seats (the owner white, the joiner black), the match of one or
// more games, the dice, turns, move checks against the server's own board, both seats'
// clocks, game ends and points, and a dropped player's seat held for the rejoin time. It talks
// to its players in the table protocol's events; the game service routes their operations here.
class BackgammonTable {
public:
    // Ended: the match is over and the play-again offer is open; Finished: the table is closed.
    enum class Phase { Waiting, Rolling, Moving, Between, Ended, Finished };
    // An offer that waits for the other seat's answer.
    enum class Offer { None, Double, Surrender, PlayAgain };

    // Table protocol codes that the table sends.
    struct Events {
        static constexpr int FINISH_TOURNAMENT_TABLE = 51;
        static constexpr int NEW_BALANCE = 0, FINISH_TABLE = 4, COMPLETE_TABLE = 6, NEW_GAME = 9, FINISH_GAME = 10,
                             USER_HAS_DISCONNECTED = 12, DICE_NUMBERS = 22, NEW_ROLL = 23, CLEAR_DICES = 24,
                             START_ACTION_TIME = 25, START_TIME_BANK = 26, NEW_BOARD_STATE = 28,
                             UPDATE_PIPS = 29, RESTORE_BOARD_STATE = 30, GAMBLER_REJOIN = 31,
                             SURRENDER_OFFER = 16, SURRENDER_DENY = 17, DOUBLE_OFFER = 18, DOUBLE_RESULT = 19,
                             OPPONENT_OFFERS_PLAY_AGAING = 20, DENY_PLAY_AGAIN_OFFER = 21,
                             TABLE_CREATION_STARTED = 46;
    };
    static constexpr int kRollOperation = 8, kActionOperation = 9, kRejoinOperation = 14,
                         kSurrenderOperation = 10, kSurrenderAnswerOperation = 11, kDoubleOperation = 12,
                         kDoubleAnswerOperation = 13, kPlayAgainOperation = 20, kTableCreationOperation = 27;
    static constexpr int kMaxCube = 64;
    static constexpr int kImpossibleAction = 12, kOpponentDisconnected = 34;

    BackgammonTable(TableSettings settings, kit::RandomSource& random, kit::ServerLog& log);
    ~BackgammonTable();

    // The sandbox opponent's hook: called whenever that seat is to roll or to move.
    std::function<void(int seat)> onOpponentTurn;
    // Called once when the match is over or abandoned.
    std::function<void()> onFinished;
    // Called once when the table closes (after the match, once play again is settled).
    std::function<void()> onClosed;
    // A player's link dropped before the match started.
    std::function<void(int seat)> onLeftBeforeStart;
    // The sandbox opponent's hook: an offer (pendingOffer()) waits for that seat's answer.
    std::function<void(int seat)> onOpponentOffer;
    // A person's balance as the server holds it (the users file's when unset).
    std::function<double(const kit::SandboxUser& user)> balanceOf;
    // Under TableOptions::moneyMoves: the match's amount moves from the loser to the winner
    // (null for the sandbox opponent, whose money is not kept).
    std::function<void(const kit::SandboxUser* winner, const kit::SandboxUser* loser, double amount)> moveMoney;
    // The sandbox opponent's hook: the match is over and the seat may offer to play again.
    std::function<void(int seat)> onOpponentMatchEnd;
    void setOptions(const TableOptions& options) { m_options = options; }
    const TableOptions& options() const { return m_options; }
    // Tests: the person's link drops at the moments this names (null: never).
    void setChaos(kit::LinkChaos* chaos) { m_chaos = chaos; }

    const TableSettings& settings() const { return m_settings; }
    const QString& id() const { return m_settings.id; }
    TableSeat& seat(int index) { return *m_seats[index]; }
    const TableSeat& seat(int index) const { return *m_seats[index]; }
    int seatOf(const QString& userName) const;  // -1 when not seated
    Phase phase() const { return m_phase; }
    // The match's winner once it is over (-1 before, and for a table closed without one).
    int winner() const { return m_winner; }
    int turn() const { return m_turn; }
    int gameNumber() const { return m_game; }  // the match's games so far
    const Board& board() const { return m_board; }
    std::pair<int, int> dice() const { return {m_dice1, m_dice2}; }
    // The plays of the current roll (only while Moving).
    const TurnPlanner* planner() const { return m_planner.get(); }
    const TableTerms& terms() const { return m_terms; }
    int cube() const { return m_cube; }
    int cubeOwner() const { return m_cubeOwner; }  // -1 while the cube is in the middle
    Offer pendingOffer() const { return m_offer; }
    int surrenderPoints() const { return m_surrenderPoints; }
    bool crawfordGame() const { return m_crawfordGame; }
    // The seat may turn the cube now (on its roll, per the terms, outside the Crawford game).
    bool canDouble(int seat) const;
    // The state of the table, for the log and tests.
    QString describe() const;

    // The conditions of an accepted join offer with changes (only before the start).
    void setConditions(const TableSettings& conditions);
    // Both seats are taken: the match starts.
    void start();
    // A player's operations (answered on their connection).
    void roll(int seat);
    void action(int seat, const QString& movesText);
    void rejoin(int seat, kit::ClientConnection& connection);
    // Offers and answers (a person's are answered on their connection).
    void offerDouble(int seat, bool beaver);
    void answerDouble(int seat, bool accepted);
    void offerSurrender(int seat, int score);  // a series: points; a single game: 1 to 3 times the cube
    void answerSurrender(int seat, bool accepted);
    void playAgain(int seat, bool again);
    void startTableCreation(int seat);
    // A guest watches the table: it gets the board events of both players.
    void watch(kit::ClientConnection& connection);
    void unwatch(const kit::ClientConnection& connection);
    bool watchedBy(const kit::ClientConnection& connection) const;
    // The table data a guest reads.
    link::Json guestData() const;
    // The sandbox opponent's play (already chosen from planner()).
    void opponentPlay(int seat, const TurnPlanner::Play& play);
    void dropped(int seat);
    // A player leaves the table after the match (the play-again offer is off).
    void leaveAfterMatch(int seat);
    // Ends the table at once (the service takes it down).
    void abandon(const QString& reason);

private:
    // The variant's start, or the settings' start board where a test gives one.
    Board openingBoard();
    void startGame();
    void openingRoll();
    void beginTurn(int seat);
    void startClock(int seat);
    void rollDice(int seat);
    void accept(int seat, const TurnPlanner::Play& play, const QString& sentText);
    void refuse(int seat, const QString& sentText, const QString& reason);
    void nextTurn();
    void finishGame(int winner, const QString& how, int points = 0);
    void finishTable(int winner, const QString& how);
    void answer(int seat, int operationCode, bool done, const QString& what);
    void offerTo(int seat, Offer offer, int eventCode, const link::Json& event);
    void endOffer();
    void doubleSettled();
    void reportFinished();
    link::Json results(int seat) const;
    void sendResults(int seat);
    double stakeAtCube() const;
    void sendWatchers(int eventCode, const link::Json& event);
    bool otherAbsent(int seat, int operationCode);
    void actionTimeOut(int seat);
    void bankTimeOut(int seat);
    void holdExpired(int seat);

    void send(int seat, int eventCode, const link::Json& event);
    void sendBoth(const std::function<void(int seat)>& perSeat);
    void log(const QString& text);
    // A person at that seat reached a moment where the tests' chaos may drop its link.
    void moment(int seat, const char* name);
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
    TableTerms m_terms;
    int m_cube = 1;
    int m_cubeOwner = -1;
    Offer m_offer = Offer::None;
    int m_offerer = -1;
    int m_surrenderPoints = 0;
    bool m_crawfordGame = false;
    bool m_crawfordPlayed = false;
    std::array<bool, 2> m_again{false, false};
    int m_winner = -1;
    double m_wonAmount = 0;
    std::vector<kit::ClientConnection*> m_watchers;
    bool m_finishedReported = false;
    TableOptions m_options;
    kit::LinkChaos* m_chaos = nullptr;
    std::array<int, 2> m_openingDice{0, 0};  // by seat
    bool m_openingInPlay = false;            // the opening dice are the ones on the board
    std::array<bool, 2> m_rolled{false, false};  // the seat rolled in this game
    bool m_firstRollPair = false;                // the roll in play is its roller's first, a pair
};

}  // namespace sandbox::backgammon
