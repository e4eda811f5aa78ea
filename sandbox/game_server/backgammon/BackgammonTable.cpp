/*
 * Runs one two-seat table through its matches, with m_phase saying what may happen next. A game
 * goes from startGame through openingRoll to turns of Rolling and Moving; accept passes the turn
 * or calls finishGame, which waits in Between for the next game or hands over to finishTable.
 * People come in through roll, action and the offer methods, and a sandbox seat is prompted
 * through the onOpponent callbacks, over the same board, dice and cube. An open m_offer blocks
 * rolls and moves until it is answered. A lost link pauses the clocks and holds the seat until
 * rejoin or holdExpired.
 */
#include "backgammon/BackgammonTable.h"

#include <algorithm>

#include "backgammon/GameScore.h"
#include "backgammon/MoveText.h"
#include "backgammon/SideBoard.h"
#include "kit/ClientConnection.h"
#include "kit/LinkChaos.h"
#include "kit/RandomSource.h"
#include "kit/SandboxUser.h"
#include "kit/ServerLog.h"

namespace sandbox::backgammon {
namespace {

using link::Json;

}  // namespace

// The parameter has been moved into m_settings, so the terms are parsed from the member. This
// needs m_settings to be declared before m_terms, since members are initialised in order of
// declaration.
BackgammonTable::BackgammonTable(TableSettings settings, kit::RandomSource& random, kit::ServerLog& log)
    : m_settings(std::move(settings)), m_random(random), m_log(log), m_terms(TableTerms::parse(m_settings.rules)) {
    // Seat 0 is white and seat 1 black for the table's whole life. The timer callbacks capture
    // this and the seat index, so the table must stay at one address while a clock or hold can
    // still fire.
    for (int i = 0; i < 2; ++i) {
        m_seats[i] = std::make_unique<TableSeat>();
        m_seats[i]->colour = i == 0 ? Colour::White : Colour::Black;
        m_seats[i]->clock.setBank(m_settings.timeBank);
        m_seats[i]->clock.onActionTimeOut = [this, i] { actionTimeOut(i); };
        m_seats[i]->clock.onBankTimeOut = [this, i] { bankTimeOut(i); };
        m_seats[i]->hold.onExpired = [this, i] { holdExpired(i); };
    }
    m_board = openingBoard();
}

// Called at construction and again by startGame, so a configured start position is used in each
// game of a match and not just in the first. An unreadable position is logged and replaced by the
// variant's standard start, so the table can still be played.
Board BackgammonTable::openingBoard() {
    if (m_settings.startBoard.isEmpty()) return Board::start(m_settings.variant);
    if (const std::optional<Board> board = Board::parse(m_settings.startBoard)) return *board;
    log(QStringLiteral("table table=%1 start board \"%2\" unreadable, the standard start instead")
            .arg(m_settings.id, m_settings.startBoard));
    return Board::start(m_settings.variant);
}

BackgammonTable::~BackgammonTable() = default;

// Sandbox seats are skipped, so a person who has the same name as the sandbox opponent is not
// taken for it. The result is -1 when the user has no seat here, and callers must check that
// before using it as an index.
int BackgammonTable::seatOf(const QString& userName) const {
    for (int i = 0; i < 2; ++i)
        if (!m_seats[i]->isOpponent() && m_seats[i]->name == userName) return i;
    return -1;
}

// The game number runs on through a replayed match, because start() does not reset m_game. Log
// lines of two matches at one table therefore stay apart.
QString BackgammonTable::describe() const {
    return QStringLiteral("table=%1 game=%2").arg(m_settings.id).arg(m_game);
}

void BackgammonTable::log(const QString& text) {
    m_log.line(text);
}

// Reports a named point of play to m_chaos, when one is set. Seats of the sandbox opponent and
// seats without a link are passed over, because there is no connection to act on.
void BackgammonTable::moment(int s, const char* name) {
    const TableSeat& seat = *m_seats[s];
    if (!m_chaos || seat.isOpponent() || !seat.connection) return;
    m_chaos->moment(QLatin1String(name), seat.connection,
                    QStringLiteral("backgammon %1 user=%2").arg(describe(), seat.name));
}

// An event for a seat without a connection is dropped, not queued. That lets callers send to both
// seats without asking who sits there; a player who was away gets the current state from
// rejoinInfo instead.
void BackgammonTable::send(int seat, int eventCode, const Json& event) {
    if (kit::ClientConnection* connection = m_seats[seat]->connection)
        connection->sendEvent(eventCode, event);
}

// Seat 0 comes first, and the function also runs for a seat that has no link. The dice events rely
// on this: they build the watchers' copy while handling seat 0, even if nobody is connected there.
void BackgammonTable::sendBoth(const std::function<void(int seat)>& perSeat) {
    perSeat(0);
    perSeat(1);
}

void BackgammonTable::sendWatchers(int eventCode, const Json& event) {
    for (kit::ClientConnection* watcher : m_watchers) watcher->sendEvent(eventCode, event);
}

// The list holds plain pointers and does not own the connections. A watcher must be taken out with
// unwatch before its connection is destroyed, or the next sendWatchers would use a dangling
// pointer. Watching twice adds no second entry, so events are not doubled.
void BackgammonTable::watch(kit::ClientConnection& connection) {
    if (!watchedBy(connection)) m_watchers.push_back(&connection);
}

void BackgammonTable::unwatch(const kit::ClientConnection& connection) {
    std::erase(m_watchers, &connection);
}

bool BackgammonTable::watchedBy(const kit::ClientConnection& connection) const {
    return std::find(m_watchers.begin(), m_watchers.end(), &connection) != m_watchers.end();
}

// Watchers see the table from white's side, so Player1 is seat 0 here. The same side is used for
// the pips, scores and results sent to them later, which keeps their view consistent.
Json BackgammonTable::guestData() const {
    Json table = tableData(0);
    table["IsView"] = true;
    table["Player1Score"] = m_seats[0]->score;
    table["Player2Score"] = m_seats[1]->score;
    table["CubePoint"] = m_cube;
    return table;
}

// --- start ---------------------------------------------------------------------------------

void BackgammonTable::setConditions(const TableSettings& conditions) {
    // Conditions can change only before the match starts; later calls are ignored, so stake and
    // rules stay fixed during play.
    if (m_phase != Phase::Waiting) return;
    m_settings.stake = conditions.stake;
    m_settings.limit = conditions.limit;
    m_settings.matchLength = conditions.matchLength;
    m_settings.rules = conditions.rules;
    m_settings.timeType = conditions.timeType;
    m_settings.isView = conditions.isView;
    // The parsed terms are a separate copy of the rules text. Without parsing again, doubling,
    // beaver, Jacoby and Crawford would still follow the old rules.
    m_terms = TableTerms::parse(m_settings.rules);
}

// Begins a match, both the first one and a replay agreed through playAgain, so it clears what the
// last match left behind. Resetting m_finishedReported matters for the replay: otherwise
// reportFinished would stay silent about its result.
void BackgammonTable::start() {
    for (auto& seat : m_seats) seat->score = 0;
    m_crawfordPlayed = m_crawfordGame = false;
    m_again = {false, false};
    m_winner = -1;
    m_finishedReported = false;
    log(QStringLiteral("table table=%1 start variant=%2 white=%3 black=%4")
            .arg(m_settings.id, variantName(m_settings.variant), m_seats[0]->name, m_seats[1]->name));
    sendBoth([this](int s) {
        Json event = Json::object();
        event["Table"] = tableData(s);
        send(s, Events::COMPLETE_TABLE, event);
    });
    startGame();
}

// The data is written from the view of seat s: Player1 is the receiver and Player2 the other side.
// For s = 1, Player1Name is black's name and Color is black, so the two seats get mirrored records
// of one table.
Json BackgammonTable::tableData(int s) const {
    const TableSeat& me = *m_seats[s];
    const TableSeat& them = *m_seats[1 - s];
    Json table = Json::object();
    table["Player1Name"] = me.name.toStdString();
    table["Player2Name"] = them.name.toStdString();
    table["Limit"] = m_settings.limit;
    table["Score"] = m_settings.matchLength;
    table["Stake"] = m_settings.stake;
    table["Rules"] = m_settings.rules.toStdString();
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

// Resets what belongs to a single game: board, move list, cube, offers and time banks. Scores
// carry over, and m_crawfordGame is left alone because finishGame has already set it for the game
// that begins here.
void BackgammonTable::startGame() {
    ++m_game;
    m_board = openingBoard();
    m_gameMoves.clear();
    m_cube = 1;
    // An owner of -1 means the cube is in the middle and either player may double first.
    m_cubeOwner = -1;
    m_offer = Offer::None;
    m_offerer = -1;
    for (auto& seat : m_seats) seat->clock.setBank(m_settings.timeBank);
    m_rolled = {false, false};
    m_firstRollPair = false;
    log(QStringLiteral("game %1 start variant=%2%3 board=%4")
            .arg(describe(), variantName(m_settings.variant),
                 m_crawfordGame ? QStringLiteral(" crawford") : QString(), m_board.toBoardString()));
    Json event = Json::object();
    // Joins table and game number into one id: table 1001 in its second game gives 1001 * 100 + 2
    // = 100102. rejoinInfo must use the same formula, so that a returning client recognises its
    // game.
    event["GameId"] = m_settings.id.toInt() * 100 + m_game;
    event["BoardState"] = m_board.toBoardString().toStdString();
    sendBoth([&](int s) { send(s, Events::NEW_GAME, event); });
    sendWatchers(Events::NEW_GAME, event);
    openingRoll();
}

// Each side throws one die; the higher one starts. In the International game the two dice
// are the starter's first roll; in the others the starter rolls anew.
void BackgammonTable::openingRoll() {
    int dice[2] = {0, 0};
    // Equal dice are thrown again, so there is always a starter, and an opening roll played as a
    // first turn is never a pair.
    do {
        dice[0] = m_random.die();
        dice[1] = m_random.die();
    } while (dice[0] == dice[1]);
    // With 3 for white and 5 for black, m_turn becomes 1. In the International game black then
    // plays with m_dice1 = 5 and m_dice2 = 3, its own die first.
    m_turn = dice[0] > dice[1] ? 0 : 1;
    m_openingDice = {dice[0], dice[1]};
    // Stays set until the starter rolls or has a move accepted. Meanwhile beginTurn does not clear
    // the dice from the boards, and rejoinInfo shows m_openingDice instead of the turn's dice.
    m_openingInPlay = true;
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
        // Each player finds their own die in Dice1. After 3 for white and 5 for black, seat 0 gets
        // 3 and 5, seat 1 gets 5 and 3.
        event["Dice1"] = dice[s];
        event["Dice2"] = dice[1 - s];
        if (playsOpening && s == m_turn) event["MovesCount"] = movesCount();
        send(s, Events::DICE_NUMBERS, event);
        if (s == 0) {
            event["IsCurrent"] = false;
            sendWatchers(Events::DICE_NUMBERS, event);
        }
    });
    // Here the starter still has to roll, so beginTurn opens a normal Rolling turn and sends the
    // clock events itself.
    if (!playsOpening) {
        beginTurn(m_turn);
        return;
    }
    // The International starter goes straight to Moving with the opening dice. There is no Rolling
    // phase in this first turn, so canDouble refuses a double before it.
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
    // The turn is started first and paused afterwards, so the clock already holds the full action
    // time when a rejoin resumes it.
    m_seats[s]->clock.startTurn(m_settings.actionTime);
    if (!m_seats[0]->present() || !m_seats[1]->present()) m_seats[s]->clock.pause();
}

// Opens the Rolling phase for seat s. Dropping the planner and zeroing the dice makes sure that
// nothing from the previous turn can be played; action refuses moves until rollDice has built a
// new planner.
void BackgammonTable::beginTurn(int s) {
    m_turn = s;
    m_phase = Phase::Rolling;
    m_dice1 = m_dice2 = 0;
    m_planner.reset();
    m_seats[1 - s]->clock.stop();
    startClock(s);
    // The opening dice stay on the boards until the starter rolls, so players can see who won the
    // throw.
    if (m_options.clearDice && !m_openingInPlay) {
        sendBoth([this](int seat) { send(seat, Events::CLEAR_DICES, Json::object()); });
        sendWatchers(Events::CLEAR_DICES, Json::object());
    }
    sendBoth([this](int seat) {
        send(seat, Events::START_ACTION_TIME,
             Json{{"IsCurrent", seat == m_turn}, {"Time", m_settings.actionTime}});
    });
    send(s, Events::NEW_ROLL, Json{{"EnableDouble", canDouble(s)}});
    moment(s, "turn");
    // Comes last because the handler may act at once: phase, clock and client events must already
    // be in place when it rolls or doubles.
    if (m_seats[s]->isOpponent() && onOpponentTurn) onOpponentTurn(s);
}

// Guards rolls, moves, doubles and surrenders while the other seat is held. On true the request
// has been refused with the seconds left on the hold, and the caller must return without changing
// anything, so the player can try again once the other is back.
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
    // An open offer blocks the roll too: a player who has offered a double must wait for the
    // answer before throwing.
    if (m_phase != Phase::Rolling || m_turn != s || m_offer != Offer::None) {
        log(QStringLiteral("roll %1 user=%2 refused (not this player's roll)")
                .arg(describe(), m_seats[s]->name));
        if (connection) connection->refuse(kRollOperation, kImpossibleAction);
        return;
    }
    if (otherAbsent(s, kRollOperation)) return;
    // The answer to the request goes out before rollDice sends the dice events, so the client sees
    // its roll confirmed first.
    if (connection) connection->respond(kRollOperation);
    rollDice(s);
}

// Throws the dice for both kinds of player and moves the turn from Rolling to Moving. It checks
// nothing itself; for a person, roll has done so beforehand.
void BackgammonTable::rollDice(int s) {
    m_dice1 = m_random.die();
    m_dice2 = m_random.die();
    m_openingInPlay = false;
    // Must be worked out before m_rolled[s] is set on the next line. A 4-4 on the player's first
    // roll of the game gives true, a 4-4 later gives false. An International starter has used up
    // the first roll with the opening dice, since accept sets m_rolled as well.
    m_firstRollPair = !m_rolled[s] && m_dice1 == m_dice2;
    m_rolled[s] = true;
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
        event["IsGamblerFirstRollAndIsPair"] = m_firstRollPair;
        event["IsFirstRoll"] = false;
        event["IsCurrent"] = seat == s;
        event["Dice1"] = m_dice1;
        event["Dice2"] = m_dice2;
        event["MovesCount"] = movesCount();
        send(seat, Events::DICE_NUMBERS, event);
        if (seat == 0) {
            event["IsCurrent"] = false;
            // The event object is shared between seat 0 and the watchers, so what concerns only
            // players is taken out after seat 0's copy has been sent.
            event.erase("MovesCount");
            sendWatchers(Events::DICE_NUMBERS, event);
        }
    });
    // Both players still get the dice, so they can see why the turn passes. The board is
    // unchanged, so the turn goes on without accept, and no entry is added to m_gameMoves.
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
    // The same callback as in beginTurn, now with the phase at Moving, so a sandbox player is
    // prompted once to roll and once to play.
    if (m_seats[s]->isOpponent() && onOpponentTurn) onOpponentTurn(s);
}

// Takes a person's move text through three gates: it must be their Moving turn with no open offer,
// the text must parse, and the planner must find it legal for the dice. A failure leaves m_board
// as it was.
void BackgammonTable::action(int s, const QString& movesText) {
    kit::ClientConnection* connection = m_seats[s]->connection;
    if (m_phase != Phase::Moving || m_turn != s || !m_planner || m_offer != Offer::None) {
        refuse(s, movesText, QStringLiteral("not this player's move"));
        return;
    }
    if (otherAbsent(s, kActionOperation)) return;
    const auto moves = MoveText::parsePlayerText(movesText, m_seats[s]->colour, m_settings.variant);
    if (!moves) {
        refuse(s, movesText, QStringLiteral("unreadable move text"));
        return;
    }
    // The planner writes the result into this separate board. m_board is replaced only after a
    // match, so an illegal play cannot leave half of its steps on the table.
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
    // The mover is answered before accept runs, because accept may begin the next turn or end the
    // game, and those events should follow the confirmation.
    if (connection) {
        connection->respond(kActionOperation, Json{{"MovesLog", eventText.toStdString()},
                                                   {"BoardState", m_board.toBoardString().toStdString()}});
    }
    accept(s, *play, movesText);
}

// Plays for a sandbox seat. The steps are applied without asking the planner, so the caller must
// pass a legal play for the current dice. A play that arrives at the wrong time, for example while
// the person is away or an offer is open, is dropped without a reply; rejoin prompts the opponent
// again.
void BackgammonTable::opponentPlay(int s, const TurnPlanner::Play& play) {
    if (m_phase != Phase::Moving || m_turn != s || !m_seats[s]->isOpponent() || !m_seats[1 - s]->present() ||
        m_offer != Offer::None)
        return;
    SideBoard side = SideBoard::from(m_board, m_seats[s]->colour, m_settings.variant);
    for (const Step& step : play) side.apply(step.from, step.to, step.die);
    m_board = side.toBoard();
    accept(s, play, MoveText::playerText(play, m_seats[s]->colour, m_settings.variant));
}

// The common end of a person's and a sandbox player's move. The caller must already have put the
// new position into m_board, because the log, the events, the pips and the check for a win all
// read it.
void BackgammonTable::accept(int s, const TurnPlanner::Play& play, const QString& sentText) {
    m_openingInPlay = false;
    // Needed for the International starter, who plays the opening dice and never passes through
    // rollDice in that turn.
    m_rolled[s] = true;
    const QString eventText = MoveText::eventText(play, m_seats[s]->colour, m_settings.variant);
    m_gameMoves << eventText;
    log(QStringLiteral("move %1 user=%2 colour=%3 dice=%4-%5 moves=\"%6\" accepted board=%7")
            .arg(describe(), m_seats[s]->name, colourName(m_seats[s]->colour))
            .arg(m_dice1)
            .arg(m_dice2)
            .arg(kit::ServerLog::field(sentText.trimmed(), 200), m_board.toBoardString()));
    const Json moved{{"Color", static_cast<int>(m_seats[s]->colour)},
                     {"Moves", eventText.toStdString()},
                     {"BoardState", m_board.toBoardString().toStdString()}};
    // Only the other player needs this event: a person who moved got the same board in the answer
    // to their action.
    send(1 - s, Events::NEW_BOARD_STATE, moved);
    // The person's board replays the sandbox opponent's play.
    if (m_seats[s]->isOpponent()) moment(1 - s, "replay");
    sendBoth([this](int seat) { send(seat, Events::UPDATE_PIPS, pipsEvent(seat)); });
    sendWatchers(Events::NEW_BOARD_STATE, moved);
    sendWatchers(Events::UPDATE_PIPS, pipsEvent(0));
    // Checked before the turn passes, so the loser is not given a roll after the last checker has
    // left the board.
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
    // Someone who sends a move out of turn gets only the refusal. The board and dice are sent back
    // just to the player whose Moving turn it is, since that client has to be able to try again.
    if (m_phase != Phase::Moving || m_turn != s) return;
    // The player's turn goes back to the server's board and dice.
    Json event = pipsEvent(s);
    event["BoardState"] = m_board.toBoardString().toStdString();
    event["IsGamblerFirstRollAndIsPair"] = m_firstRollPair;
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
    // Running out of action time does not end the turn. Both clients are told that the player's
    // time bank is now running, and bankTimeOut decides the game if that runs out too.
    sendBoth([&](int seat) {
        send(seat, Events::START_TIME_BANK,
             Json{{"IsCurrent", seat == s}, {"Time", m_seats[s]->clock.bankLeft()}});
    });
}

void BackgammonTable::bankTimeOut(int s) {
    // The player loses this game, and the match goes on if the winner's score is still short of
    // matchLength.
    finishGame(1 - s, QStringLiteral("time out of %1").arg(m_seats[s]->name));
}

// --- ends ----------------------------------------------------------------------------------

void BackgammonTable::finishGame(int winner, const QString& how, int points) {
    for (auto& seat : m_seats) seat->clock.stop();
    m_planner.reset();
    m_dice1 = m_dice2 = 0;
    m_offer = Offer::None;
    m_offerer = -1;
    // A positive value is an agreed result that already includes the cube, as after a declined
    // double or an accepted surrender. Otherwise the points come from the position. With Jacoby
    // and a base of 2, an unturned cube gives 1 * 1 = 1 point, a cube at 2 gives 2 * 2 = 4.
    if (points <= 0) {
        const int base = GameScore::points(m_board, m_seats[winner]->colour, m_settings.variant);
        // Jacoby: a gammon counts only once the cube was turned.
        points = (m_terms.jacoby && m_cube == 1 ? 1 : base) * m_cube;
    }
    m_seats[winner]->score += points;
    log(QStringLiteral("game %1 winner=%2 points=%3 (%4) cube=%5 score=%6-%7 board=%8")
            .arg(describe(), m_seats[winner]->name)
            .arg(points)
            .arg(how)
            .arg(m_cube)
            .arg(m_seats[0]->score)
            .arg(m_seats[1]->score)
            .arg(m_board.toBoardString()));
    sendBoth([this](int s) {
        send(s, Events::FINISH_GAME,
             Json{{"PlayerScore", m_seats[s]->score}, {"OpponentScore", m_seats[1 - s]->score}});
    });
    sendWatchers(Events::FINISH_GAME,
                 Json{{"PlayerScore", m_seats[0]->score}, {"OpponentScore", m_seats[1]->score}});
    if (m_seats[winner]->score >= m_settings.matchLength) {
        finishTable(winner, how);
        return;
    }
    // Crawford: the one game after a player first comes within a point of the match is
    // played without the cube.
    m_crawfordGame = false;
    // In a match to 5, the first win that brings a player to exactly 4 makes the next game the
    // Crawford game. m_crawfordPlayed then keeps later games from being marked too. Looking at the
    // winner is enough, because only that score has changed. A match to 1 has no such game.
    if (m_terms.crawford && m_settings.matchLength > 1 && !m_crawfordPlayed &&
        m_seats[winner]->score == m_settings.matchLength - 1) {
        m_crawfordGame = m_crawfordPlayed = true;
    }
    // Between refuses rolls, moves, doubles and surrenders until the pause is over. The timer is
    // stopped by finishTable and abandon, so a table that closes during the pause does not start
    // another game.
    m_phase = Phase::Between;
    m_nextGame.callLater(m_settings.nextGamePauseMs, [this] { startGame(); });
}

// A single game's stake grows with the cube up to the table's limit; a series plays for its stake.
double BackgammonTable::stakeAtCube() const {
    // With stake 10, limit 50 and cube 8, a single game stands at min(80, 50) = 50. A limit below
    // the stake counts as no limit, so with limit 0 the same game stands at 80.
    if (m_settings.matchLength > 1) return m_settings.stake;
    const double grown = m_settings.stake * m_cube;
    return m_settings.limit >= m_settings.stake ? std::min(grown, m_settings.limit) : grown;
}

void BackgammonTable::finishTable(int winner, const QString& how) {
    // The match can also end through an expired hold while the next game is already waiting to
    // start, so that timer has to be stopped here.
    m_nextGame.stop();
    m_winner = winner;
    m_offer = Offer::None;
    m_offerer = -1;
    for (auto& seat : m_seats) {
        seat->clock.stop();
        seat->hold.release();
    }
    // A replay needs two present seats, at least one person, and no tournament. The phase then
    // becomes Ended and the table stays open for the answers; otherwise it becomes Finished and is
    // closed below.
    const bool canPlayAgain = !m_settings.tournament && m_seats[0]->present() && m_seats[1]->present() &&
                              !(m_seats[0]->isOpponent() && m_seats[1]->isOpponent());
    m_phase = canPlayAgain ? Phase::Ended : Phase::Finished;
    m_wonAmount = m_settings.stake;
    // The winner's score in a single game already contains the cube. Stake 10 with a gammon at
    // cube 2 is 10 * 4 = 40, cut to 30 when the limit is 30. A series pays its plain stake
    // whatever the score.
    if (m_settings.matchLength <= 1) {
        m_wonAmount = m_settings.stake * m_seats[winner]->score;
        if (m_settings.limit >= m_settings.stake) m_wonAmount = std::min(m_wonAmount, m_settings.limit);
    }
    log(QStringLiteral("table table=%1 finished winner=%2 (%3) score=%4-%5 won=%6")
            .arg(m_settings.id, m_seats[winner]->name, how)
            .arg(m_seats[0]->score)
            .arg(m_seats[1]->score)
            .arg(m_wonAmount));
    // Money moves before the results go out, so the balance that sendResults reports is the one
    // after the match.
    if (m_options.moneyMoves && !m_settings.tournament && moveMoney)
        moveMoney(m_seats[winner]->user, m_seats[1 - winner]->user, m_wonAmount);
    sendBoth([&](int s) { sendResults(s); });
    for (int s = 0; s < 2; ++s) moment(s, "match-end");
    Json watched = results(0);
    watched["CanPlayAgain"] = false;
    sendWatchers(m_settings.tournament ? Events::FINISH_TOURNAMENT_TABLE : Events::FINISH_TABLE, watched);
    reportFinished();
    // While a replay is possible the table is not reported closed; abandon does that later, when a
    // player declines or leaves.
    if (!canPlayAgain && onClosed) onClosed();
    for (int s = 0; s < 2 && canPlayAgain; ++s)
        if (m_seats[s]->isOpponent() && m_options.opponentPlaysAgain && onOpponentMatchEnd) onOpponentMatchEnd(s);
}

// Valid only once finishTable has set m_winner, because it is used as an index. CanPlayAgain
// follows the phase, so finishTable must choose Ended or Finished before it sends the results.
Json BackgammonTable::results(int s) const {
    Json event = Json::object();
    event["limit"] = Json::array();
    event["MinLimit"] = m_settings.limit;
    event["MaxLimit"] = m_settings.limit;
    event["WonPlayer"] = m_seats[m_winner]->name.toStdString();
    event["WonAmount"] = m_wonAmount;
    event["Player1"] = m_seats[s]->name.toStdString();
    event["Player2"] = m_seats[1 - s]->name.toStdString();
    event["Player1Rank"] = m_seats[s]->rank;
    event["Player2Rank"] = m_seats[1 - s]->rank;
    event["Player1Score"] = m_seats[s]->score;
    event["Player2Score"] = m_seats[1 - s]->score;
    event["CanPlayAgain"] = m_phase == Phase::Ended;
    return event;
}

// A player's balance after the match (moved by it under TableOptions::moneyMoves), so the forms
// that follow can check a new table's stake against it; then the match's results.
void BackgammonTable::sendResults(int s) {
    if (const kit::SandboxUser* user = m_seats[s]->user)
        send(s, Events::NEW_BALANCE, Json{{"Balance", balanceOf ? balanceOf(*user) : user->balance}});
    send(s, m_settings.tournament ? Events::FINISH_TOURNAMENT_TABLE : Events::FINISH_TABLE, results(s));
    moment(s, "form");
}

void BackgammonTable::reportFinished() {
    // finishTable reports the result, and abandon calls this again when the players leave
    // afterwards. The flag keeps that second call from reporting the same match twice.
    if (m_finishedReported) return;
    m_finishedReported = true;
    if (onFinished) onFinished();
}

// Closes the table without naming a winner; m_winner keeps its value. Setting the phase to
// Finished first makes repeated calls harmless, including one made from the callbacks below, and
// keeps onClosed from running again after finishTable has closed the table.
void BackgammonTable::abandon(const QString& reason) {
    if (m_phase == Phase::Finished) return;
    m_phase = Phase::Finished;
    m_nextGame.stop();
    for (auto& seat : m_seats) {
        seat->clock.stop();
        seat->hold.release();
    }
    log(QStringLiteral("table table=%1 closed (%2)").arg(m_settings.id, reason));
    reportFinished();
    if (onClosed) onClosed();
}

// --- offers --------------------------------------------------------------------------------

bool BackgammonTable::canDouble(int s) const {
    // A double is possible only before the roll, and only for the player on turn. After an
    // accepted double the cube belongs to the one who took it, so only that player may raise it
    // next.
    return m_terms.doubling && !m_crawfordGame && m_phase == Phase::Rolling && m_turn == s &&
           m_offer == Offer::None && (m_cubeOwner < 0 || m_cubeOwner == s) && m_cube * 2 <= kMaxCube;
}

// Answers a person's offer or answer: done, or refused with the reason in the log.
void BackgammonTable::answer(int s, int operationCode, bool done, const QString& what) {
    // The first word of the text names the log entry and the rest follows the user. "double
    // offered cube=2" becomes "double table=1001 game=1 user=... offered cube=2", so callers must
    // begin the text with that word.
    log(QStringLiteral("%1 %2 user=%3 %4").arg(what.section(QLatin1Char(' '), 0, 0), describe(),
                                                 m_seats[s]->name, what.section(QLatin1Char(' '), 1)));
    kit::ClientConnection* connection = m_seats[s]->connection;
    if (!connection) return;
    if (done) {
        connection->respond(operationCode);
    } else {
        connection->refuse(operationCode, kImpossibleAction);
    }
}

// Here s is the player who has to answer, and the one who made the offer is 1 - s. The offer is
// recorded before anyone is told, because the sandbox opponent's handler may answer at once and
// the answer methods check these fields.
void BackgammonTable::offerTo(int s, Offer offer, int eventCode, const Json& event) {
    m_offer = offer;
    m_offerer = 1 - s;
    send(s, eventCode, event);
    moment(s, "offer");
    if (m_seats[s]->isOpponent() && onOpponentOffer) onOpponentOffer(s);
}

// The clock that runs on is that of the player on turn, who was paused when the offer was made. If
// someone is away it stays paused, and rejoin resumes it.
void BackgammonTable::endOffer() {
    m_offer = Offer::None;
    m_offerer = -1;
    if ((m_phase == Phase::Rolling || m_phase == Phase::Moving) && m_seats[0]->present() &&
        m_seats[1]->present())
        m_seats[m_turn]->clock.resume();
}

void BackgammonTable::offerDouble(int s, bool beaver) {
    // A beaver answers an open double, so s is the player not on turn. With the cube at 1 the
    // offer was for 2; the beaver brings it to 4 at once and s owns it. The original doubler then
    // goes on to roll.
    if (beaver) {
        if (!m_terms.beaver || m_offer != Offer::Double || m_offerer != 1 - s) {
            answer(s, kDoubleOperation, false,
                   QStringLiteral("double beaver refused (%1)")
                       .arg(m_terms.beaver ? QStringLiteral("no double to answer")
                                           : QStringLiteral("the terms allow no beaver")));
            return;
        }
        // The doubled player takes and doubles back at once, keeping the cube.
        m_cube = std::min(m_cube * 4, kMaxCube);
        m_cubeOwner = s;
        answer(s, kDoubleOperation, true, QStringLiteral("double beaver cube=%1").arg(m_cube));
    } else {
        if (!canDouble(s)) {
            const QString why = !m_terms.doubling ? QStringLiteral("the terms allow no doubling")
                                : m_crawfordGame  ? QStringLiteral("crawford game")
                                : m_cubeOwner >= 0 && m_cubeOwner != s ? QStringLiteral("the cube is the other's")
                                                                        : QStringLiteral("not this player's roll");
            // The last reason covers what the others leave over: the wrong phase or turn, an offer
            // already open, or a cube that cannot go higher.
            answer(s, kDoubleOperation, false, QStringLiteral("double refused (%1)").arg(why));
            return;
        }
        if (otherAbsent(s, kDoubleOperation)) return;
        answer(s, kDoubleOperation, true,
               QStringLiteral("double %1 cube=%2").arg(m_cubeOwner == s ? "redoubled" : "offered").arg(m_cube * 2));
        // The doubler's time stands still while the other decides. m_cube is not raised yet; that
        // waits for the answer, so a declined double is scored at the old value.
        m_seats[s]->clock.pause();
        offerTo(1 - s, Offer::Double, Events::DOUBLE_OFFER, Json{{"EnableDouble", m_terms.beaver}});
        return;
    }
    endOffer();
    const Json result{{"Stake", stakeAtCube()},
                      {"CubePoint", m_cube},
                      {"CubeOwner", m_seats[m_cubeOwner]->name.toStdString()}};
    sendBoth([&](int seat) { send(seat, Events::DOUBLE_RESULT, result); });
    sendWatchers(Events::DOUBLE_RESULT, result);
    doubleSettled();
}

// Answers the double of the other seat: declining gives the doubler the game, accepting raises the
// cube and hands it to the one who answers.
void BackgammonTable::answerDouble(int s, bool accepted) {
    if (m_offer != Offer::Double || m_offerer != 1 - s) {
        answer(s, kDoubleAnswerOperation, false, QStringLiteral("double answer refused (no double to answer)"));
        return;
    }
    if (!accepted) {
        answer(s, kDoubleAnswerOperation, true, QStringLiteral("double declined cube=%1").arg(m_cube));
        // With the cube at 2 and a double to 4 declined, the doubler wins 2 points. Passing them
        // explicitly keeps finishGame from scoring the position on the board.
        finishGame(1 - s, QStringLiteral("double declined"), m_cube);
        return;
    }
    m_cube *= 2;
    m_cubeOwner = s;
    answer(s, kDoubleAnswerOperation, true, QStringLiteral("double accepted cube=%1").arg(m_cube));
    endOffer();
    const Json result{{"Stake", stakeAtCube()},
                      {"CubePoint", m_cube},
                      {"CubeOwner", m_seats[s]->name.toStdString()}};
    sendBoth([&](int seat) { send(seat, Events::DOUBLE_RESULT, result); });
    sendWatchers(Events::DOUBLE_RESULT, result);
    doubleSettled();
}

// The doubler (or the one whose surrender was declined) rolls on: the sandbox opponent is told
// it is its turn again.
void BackgammonTable::doubleSettled() {
    // The prompt is skipped while the person is away, because the opponent could not go on; rejoin
    // gives it once both are back.
    if (m_phase == Phase::Rolling && m_seats[m_turn]->isOpponent() && m_seats[1 - m_turn]->present() &&
        onOpponentTurn)
        onOpponentTurn(m_turn);
}

// A series player offers a number of points from the cube's value up to the largest cube; a
// single game's player gives the game up at the cube's value (a gammon or backgammon at two or
// three times it).
void BackgammonTable::offerSurrender(int s, int score) {
    // Unlike a double, a surrender may also be offered after the roll, as long as it is the
    // player's own turn.
    const bool inPlay = m_phase == Phase::Rolling || m_phase == Phase::Moving;
    const bool series = m_settings.matchLength > 1;
    // With the cube at 2, a series player must offer at least 2 points, and an offer of 4 means 4
    // points. In a single game the number is a multiplier: 3 at cube 2 gives up 3 * 2 = 6 points.
    const bool inRange = series ? score >= m_cube && score <= kMaxCube : score >= 1 && score <= 3;
    const int points = series ? score : score * m_cube;
    if (!inPlay || m_turn != s || m_offer != Offer::None || !inRange) {
        answer(s, kSurrenderOperation, false,
               QStringLiteral("surrender refused (%1)")
                   .arg(!inRange ? QStringLiteral("points out of range") : QStringLiteral("not this player's turn")));
        return;
    }
    if (otherAbsent(s, kSurrenderOperation)) return;
    answer(s, kSurrenderOperation, true, QStringLiteral("surrender offered points=%1").arg(points));
    // Kept after the offer is sent, because the answer scores these points and a rejoining player
    // is shown them again.
    m_surrenderPoints = points;
    m_seats[s]->clock.pause();
    offerTo(1 - s, Offer::Surrender, Events::SURRENDER_OFFER, Json{{"SurrenderScore", points}});
}

void BackgammonTable::answerSurrender(int s, bool accepted) {
    if (m_offer != Offer::Surrender || m_offerer != 1 - s) {
        answer(s, kSurrenderAnswerOperation, false,
               QStringLiteral("surrender answer refused (no surrender to answer)"));
        return;
    }
    answer(s, kSurrenderAnswerOperation, true,
           QStringLiteral("surrender %1 points=%2")
               .arg(accepted ? QStringLiteral("accepted") : QStringLiteral("declined"))
               .arg(m_surrenderPoints));
    if (accepted) {
        // Here s accepted the surrender and so wins. The agreed points are used as they stand,
        // without the position or the Jacoby rule.
        finishGame(s, QStringLiteral("surrender of %1").arg(m_seats[1 - s]->name), m_surrenderPoints);
        return;
    }
    // After a refusal the game continues from the same phase with the same dice, and the player
    // who tried to give up is on the clock again.
    endOffer();
    send(1 - s, Events::SURRENDER_DENY, Json::object());
    doubleSettled();
}

// Each player answers once per match. The first yes becomes an offer to the other, the second yes
// starts the new match, and a no from either side closes the table.
void BackgammonTable::playAgain(int s, bool again) {
    if (m_phase != Phase::Ended || m_again[s]) {
        answer(s, kPlayAgainOperation, false, QStringLiteral("again refused (no match to play again)"));
        return;
    }
    if (!again) {
        answer(s, kPlayAgainOperation, true, QStringLiteral("again declined"));
        send(1 - s, Events::DENY_PLAY_AGAIN_OFFER, Json{{"bool", false}});
        abandon(QStringLiteral("%1 declined to play again").arg(m_seats[s]->name));
        return;
    }
    m_again[s] = true;
    if (!m_again[1 - s]) {
        // The answer goes out before the offer, because a sandbox opponent may accept at once, and
        // the new match's events should come after this player's confirmation.
        answer(s, kPlayAgainOperation, true, QStringLiteral("again offered"));
        offerTo(1 - s, Offer::PlayAgain, Events::OPPONENT_OFFERS_PLAY_AGAING, Json::object());
        return;
    }
    answer(s, kPlayAgainOperation, true, QStringLiteral("again accepted"));
    m_offer = Offer::None;
    m_offerer = -1;
    start();
}

void BackgammonTable::startTableCreation(int s) {
    if (m_phase != Phase::Ended) {
        answer(s, kTableCreationOperation, false, QStringLiteral("again creation refused (no match ended)"));
        return;
    }
    answer(s, kTableCreationOperation, true, QStringLiteral("again creation started"));
    // The other player is told before abandon closes the table, while the seat still has its
    // connection here.
    send(1 - s, Events::TABLE_CREATION_STARTED, Json::object());
    abandon(QStringLiteral("%1 creates a new table").arg(m_seats[s]->name));
}

// --- lost links ----------------------------------------------------------------------------

void BackgammonTable::dropped(int s) {
    TableSeat& seat = *m_seats[s];
    // Cleared first, so that nothing below sends to the lost connection; the phase then decides
    // what happens to the seat.
    seat.connection = nullptr;
    if (m_phase == Phase::Finished) return;
    if (m_phase == Phase::Ended) {
        // The results and the play-again offer wait for a rejoin while the other is still there.
        if (!m_seats[1 - s]->present()) {
            abandon(QStringLiteral("%1 left after the match").arg(seat.name));
            return;
        }
        seat.hold.start(m_settings.holdTime);
        log(QStringLiteral("link %1 user=%2 dropped after the match, seat held %3 s")
                .arg(describe(), seat.name)
                .arg(m_settings.holdTime));
        return;
    }
    if (m_phase == Phase::Waiting) {
        // Before the start the service decides (an owner's table closes, a joiner's offer goes).
        if (onLeftBeforeStart) onLeftBeforeStart(s);
        return;
    }
    seat.hold.start(m_settings.holdTime);
    // Both clocks stop, since the player who stayed cannot go on alone. If both links are lost,
    // each seat has its own hold, and the first to expire loses the match.
    for (auto& each : m_seats) each->clock.pause();
    log(QStringLiteral("link %1 user=%2 dropped, seat held %3 s")
            .arg(describe(), seat.name)
            .arg(m_settings.holdTime));
    send(1 - s, Events::USER_HAS_DISCONNECTED,
         Json{{"CurrentDisconnectTime", m_settings.holdTime}, {"DisconnectTime", m_settings.holdTime}});
}

void BackgammonTable::leaveAfterMatch(int s) {
    if (m_phase != Phase::Ended) return;
    // The flag is true when the player has gone and false in playAgain when they said no, so the
    // client can tell the two apart.
    send(1 - s, Events::DENY_PLAY_AGAIN_OFFER, Json{{"bool", true}});
    abandon(QStringLiteral("%1 left after the match").arg(m_seats[s]->name));
}

void BackgammonTable::holdExpired(int s) {
    if (m_phase == Phase::Ended) {
        leaveAfterMatch(s);
        return;
    }
    log(QStringLiteral("link %1 user=%2 did not return").arg(describe(), m_seats[s]->name));
    // Not returning costs the whole match, whatever the score, and not just the current game.
    finishTable(1 - s, QStringLiteral("%1 left the table").arg(m_seats[s]->name));
}

// Puts a returning player back into the seat. The hold is released before anything else so it
// cannot expire under a player who is back, and the full snapshot goes out as the answer before
// any further event builds on it.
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
    // The other's offer still waits for this player: it is shown again.
    const bool othersOffer = m_offer != Offer::None && m_offerer == 1 - s;
    if (m_phase == Phase::Ended) {
        // Back after the match: its results again, and the other's play-again offer if made.
        sendResults(s);
        if (othersOffer) send(s, Events::OPPONENT_OFFERS_PLAY_AGAING, Json::object());
        moment(s, "replay");
        return;
    }
    send(1 - s, Events::GAMBLER_REJOIN, Json{{"OfferIsSent", othersOffer}});
    if (othersOffer && m_offer == Offer::Double)
        send(s, Events::DOUBLE_OFFER, Json{{"EnableDouble", m_terms.beaver}});
    if (othersOffer && m_offer == Offer::Surrender)
        send(s, Events::SURRENDER_OFFER, Json{{"SurrenderScore", m_surrenderPoints}});
    moment(s, "replay");
    // Play goes on only when both are back and no offer is open; with an open offer, endOffer
    // resumes the clock later. The sandbox opponent is prompted again because a play it tried
    // during the absence was dropped.
    if (m_seats[0]->present() && m_seats[1]->present() && m_offer == Offer::None) {
        m_seats[m_turn]->clock.resume();
        if (m_seats[m_turn]->isOpponent() && onOpponentTurn &&
            (m_phase == Phase::Rolling || m_phase == Phase::Moving))
            onOpponentTurn(m_turn);
    }
}

// Builds the full state a client needs to redraw the game as seat s sees it, with the moves so far
// and any open offer. It only reads the table, so it can be called in any phase.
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
    info["IsFirstAndHasPair"] = m_phase == Phase::Moving && m_firstRollPair;
    info["Player1Score"] = me.score;
    info["Player2Score"] = them.score;
    info["CubePoint"] = m_cube;
    info["MaxActionTime"] = m_settings.actionTime;
    info["MaxTimeBank"] = m_settings.timeBank;
    info["Moves"] = moves;
    info["IsNewRoll"] = myTurn && m_phase == Phase::Rolling;
    // At the opening the dice go white's first: each side's own die on its own half.
    const bool opening = m_openingInPlay && (m_phase == Phase::Rolling || m_phase == Phase::Moving);
    const int white = m_seats[0]->colour == Colour::White ? 0 : 1;
    info["IsFirst"] = opening;
    info["ActionStarted"] = myTurn && m_phase == Phase::Moving;
    // If white threw 3 and black 5, both seats get Dice1 = 3 and Dice2 = 5 here. The turn's own
    // dice would not do: they are 0 before the starter's roll, and in the International game they
    // hold the starter's die first.
    info["Dice1"] = opening ? m_openingDice[white] : m_dice1;
    info["Dice2"] = opening ? m_openingDice[1 - white] : m_dice2;
    // Once the mover is using the time bank there is no action time left to show, so 0 is sent and
    // the bank values below tell the rest.
    info["ActionTime"] = mover.clock.inBank() ? 0 : mover.clock.actionLeft();
    info["CurrentTimeBank"] = me.clock.bankLeft();
    info["OpponentTimeBank"] = them.clock.bankLeft();
    info["IsAbleToDouble"] = canDouble(s);
    info["DoubleActionIsSent"] = m_offer == Offer::Double && m_offerer == s;
    info["SurrenderOfferIsSent"] = m_offer == Offer::Surrender && m_offerer == s;
    info["IsCurrent"] = m_turn == s;
    info["SurrenderPoint"] = m_offer == Offer::Surrender ? m_surrenderPoints : 0;
    // Sent only to the player who has to move, and only in Moving, when a planner for the current
    // dice exists.
    if (myTurn && m_phase == Phase::Moving) info["MovesCount"] = movesCount();
    info["TableInfo"] = details;
    return info;
}

}  // namespace sandbox::backgammon
