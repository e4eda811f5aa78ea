#pragma once

#include <QString>

#include <memory>
#include <vector>

#include "games/domino_game/game/model/vo/GamblerVO.h"
#include "games/domino_game/game/model/vo/StoneVO.h"
#include "link/codec/Json.h"
#include "platform/bus/Proxy.h"

namespace dom {

// Everything the table knows about the running game. A passive store: the session and the game
// controller write it, the views read it. Many setters post a notification, some on every write
// (also of an unchanged value), some only on a change; the mediators rely on which is which.
// Posts are synchronous, so a handler sees the fields written before the setter, not after.
// Body of the active-player change when the player's own turn goes on.
struct TurnGoesOn {};

class TableProxy : public platform::Proxy {
public:
    inline static const QString NAME = QStringLiteral("tableProxy");

    TableProxy();

    // Builds lastStone from a table-stone record (pips, side, axis, spinner and double flags),
    // marks the controller's spinner as known for a spinner, then posts the last-stone change.
    // A missing or unreadable record changes nothing.
    void addStone(const link::Json& record);
    // Forgets both players without posting.
    void resetGamblers();

    int stoneStyle() const { return m_stoneStyle; }
    void setStoneStyle(int value);  // posts on every write
    int bgStyle() const { return m_bgStyle; }
    void setBgStyle(int value);  // posts on every write, with the id as body
    int reservCount() const { return m_reservCount; }
    void setReservCount(int value);  // posts on every write
    bool activeGambler() const { return m_activeGambler; }
    void setActiveGambler(bool value);  // posts on every write
    // The player's turn goes on after a refused play: the change is posted with TurnGoesOn as its
    // body, so the move clock keeps running where it was.
    void resumeOwnTurn();
    bool reserveRequired() const { return m_reserveRequired; }
    void setReserveRequired(bool value);  // posts on every write
    bool reserveRequiredToOpponent() const { return m_reserveRequiredToOpponent; }
    void setReserveRequiredToOpponent(bool value);  // posts on every write

    const std::vector<StonePtr>& activeDominoes() const { return m_activeDominoes; }
    void setActiveDominoes(std::vector<StonePtr> value) { m_activeDominoes = std::move(value); }
    const StonePtr& lastStone() const { return m_lastStone; }
    void setLastStone(StonePtr value) { m_lastStone = std::move(value); }
    const StonePtr& stoneToConnect() const { return m_stoneToConnect; }
    void setStoneToConnect(StonePtr value) { m_stoneToConnect = std::move(value); }
    int activeSide() const { return m_activeSide; }
    void setActiveSide(int value) { m_activeSide = value; }
    int gamblersThinkTime() const { return m_gamblersThinkTime; }
    void setGamblersThinkTime(int value) { m_gamblersThinkTime = value; }
    int timeBank() const { return m_timeBank; }
    void setTimeBank(int value) { m_timeBank = value; }
    int gamblerTwoStonesCount() const { return m_gamblerTwoStonesCount; }
    void setGamblerTwoStonesCount(int value);  // posts only on a change
    const QString& winnerUser() const { return m_winnerUser; }
    void setWinnerUser(const QString& value) { m_winnerUser = value; }
    int remainedInHand() const { return m_remainedInHand; }
    void setRemainedInHand(int value) { m_remainedInHand = value; }
    double winnerCashAmount() const { return m_winnerCashAmount; }
    void setWinnerCashAmount(double value) { m_winnerCashAmount = value; }
    bool gameOver() const { return m_gameOver; }
    void setGameOver(bool value) { m_gameOver = value; }
    bool useTimeBank() const { return m_useTimeBank; }
    void setUseTimeBank(bool value);  // posts on every write
    int reservDominoId() const { return m_reservDominoId; }
    void setReservDominoId(int value) { m_reservDominoId = value; }
    double balance() const { return m_balance; }
    void setBalance(double value);  // posts the opponent-stones change on every write
    double bet() const { return m_bet; }
    void setBet(double value);  // posts the data change on every write
    double gameScore() const { return m_gameScore; }
    void setGameScore(double value);  // posts the data change on every write
    double gameCount() const { return m_gameCount; }
    void setGameCount(double value);  // posts the data change on every write
    double gameId() const { return m_gameId; }
    void setGameId(double value);  // posts the data change on every write
    int thinkTime() const { return m_thinkTime; }
    void setThinkTime(int value) { m_thinkTime = value; }
    bool canUseDouble() const { return m_canUseDouble; }
    void setCanUseDouble(bool value) { m_canUseDouble = value; }
    int doubleValue() const { return m_doubleValue; }
    void setDoubleValue(int value);  // posts the data change on every write
    // The table option "doubling allowed" (`double`).
    bool getDouble() const { return m_double; }
    void setDouble(bool value);  // posts the data change on every write
    bool dry() const { return m_dry; }
    void setDry(bool value);  // posts the data change on every write
    const std::shared_ptr<GamblerVO>& gamblerOne() const { return m_gamblerOne; }
    void setGamblerOne(std::shared_ptr<GamblerVO> value);  // posts on every write
    const std::shared_ptr<GamblerVO>& gamblerTwo() const { return m_gamblerTwo; }
    void setGamblerTwo(std::shared_ptr<GamblerVO> value);  // posts on every write
    int disconnectTime() const { return m_disconnectTime; }
    void setDisconnectTime(int value) { m_disconnectTime = value; }
    int disconnectTimeOpponent() const { return m_disconnectTimeOpponent; }
    void setDisconnectTimeOpponent(int value) { m_disconnectTimeOpponent = value; }
    int disconnectTimeTotal() const { return m_disconnectTimeTotal; }
    void setDisconnectTimeTotal(int value) { m_disconnectTimeTotal = value; }
    int seconds() const { return m_seconds; }
    void setSeconds(int value) { m_seconds = value; }
    bool isOpponentDisconnected() const { return m_isOpponentDisconnected; }
    void setIsOpponentDisconnected(bool value) { m_isOpponentDisconnected = value; }
    bool isCreator() const { return m_isCreator; }
    void setIsCreator(bool value) { m_isCreator = value; }
    const std::vector<int>& choosenReservDominos() const { return m_choosenReservDominos; }
    void setChoosenReservDominos(std::vector<int> value) { m_choosenReservDominos = std::move(value); }

private:
    int m_stoneStyle = 1;
    int m_bgStyle = 1;
    int m_reservCount = 0;
    bool m_activeGambler = false;
    bool m_reserveRequired = false;
    bool m_reserveRequiredToOpponent = false;
    std::vector<StonePtr> m_activeDominoes;
    StonePtr m_lastStone;
    StonePtr m_stoneToConnect;
    int m_activeSide = 0;
    int m_gamblersThinkTime = 0;
    int m_timeBank = 0;
    int m_gamblerTwoStonesCount = 0;
    QString m_winnerUser;
    int m_remainedInHand = 0;
    double m_winnerCashAmount = 0;
    bool m_gameOver = false;
    bool m_useTimeBank = false;
    int m_reservDominoId = -1;
    double m_balance = 0;
    double m_bet = 0;
    double m_gameScore = 0;
    double m_gameCount = 0;
    double m_gameId = 0;
    int m_thinkTime = 0;
    bool m_canUseDouble = true;
    int m_doubleValue = 2;
    bool m_double = false;
    bool m_dry = false;
    std::shared_ptr<GamblerVO> m_gamblerOne;
    std::shared_ptr<GamblerVO> m_gamblerTwo;
    int m_disconnectTime = 0;
    int m_disconnectTimeOpponent = 0;
    int m_disconnectTimeTotal = 0;
    int m_seconds = 0;
    bool m_isOpponentDisconnected = false;
    bool m_isCreator = false;
    std::vector<int> m_choosenReservDominos;
};

}  // namespace dom
