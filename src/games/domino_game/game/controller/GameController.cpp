/*
 * Turns decoded server records into changes of the table model and into notifications for the
 * views. A full state goes through updateTable, which creates the two players if needed and
 * rebuilds hands and table; the other handlers apply smaller changes on top of it. The controller
 * keeps its own pointers to the model's players, refreshed by several handlers, while gameLocked
 * and restorePlayedMove rely on those already held. The order of writes matters, because setters
 * and notifications can make views read the model halfway through a handler.
 */
#include "games/domino_game/game/controller/GameController.h"

#include "games/domino_game/game/ApplicationFacade.h"
#include "games/domino_game/game/controller/IGameSession.h"
#include "games/domino_game/game/controller/ServerData.h"
#include "games/domino_game/game/model/TableProxy.h"
#include "platform/Trace.h"
#include "platform/bus/Facade.h"

namespace dom {

namespace {

// Adds to the hand without emptying it; callers that replace a hand clear it first.
void addStones(GamblerVO& gambler, const std::vector<StonePtr>& stones) {
    for (const StonePtr& stone : stones) gambler.addStone(stone);
}

// The pips of a "PreDomino" member, or null when it is absent or unreadable.
StonePtr preDomino(const link::Json& record) {
    if (!ServerData::present(record, "PreDomino")) return nullptr;
    return ServerData::handStone(record["PreDomino"]);
}

// Lets a handler drop a malformed message before it touches the model. The operation name goes
// into the trace to show which handler refused it.
bool isRecord(const link::Json& record, const char* operation) {
    if (record.is_object()) return true;
    platform::trace("dom", QStringLiteral("%1: the server data is no record").arg(QLatin1String(operation)));
    return false;
}

}  // namespace

GameController& GameController::instance() {
    static GameController controller;
    return controller;
}

// Drops the table-bound state, including the shared pointers to the players, so a following table
// starts its search for the opening stone afresh.
void GameController::forgetTable() {
    m_isCenter = false;
    m_starterStone.reset();
    m_prevStone.reset();
    m_gamblerOne.reset();
    m_gamblerTwo.reset();
}

// May return null, and callers must stop then. Holding the returned shared pointer keeps the model
// alive for the whole handler.
std::shared_ptr<TableProxy> GameController::model(const char* operation) const {
    auto table = platform::Facade::getInstance().retrieveProxy<TableProxy>(TableProxy::NAME);
    if (!table) platform::trace("dom", QStringLiteral("%1: no table model").arg(QLatin1String(operation)));
    return table;
}

// Refreshes the cached players from the model. False means at least one is missing, yet both
// members have been overwritten, so callers must test the result before using them.
bool GameController::takeGamblers(TableProxy& model, const char* operation) {
    m_gamblerOne = model.gamblerOne();
    m_gamblerTwo = model.gamblerTwo();
    if (m_gamblerOne && m_gamblerTwo) return true;
    platform::trace(
        "dom", QStringLiteral("%1: no players before the first table state").arg(QLatin1String(operation)));
    return false;
}

// Rebuilds the table from a complete state record. An existing player object is kept and refilled,
// and rejoin only affects the clock when the record has no "leftTime".
void GameController::updateTable(const link::Json& record, bool rejoin) {
    const auto table = model("updateTable");
    if (!table || !isRecord(record, "updateTable")) return;
    TableProxy& m = *table;

    sendNotification(ApplicationFacade::NEW_HAND);
    // Here -1 stands for no chosen slot. In this record "reservStoneId" is a list, while
    // addStoneFromReseve reads the same name as a single number.
    m.setReservDominoId(-1);
    m.setChoosenReservDominos(ServerData::integers(record, "reservStoneId"));
    m.setActiveDominoes({});
    m.setReservCount(ServerData::integer(record, "reservDoinoesCount"));

    const int thinkTime = ServerData::integer(record, "thinkTime");
    m.setGamblersThinkTime(thinkTime);
    m.setTimeBank(ServerData::integer(record, "timeBank"));
    m.setCanUseDouble(ServerData::boolean(record, "canDouble"));

    // Balance and bet arrive in hundredths: 12500 becomes 125.
    m.setBalance(ServerData::number(record, "balance") / 100);
    m.setBet(ServerData::number(record, "gameBet") / 100);
    m.setGameCount(ServerData::number(record, "gameCount"));
    m.setGameScore(ServerData::number(record, "gameScore"));
    m.setGameId(ServerData::number(record, "matchId"));
    m.setDouble(ServerData::boolean(record, "isDouble"));
    m.setDry(ServerData::boolean(record, "isDry"));
    m.setUseTimeBank(false);

    // With a think time of 30 and a "leftTime" of 12 the model gets 18. Without "leftTime" it gets
    // 0 on a rejoin and 30 otherwise.
    if (ServerData::present(record, "leftTime")) {
        m.setSeconds(thinkTime - ServerData::integer(record, "leftTime"));
    } else {
        m.setSeconds(rejoin ? 0 : thinkTime);
    }
    const int doubleValue = ServerData::integer(record, "doubleValue");
    // Both -1 and 0 mean that no value is set and become 2; a value such as 4 is kept.
    m.setDoubleValue(doubleValue == -1 || doubleValue == 0 ? 2 : doubleValue);

    // The players are made by the first table state and kept: names and ids are read once.
    std::shared_ptr<GamblerVO> own = m.gamblerOne();
    // An existing player only loses the opening stone here. Name and id are not read again, so a
    // record naming someone else does not change them.
    if (own) {
        own->beginingStone.reset();
    } else {
        own = std::make_shared<GamblerVO>();
        own->name = ServerData::text(record, "playerOne");
        own->gamblerId = ServerData::integer(record, "playerOneId");
        m.setGamblerOne(own);
    }
    m_gamblerOne = own;
    own->timeBank = ServerData::integer(record, "gamblerOneTimeBank");
    // Emptied first because addStones appends; otherwise stones of the previous hand would remain.
    own->setStonesList({});
    addStones(*own, ServerData::handStones(record, "playerOneDominoe"));

    std::shared_ptr<GamblerVO> opponent = m.gamblerTwo();
    if (!opponent) {
        opponent = std::make_shared<GamblerVO>();
        opponent->name = ServerData::text(record, "playerTwo");
        opponent->gamblerId = ServerData::integer(record, "playerTwoId");
        m.setGamblerTwo(opponent);
    }
    m_gamblerTwo = opponent;
    opponent->timeBank = ServerData::integer(record, "gamblerTwoTimeBank");

    opponent->setPoints(ServerData::number(record, "playerTwoPoint"));
    own->setPoints(ServerData::number(record, "playerOnePoint"));
    opponent->setScore(ServerData::number(record, "playerTwoScore"));
    own->setScore(ServerData::number(record, "playerOneScore"));

    sendNotification(ApplicationFacade::UPDATE_TIME_ON_REJOIN);

    if (const link::Json* stones = ServerData::list(record, "tableDominoes")) {
        for (const link::Json& stone : *stones) {
            // The side and the stone to connect to are written before addStone, so they are in
            // place when the stone joins the table. A stone without these members leaves the
            // values from the one before it.
            if (ServerData::present(stone, "IsPlaySide"))
                m.setActiveSide(ServerData::integer(stone, "IsPlaySide"));
            if (StonePtr joined = preDomino(stone)) m.setStoneToConnect(std::move(joined));
            m.addStone(stone);
        }
    }

    // A different key from "playerOneDominoe" above. The hand is not cleared in between, so these
    // stones join those already added.
    addStones(*own, ServerData::handStones(record, "playerOneDominoes"));
    // The playable stones are written before the turn, so code reacting to the turn change already
    // finds them.
    m.setActiveDominoes(ServerData::handStones(record, "activeDominoes"));
    m.setActiveGambler(ServerData::boolean(record, "activePlayer"));
    m.setReserveRequiredToOpponent(ServerData::boolean(record, "opponentIsInReserve"));
    m.setReserveRequired(ServerData::boolean(record, "reserveRequired"));

    // The opponent's count stands as the server sends it; a revealed list is counted only when
    // the count is missing.
    if (ServerData::present(record, "playerTwoDominoesCount")) {
        m.setGamblerTwoStonesCount(ServerData::integer(record, "playerTwoDominoesCount"));
    } else if (ServerData::present(record, "playerTwoDominoe")) {
        const link::Json& revealed = record["playerTwoDominoe"];
        // A revealed list of five stones gives 5; a plain number under the same key is taken as
        // the count.
        m.setGamblerTwoStonesCount(revealed.is_array() ? static_cast<int>(revealed.size())
                                                       : ServerData::integer(record, "playerTwoDominoe"));
    }
}

// Applies one move to a table that already stands. Missing players do not stop it: the table, the
// turn and the counts are still updated, and only points and scores are skipped.
void GameController::GamblerMove(const link::Json& record) {
    const auto table = model("GamblerMove");
    if (!table || !isRecord(record, "GamblerMove")) return;
    TableProxy& m = *table;
    const bool havePlayers = takeGamblers(m, "GamblerMove");

    m.setReservCount(ServerData::integer(record, "reservDoinoesCount"));
    m.setReserveRequiredToOpponent(ServerData::boolean(record, "opponentIsInReserve"));
    m.setReserveRequired(ServerData::boolean(record, "reserveRequired"));
    m.setActiveSide(ServerData::integer(record, "activeSide"));
    m.setUseTimeBank(false);
    m.setSeconds(0);

    const link::Json* tableStones = ServerData::list(record, "tableDominoes");
    if (!tableStones)
        platform::trace("dom", QStringLiteral("GamblerMove: no \"tableDominoes\"; no stone is placed"));
    // The opening stone is searched for only until one is found; forgetTable clears the flag. The
    // loop does not stop at the first match, so if several readable stones were marked
    // "IsStartUp", the last would be kept and STARTUP_CHANGE posted for each.
    if (!m_isCenter && tableStones) {
        for (const link::Json& stone : *tableStones) {
            if (!ServerData::boolean(stone, "IsStartUp")) continue;
            StonePtr starter = ServerData::tableStone(stone);
            if (!starter) continue;
            m_isCenter = true;
            m_starterStone = std::move(starter);
            if (StonePtr joined = preDomino(stone)) m_prevStone = std::move(joined);
            sendNotification(ApplicationFacade::STARTUP_CHANGE);
        }
    }

    // Read before the setters below run, then moved into the model, so the local list must not be
    // used afterwards.
    std::vector<StonePtr> active = ServerData::handStones(record, "activeDominoes");
    m.setCanUseDouble(ServerData::boolean(record, "canDouble"));
    // Rewriting the option posts the data change: the panel and the double button refresh.
    m.setDouble(m.getDouble());
    m.setActiveDominoes(std::move(active));
    m.setActiveGambler(ServerData::boolean(record, "activePlayer"));

    // Only the last stone is new; the earlier ones are on the table already.
    if (tableStones && !tableStones->empty()) {
        // The list must not be empty here, since back() has no element to return then; the
        // condition above ensures it.
        const link::Json& last = tableStones->back();
        if (StonePtr joined = preDomino(last)) m.setStoneToConnect(std::move(joined));
        m.addStone(last);
    }

    if (havePlayers) {
        m_gamblerOne->setPoints(ServerData::number(record, "playerOnePoint"));
        m_gamblerTwo->setPoints(ServerData::number(record, "playerTwoPoint"));
        m_gamblerTwo->setScore(ServerData::number(record, "playerTwoScore"));
        m_gamblerOne->setScore(ServerData::number(record, "playerOneScore"));
    }
    m.setGamblerTwoStonesCount(ServerData::integer(record, "playerTwoDominoesCount"));
}

// Handles one stone drawn from the reserve. The stone goes into the own hand only if it could be
// read and both players exist, while the reserve state is updated in either case.
void GameController::addStoneFromReseve(const link::Json& record) {
    const auto table = model("addStoneFromReseve");
    if (!table || !isRecord(record, "addStoneFromReseve")) return;
    TableProxy& m = *table;
    const bool havePlayers = takeGamblers(m, "addStoneFromReseve");

    StonePtr drawn;
    if (ServerData::present(record, "dominoStone")) drawn = ServerData::handStone(record["dominoStone"]);
    if (drawn && havePlayers) m_gamblerOne->addStone(drawn);

    m.setReserveRequiredToOpponent(ServerData::boolean(record, "opponentIsInReserve"));
    m.setReserveRequired(ServerData::boolean(record, "reserveRequired"));
    // A missing slot is stored as -1, the same mark updateTable uses for none.
    m.setReservDominoId(ServerData::integer(record, "reservStoneId", -1));
    m.setGamblerTwoStonesCount(ServerData::integer(record, "playerTwoDominoesCount"));

    // If another draw is required, nothing may be played and the list is emptied. Otherwise the
    // stone just drawn becomes the only playable one. With neither a required draw nor a readable
    // stone, the earlier list stays and no notification is sent.
    if (ServerData::boolean(record, "reserveRequired")) {
        m.setActiveDominoes({});
        sendNotification(ApplicationFacade::ACTIVE_GAMBLER_CHANGED);
    } else if (drawn) {
        m.setActiveDominoes({drawn});
        sendNotification(ApplicationFacade::ACTIVE_GAMBLER_CHANGED);
    }
    // Last: the reserve view removes the stone in the slot written above.
    m.setReservCount(ServerData::integer(record, "reservDoinoesCount"));
}

// Ends either a single hand or the whole game, depending on "winAmount", then shows the final
// points, scores and remaining stones.
void GameController::handGameFinish(const link::Json& record) {
    const auto table = model("handGameFinish");
    if (!table || !isRecord(record, "handGameFinish")) return;
    TableProxy& m = *table;
    const bool havePlayers = takeGamblers(m, "handGameFinish");

    const std::optional<double> winAmount = ServerData::optNumber(record, "winAmount");
    // An amount of exactly 0 means that the game goes on after this hand. An amount of 250 ends
    // the game with 250 won, and a missing amount also ends it, with 0 as the sum.
    if (winAmount && *winAmount == 0) {
        m.setWinnerUser(ServerData::text(record, "roundWinner"));
        m.setRemainedInHand(ServerData::integer(record, "remainedInHand"));
        sendNotification(ApplicationFacade::HAND_FINISHED);
    } else {
        m.setGameOver(true);
        m.setWinnerUser(ServerData::text(record, "gameWinner"));
        m.setWinnerCashAmount(winAmount.value_or(0));
        sendNotification(ApplicationFacade::GAME_OVER);
        // A finished game no longer needs the refresh confirmation; the session may be unset,
        // hence the test.
        if (m_session) m_session->stopRefreshConfirm();
    }
    // The result has been announced by now, so missing players cost only the points and the
    // revealed hands.
    if (!havePlayers) return;

    m_gamblerOne->setPoints(ServerData::number(record, "playerOnePoint"));
    // Both hands are emptied before being refilled from the record, so stones already played do
    // not remain beside the revealed ones.
    m_gamblerOne->setStonesList({});
    m_gamblerTwo->setPoints(ServerData::number(record, "playerTwoPoint"));
    m_gamblerTwo->setStonesList({});
    m_gamblerOne->setScore(ServerData::number(record, "playerOneScore"));
    m_gamblerTwo->setScore(ServerData::number(record, "playerTwoScore"));

    addStones(*m_gamblerOne, ServerData::handStones(record, "playerOneDominoe"));
    addStones(*m_gamblerTwo, ServerData::handStones(record, "playerTwoDominoe"));
}

// Adds the opponent's revealed stones to the hand. It uses the cached player and needs no table
// model, so an earlier handler must have stored that player.
void GameController::gameLocked(const link::Json& record) {
    if (!isRecord(record, "gameLocked")) return;
    if (!m_gamblerTwo) {
        platform::trace("dom", QStringLiteral("gameLocked: no opponent before the first table state"));
        return;
    }
    addStones(*m_gamblerTwo, ServerData::handStones(record, "playerTwoDominoe"));
}

// Puts the own hand and turn back as the server states them after a move that did not stand. The
// cached player is used without a refresh from the model.
void GameController::restorePlayedMove(const link::Json& record) {
    const auto table = model("restorePlayedMove");
    if (!table || !isRecord(record, "restorePlayedMove")) return;
    TableProxy& m = *table;

    // Sent before the hand is replaced, so views can drop the stones they show before the restored
    // ones arrive.
    sendNotification(ApplicationFacade::REMOVE_CURRENT_GAMBLER_STONES);
    if (m_gamblerOne) {
        m_gamblerOne->setStonesList({});
        addStones(*m_gamblerOne, ServerData::handStones(record, "playerOneDominoes"));
    } else {
        platform::trace("dom",
                        QStringLiteral("restorePlayedMove: no own player before the first table state"));
    }
    m.setActiveDominoes(ServerData::handStones(record, "activeDominoes"));
    // Comes after the playable stones are restored, so the resumed turn starts with the right
    // choice; the popup follows when the model is complete.
    m.resumeOwnTurn();
    sendNotification(ApplicationFacade::OPEN_TRY_AGAIN_POPUP);
}

}  // namespace dom
