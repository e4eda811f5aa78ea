#include "backgammon/BackgammonTable.h"

#include "backgammon/GameScore.h"
#include "backgammon/MoveText.h"
#include "backgammon/SideBoard.h"
#include "kit/ClientConnection.h"
#include "kit/RandomSource.h"
#include "kit/SandboxUser.h"
#include "kit/ServerLog.h"

namespace sandbox::backgammon {
namespace {

using link::Json;

// Pause between two games of a match, so the last move can be seen.
constexpr int kBetweenGamesMs = 3000;

}  // namespace

BackgammonTable::BackgammonTable(TableSettings settings, kit::RandomSource& random, kit::ServerLog& log)
    : m_settings(std::move(settings)), m_random(random), m_log(log) {
    for (int i = 0; i < 2; ++i) {
        m_seats[i] = std::make_unique<TableSeat>();
        m_seats[i]->colour = i == 0 ? Colour::White : Colour::Black;
        m_seats[i]->clock.setBank(m_settings.timeBank);
        m_seats[i]->clock.onActionTimeOut = [this, i] { actionTimeOut(i); };
        m_seats[i]->clock.onBankTimeOut = [this, i] { bankTimeOut(i); };
        m_seats[i]->hold.onExpired = [this, i] { holdExpired(i); };
    }
    m_board = Board::start(m_settings.variant);
}

BackgammonTable::~BackgammonTable() = default;

int BackgammonTable::seatOf(const QString& userName) const {
    for (int i = 0; i < 2; ++i)
        if (!m_seats[i]->isOpponent() && m_seats[i]->name == userName) return i;
    return -1;
}

QString BackgammonTable::describe() const {
    return QStringLiteral("table=%1 game=%2").arg(m_settings.id).arg(m_game);
}

void BackgammonTable::log(const QString& text) {
    m_log.line(text);
}

void BackgammonTable::send(int seat, int eventCode, const Json& event) {
    if (kit::ClientConnection* connection = m_seats[seat]->connection)
        connection->sendEvent(eventCode, event);
}

void BackgammonTable::sendBoth(const std::function<void(int seat)>& perSeat) {
    perSeat(0);
    perSeat(1);
}

// --- start ---------------------------------------------------------------------------------

void BackgammonTable::start() {
    log(QStringLiteral("table table=%1 start variant=%2 white=%3 black=%4")
            .arg(m_settings.id, variantName(m_settings.variant), m_seats[0]->name, m_seats[1]->name));
    sendBoth([this](int s) {
        Json event = Json::object();
        event["Table"] = tableData(s);
        send(s, Events::COMPLETE_TABLE, event);
    });
    startGame();
}

Json BackgammonTable::tableData(int s) const {
    const TableSeat& me = *m_seats[s];
    const TableSeat& them = *m_seats[1 - s];
    Json table = Json::object();
    table["Player1Name"] = me.name.toStdString();
    table["Player2Name"] = them.name.toStdString();
    table["Limit"] = m_settings.limit;
    table["Score"] = m_settings.matchLength;
    table["Stake"] = m_settings.stake;
    table["Rules"] = "";
    table["IsView"] = false;
    table["Color"] = static_cast<int>(me.colour);
    table["DisconnectTime"] = m_settings.holdTime;
    table["Player1Rank"] = me.rank;
    table["Player2Rank"] = them.rank;
    table["Player1Color"] = "green";
    table["Player2Color"] = "green";
    table["ActionTime"] = m_settings.actionTime;
    table["TimeBank"] = m_settings.timeBank;
    table["GameType"] = static_cast<int>(m_settings.variant);
    table["AvatarId"] = me.avatarId;
    table["OpponentAvatarId"] = them.avatarId;
    table["BoardState"] = m_board.toBoardString().toStdString();
    return table;
}

void BackgammonTable::startGame() {
    ++m_game;
    m_board = Board::start(m_settings.variant);
    m_gameMoves.clear();
    for (auto& seat : m_seats) seat->clock.setBank(m_settings.timeBank);
    log(QStringLiteral("game %1 start variant=%2 board=%3")
            .arg(describe(), variantName(m_settings.variant), m_board.toBoardString()));
    sendBoth([this](int s) {
        Json event = Json::object();
        event["GameId"] = m_settings.id.toInt() * 100 + m_game;
        event["BoardState"] = m_board.toBoardString().toStdString();
        send(s, Events::NEW_GAME, event);
    });
    openingRoll();
}

// Each side throws one die; the higher one starts. In the International game the two dice
// are the starter's first roll; in the others the starter rolls anew.
void BackgammonTable::openingRoll() {
    int dice[2] = {0, 0};
    do {
        dice[0] = m_random.die();
        dice[1] = m_random.die();
    } while (dice[0] == dice[1]);
    m_turn = dice[0] > dice[1] ? 0 : 1;
    const bool playsOpening = m_settings.variant == Variant::International;
    if (playsOpening) {
        m_dice1 = dice[m_turn];
        m_dice2 = dice[1 - m_turn];
        m_planner = std::make_unique<TurnPlanner>(
            SideBoard::from(m_board, m_seats[m_turn]->colour, m_settings.variant), m_dice1, m_dice2);
    }
    log(QStringLiteral("roll %1 opening %2=%3 %4=%5 starts=%6")
            .arg(describe(), m_seats[0]->name)
            .arg(dice[0])
            .arg(m_seats[1]->name)
            .arg(dice[1])
            .arg(m_seats[m_turn]->name));
    sendBoth([&](int s) {
        Json event = Json::object();
        event["BoardState"] = m_board.toBoardString().toStdString();
        event["IsGamblerFirstRollAndIsPair"] = false;
        event["IsFirstRoll"] = true;
        event["IsCurrent"] = s == m_turn;
        event["Dice1"] = dice[s];
        event["Dice2"] = dice[1 - s];
        if (playsOpening && s == m_turn) event["MovesCount"] = movesCount();
        send(s, Events::DICE_NUMBERS, event);
    });
    if (!playsOpening) {
        beginTurn(m_turn);
        return;
    }
    m_phase = Phase::Moving;
    startClock(m_turn);
    sendBoth([this](int s) {
        send(s, Events::START_ACTION_TIME, Json{{"IsCurrent", s == m_turn}, {"Time", m_settings.actionTime}});
    });
    if (m_seats[m_turn]->isOpponent() && onOpponentTurn) onOpponentTurn(m_turn);
}

// --- turns ---------------------------------------------------------------------------------

// A new game can begin while a player's seat is held: the clock then waits for the rejoin.
void BackgammonTable::startClock(int s) {
    m_seats[s]->clock.startTurn(m_settings.actionTime);
    if (!m_seats[0]->present() || !m_seats[1]->present()) m_seats[s]->clock.pause();
}

void BackgammonTable::beginTurn(int s) {
    m_turn = s;
    m_phase = Phase::Rolling;
    m_dice1 = m_dice2 = 0;
    m_planner.reset();
    m_seats[1 - s]->clock.stop();
    startClock(s);
    sendBoth([this](int seat) {
        send(seat, Events::START_ACTION_TIME,
             Json{{"IsCurrent", seat == m_turn}, {"Time", m_settings.actionTime}});
    });
    send(s, Events::NEW_ROLL, Json{{"EnableDouble", false}});
    if (m_seats[s]->isOpponent() && onOpponentTurn) onOpponentTurn(s);
}

bool BackgammonTable::otherAbsent(int s, int operationCode) {
    const TableSeat& them = *m_seats[1 - s];
    if (them.present()) return false;
    if (kit::ClientConnection* connection = m_seats[s]->connection) {
        connection->refusePlain(operationCode, kOpponentDisconnected,
                                Json{{"CurrentDisconnectTime", them.hold.secondsLeft()},
                                     {"DisconnectTime", m_settings.holdTime}});
    }
    return true;
}

void BackgammonTable::roll(int s) {
    kit::ClientConnection* connection = m_seats[s]->connection;
    if (m_phase != Phase::Rolling || m_turn != s) {
        log(QStringLiteral("roll %1 user=%2 refused (not this player's roll)")
                .arg(describe(), m_seats[s]->name));
        if (connection) connection->refuse(kRollOperation, kImpossibleAction);
        return;
    }
    if (otherAbsent(s, kRollOperation)) return;
    if (connection) connection->respond(kRollOperation);
    rollDice(s);
}

void BackgammonTable::rollDice(int s) {
    m_dice1 = m_random.die();
    m_dice2 = m_random.die();
    m_planner = std::make_unique<TurnPlanner>(
        SideBoard::from(m_board, m_seats[s]->colour, m_settings.variant), m_dice1, m_dice2);
    m_phase = Phase::Moving;
    log(QStringLiteral("roll %1 user=%2 dice=%3-%4 steps=%5")
            .arg(describe(), m_seats[s]->name)
            .arg(m_dice1)
            .arg(m_dice2)
            .arg(movesCount()));
    sendBoth([&](int seat) {
        Json event = Json::object();
        event["BoardState"] = m_board.toBoardString().toStdString();
        event["IsGamblerFirstRollAndIsPair"] = false;
        event["IsFirstRoll"] = false;
        event["IsCurrent"] = seat == s;
        event["Dice1"] = m_dice1;
        event["Dice2"] = m_dice2;
        event["MovesCount"] = movesCount();
        send(seat, Events::DICE_NUMBERS, event);
    });
    if (movesCount() == 0) {
        // No step can be played: the client ends its turn without sending moves.
        log(QStringLiteral("move %1 user=%2 colour=%3 dice=%4-%5 moves=\"\" accepted (no play) board=%6")
                .arg(describe(), m_seats[s]->name, colourName(m_seats[s]->colour))
                .arg(m_dice1)
                .arg(m_dice2)
                .arg(m_board.toBoardString()));
        nextTurn();
        return;
    }
    if (m_seats[s]->isOpponent() && onOpponentTurn) onOpponentTurn(s);
}

void BackgammonTable::action(int s, const QString& movesText) {
    kit::ClientConnection* connection = m_seats[s]->connection;
    if (m_phase != Phase::Moving || m_turn != s || !m_planner) {
        refuse(s, movesText, QStringLiteral("not this player's move"));
        return;
    }
    if (otherAbsent(s, kActionOperation)) return;
    const auto moves = MoveText::parsePlayerText(movesText, m_seats[s]->colour, m_settings.variant);
    if (!moves) {
        refuse(s, movesText, QStringLiteral("unreadable move text"));
        return;
    }
    SideBoard after = SideBoard::from(m_board, m_seats[s]->colour, m_settings.variant);
    const auto play = m_planner->match(*moves, &after);
    if (!play) {
        refuse(s, movesText,
               QStringLiteral("not a legal play of %1-%2 using %3 steps")
                   .arg(m_dice1)
                   .arg(m_dice2)
                   .arg(movesCount()));
        return;
    }
    m_board = after.toBoard();
    const QString eventText = MoveText::eventText(*play, m_seats[s]->colour, m_settings.variant);
    if (connection) {
        connection->respond(kActionOperation, Json{{"MovesLog", eventText.toStdString()},
                                                   {"BoardState", m_board.toBoardString().toStdString()}});
    }
    accept(s, *play, movesText);
}

void BackgammonTable::opponentPlay(int s, const TurnPlanner::Play& play) {
    if (m_phase != Phase::Moving || m_turn != s || !m_seats[s]->isOpponent() || !m_seats[1 - s]->present())
        return;
    SideBoard side = SideBoard::from(m_board, m_seats[s]->colour, m_settings.variant);
    for (const Step& step : play) side.apply(step.from, step.to, step.die);
    m_board = side.toBoard();
    accept(s, play, MoveText::playerText(play, m_seats[s]->colour, m_settings.variant));
}

void BackgammonTable::accept(int s, const TurnPlanner::Play& play, const QString& sentText) {
    const QString eventText = MoveText::eventText(play, m_seats[s]->colour, m_settings.variant);
    m_gameMoves << eventText;
    log(QStringLiteral("move %1 user=%2 colour=%3 dice=%4-%5 moves=\"%6\" accepted board=%7")
            .arg(describe(), m_seats[s]->name, colourName(m_seats[s]->colour))
            .arg(m_dice1)
            .arg(m_dice2)
            .arg(kit::ServerLog::field(sentText.trimmed(), 200), m_board.toBoardString()));
    send(1 - s, Events::NEW_BOARD_STATE,
         Json{{"Color", static_cast<int>(m_seats[s]->colour)},
              {"Moves", eventText.toStdString()},
              {"BoardState", m_board.toBoardString().toStdString()}});
    sendBoth([this](int seat) { send(seat, Events::UPDATE_PIPS, pipsEvent(seat)); });
    if (m_board.borneOff(m_seats[s]->colour) == Board::kCheckers) {
        finishGame(s, QStringLiteral("bore off"));
        return;
    }
    nextTurn();
}

void BackgammonTable::refuse(int s, const QString& sentText, const QString& reason) {
    log(QStringLiteral("move %1 user=%2 colour=%3 dice=%4-%5 moves=\"%6\" refused (%7) board=%8")
            .arg(describe(), m_seats[s]->name, colourName(m_seats[s]->colour))
            .arg(m_dice1)
            .arg(m_dice2)
            .arg(kit::ServerLog::field(sentText.trimmed(), 200), reason, m_board.toBoardString()));
    kit::ClientConnection* connection = m_seats[s]->connection;
    if (!connection) return;
    connection->refuse(kActionOperation, kImpossibleAction);
    if (m_phase != Phase::Moving || m_turn != s) return;
    // The player's turn goes back to the server's board and dice.
    Json event = pipsEvent(s);
    event["BoardState"] = m_board.toBoardString().toStdString();
    event["IsGamblerFirstRollAndIsPair"] = false;
    event["Dice1"] = m_dice1;
    event["Dice2"] = m_dice2;
    event["MovesCount"] = movesCount();
    send(s, Events::RESTORE_BOARD_STATE, event);
}

Json BackgammonTable::pipsEvent(int s) const {
    return Json{{"Pips", m_board.pips(m_seats[s]->colour, m_settings.variant)},
                {"OpponentPips", m_board.pips(m_seats[1 - s]->colour, m_settings.variant)}};
}

void BackgammonTable::nextTurn() {
    beginTurn(1 - m_turn);
}

// --- clocks --------------------------------------------------------------------------------

void BackgammonTable::actionTimeOut(int s) {
    log(QStringLiteral("clock %1 user=%2 action time out, time bank %3 s")
            .arg(describe(), m_seats[s]->name)
            .arg(m_seats[s]->clock.bankLeft()));
    sendBoth([&](int seat) {
        send(seat, Events::START_TIME_BANK,
             Json{{"IsCurrent", seat == s}, {"Time", m_seats[s]->clock.bankLeft()}});
    });
}

void BackgammonTable::bankTimeOut(int s) {
    finishGame(1 - s, QStringLiteral("time out of %1").arg(m_seats[s]->name));
}

// --- ends ----------------------------------------------------------------------------------

void BackgammonTable::finishGame(int winner, const QString& how) {
    for (auto& seat : m_seats) seat->clock.stop();
    m_planner.reset();
    m_dice1 = m_dice2 = 0;
    const int points = GameScore::points(m_board, m_seats[winner]->colour, m_settings.variant);
    m_seats[winner]->score += points;
    log(QStringLiteral("game %1 winner=%2 points=%3 (%4) score=%5-%6 board=%7")
            .arg(describe(), m_seats[winner]->name)
            .arg(points)
            .arg(how)
            .arg(m_seats[0]->score)
            .arg(m_seats[1]->score)
            .arg(m_board.toBoardString()));
    sendBoth([this](int s) {
        send(s, Events::FINISH_GAME,
             Json{{"PlayerScore", m_seats[s]->score}, {"OpponentScore", m_seats[1 - s]->score}});
    });
    if (m_seats[winner]->score >= m_settings.matchLength) {
        finishTable(winner, how);
        return;
    }
    m_phase = Phase::Between;
    m_nextGame.callLater(kBetweenGamesMs, [this] { startGame(); });
}

void BackgammonTable::finishTable(int winner, const QString& how) {
    m_phase = Phase::Finished;
    m_nextGame.stop();
    for (auto& seat : m_seats) {
        seat->clock.stop();
        seat->hold.release();
    }
    log(QStringLiteral("table table=%1 finished winner=%2 (%3)")
            .arg(m_settings.id, m_seats[winner]->name, how));
    sendBoth([&](int s) {
        Json event = Json::object();
        event["limit"] = Json::array();
        event["MinLimit"] = m_settings.limit;
        event["MaxLimit"] = m_settings.limit;
        event["WonPlayer"] = m_seats[winner]->name.toStdString();
        event["WonAmount"] = m_settings.stake;
        event["Player1"] = m_seats[s]->name.toStdString();
        event["Player2"] = m_seats[1 - s]->name.toStdString();
        event["Player1Rank"] = m_seats[s]->rank;
        event["Player2Rank"] = m_seats[1 - s]->rank;
        event["CanPlayAgain"] = false;
        send(s, Events::FINISH_TABLE, event);
    });
    if (onFinished) onFinished();
}

void BackgammonTable::abandon(const QString& reason) {
    if (m_phase == Phase::Finished) return;
    m_phase = Phase::Finished;
    m_nextGame.stop();
    for (auto& seat : m_seats) {
        seat->clock.stop();
        seat->hold.release();
    }
    log(QStringLiteral("table table=%1 closed (%2)").arg(m_settings.id, reason));
    if (onFinished) onFinished();
}

// --- lost links ----------------------------------------------------------------------------

void BackgammonTable::dropped(int s) {
    TableSeat& seat = *m_seats[s];
    seat.connection = nullptr;
    if (m_phase == Phase::Finished) return;
    if (m_phase == Phase::Waiting) {
        // Before the start the service decides (an owner's table closes, a joiner's offer goes).
        if (onLeftBeforeStart) onLeftBeforeStart(s);
        return;
    }
    seat.hold.start(m_settings.holdTime);
    for (auto& each : m_seats) each->clock.pause();
    log(QStringLiteral("link %1 user=%2 dropped, seat held %3 s")
            .arg(describe(), seat.name)
            .arg(m_settings.holdTime));
    send(1 - s, Events::USER_HAS_DISCONNECTED,
         Json{{"CurrentDisconnectTime", m_settings.holdTime}, {"DisconnectTime", m_settings.holdTime}});
}

void BackgammonTable::holdExpired(int s) {
    log(QStringLiteral("link %1 user=%2 did not return").arg(describe(), m_seats[s]->name));
    finishTable(1 - s, QStringLiteral("%1 left the table").arg(m_seats[s]->name));
}

void BackgammonTable::rejoin(int s, kit::ClientConnection& connection) {
    TableSeat& seat = *m_seats[s];
    seat.hold.release();
    seat.connection = &connection;
    log(QStringLiteral("link %1 user=%2 rejoined board=%3")
            .arg(describe(), seat.name, m_board.toBoardString()));
    const kit::SandboxUser* user = seat.user;
    connection.respond(kRejoinOperation, Json{{"AccountId", user ? user->rank : 0},
                                              {"Balance", user ? user->balance : 0.0},
                                              {"TableInfo", rejoinInfo(s)}});
    send(1 - s, Events::GAMBLER_REJOIN, Json{{"OfferIsSent", false}});
    if (m_seats[0]->present() && m_seats[1]->present()) {
        m_seats[m_turn]->clock.resume();
        if (m_seats[m_turn]->isOpponent() && onOpponentTurn &&
            (m_phase == Phase::Rolling || m_phase == Phase::Moving))
            onOpponentTurn(m_turn);
    }
}

Json BackgammonTable::rejoinInfo(int s) const {
    const TableSeat& me = *m_seats[s];
    const TableSeat& them = *m_seats[1 - s];
    const TableSeat& mover = *m_seats[m_turn];
    const bool myTurn = m_turn == s && (m_phase == Phase::Rolling || m_phase == Phase::Moving);
    Json details = tableData(s);
    details["Pips1"] = m_board.pips(me.colour, m_settings.variant);
    details["Pips2"] = m_board.pips(them.colour, m_settings.variant);
    details["CurrentDisconnectTime"] = m_settings.holdTime;
    Json moves = Json::array();
    for (const QString& text : m_gameMoves) moves.push_back(text.toStdString());
    Json info = Json::object();
    info["GameId"] = m_settings.id.toInt() * 100 + m_game;
    info["IsFirstAndHasPair"] = false;
    info["Player1Score"] = me.score;
    info["Player2Score"] = them.score;
    info["CubePoint"] = 1;
    info["MaxActionTime"] = m_settings.actionTime;
    info["MaxTimeBank"] = m_settings.timeBank;
    info["Moves"] = moves;
    info["IsNewRoll"] = myTurn && m_phase == Phase::Rolling;
    info["IsFirst"] = false;
    info["ActionStarted"] = myTurn && m_phase == Phase::Moving;
    info["Dice1"] = m_dice1;
    info["Dice2"] = m_dice2;
    info["ActionTime"] = mover.clock.inBank() ? 0 : mover.clock.actionLeft();
    info["CurrentTimeBank"] = me.clock.bankLeft();
    info["OpponentTimeBank"] = them.clock.bankLeft();
    info["IsAbleToDouble"] = false;
    info["DoubleActionIsSent"] = false;
    info["SurrenderOfferIsSent"] = false;
    info["IsCurrent"] = m_turn == s;
    info["SurrenderPoint"] = 0;
    if (myTurn && m_phase == Phase::Moving) info["MovesCount"] = movesCount();
    info["TableInfo"] = details;
    return info;
}

}  // namespace sandbox::backgammon
