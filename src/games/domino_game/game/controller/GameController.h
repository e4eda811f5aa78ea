#pragma once

#include <memory>

#include "games/domino_game/game/model/vo/GamblerVO.h"
#include "games/domino_game/game/model/vo/StoneVO.h"
#include "link/codec/Json.h"
#include "platform/bus/Notifier.h"

namespace dom {

class IGameSession;
class TableProxy;

// Turns the game server's table data into the table model ("tableProxy"). The server decides
// every rule; the controller copies its decisions field by field in a fixed order, because the
// model's setters post as they are written and the views redraw from what they see at that
// moment. Records are the decoded events with named top-level keys. Data that cannot be read
// is traced under "dom" and skipped; nothing here throws.
class GameController : public platform::Notifier {
public:
    static GameController& instance();
    GameController(const GameController&) = delete;
    GameController& operator=(const GameController&) = delete;

    // The session that ends the leave guard at a game end; null sends nothing.
    void setSession(IGameSession* session) { m_session = session; }

    // A full table state: a new game (rejoin false) or the table after a rejoin.
    void updateTable(const link::Json& record, bool rejoin);
    // A stone was played, by either player.
    void GamblerMove(const link::Json& record);
    // A stone was drawn from the reserve.
    void addStoneFromReseve(const link::Json& record);
    // A hand or the game ended.
    void handGameFinish(const link::Json& record);
    // The game is locked: the opponent's stones are shown face up.
    void gameLocked(const link::Json& record);
    // The server refused the own move: the hand is restored and the turn given back.
    void restorePlayedMove(const link::Json& record);

    // The spinner of the current hand is known.
    bool isCenter() const { return m_isCenter; }
    void setIsCenter(bool value) { m_isCenter = value; }
    // The spinner as the move found it, and the stone it was joined to (pips only).
    const StonePtr& starterStone() const { return m_starterStone; }
    const StonePtr& prevStone() const { return m_prevStone; }
    // Forgets the table's spinner and players (the module leaves the display); the session stays.
    void forgetTable();

private:
    GameController() = default;
    ~GameController() override = default;

    // The model, or null (traced) before the start command registered it.
    std::shared_ptr<TableProxy> model(const char* operation) const;
    // Takes the model's two players again; false, traced, when a table state has not made them.
    bool takeGamblers(TableProxy& model, const char* operation);

    bool m_isCenter = false;
    StonePtr m_starterStone;
    StonePtr m_prevStone;
    std::shared_ptr<GamblerVO> m_gamblerOne;
    std::shared_ptr<GamblerVO> m_gamblerTwo;
    IGameSession* m_session = nullptr;
};

}  // namespace dom
