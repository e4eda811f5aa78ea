/*
 * Runs one two-seat domino table from waiting to finished, holding the rules, the score, the stake
 * multiplier and both links. A hand goes from startHand to beginTurn, then through play or draw
 * until a stone goes out or both hands are stuck; finishHand then either deals again after a pause
 * or passes to finishMatch, from where playAgain starts a new match or closes the table. Nearly
 * every step is gated by m_phase, m_turn, m_mustDraw and m_offeredTo. Handlers change that state
 * before they build events, because the event builders read it back to tell each seat whose turn
 * it is and what it may do.
 */
#include "domino/DominoTable.h"

#include <QStringList>

#include <algorithm>

#include "domino/DominoProtocol.h"
#include "kit/ClientConnection.h"
#include "kit/LinkChaos.h"
#include "kit/RandomSource.h"
#include "kit/SandboxUser.h"
#include "kit/ServerLog.h"

namespace sandbox::domino {

using link::Json;
using Ops = DominoProtocol::Ops;
using Events = DominoProtocol::Events;
using ReturnCodes = DominoProtocol::ReturnCodes;
using Keys = DominoProtocol::Keys;

namespace {

// The offer that reaches 64 is the last: canDouble still allows one at 32, and at 64 neither seat
// can raise the stake further.
constexpr int kMaxMultiplier = 64;

std::string text(const QString& value) {
    return value.toStdString();
}

}  // namespace

// The timer callbacks capture this table's address and the seat index, so the table has to stay
// where it was built for as long as its seats live.
DominoTable::DominoTable(TableSettings settings, kit::RandomSource& random, kit::ServerLog& log)
    : m_settings(std::move(settings)), m_random(random), m_log(log) {
    for (int s = 0; s < 2; ++s) {
        m_seats[static_cast<size_t>(s)] = std::make_unique<DominoSeat>();
        DominoSeat& seat = *m_seats[static_cast<size_t>(s)];
        seat.clock.onActionTimeOut = [this, s] { actionTimeOut(s); };
        seat.clock.onBankTimeOut = [this, s] { bankTimeOut(s); };
        seat.hold.onExpired = [this, s] { holdExpired(s); };
    }
}

DominoTable::~DominoTable() = default;

// Gives 0 for the owner's seat, 1 for the joiner's and -1 for a stranger. The test for an empty
// name keeps a seat nobody has taken yet from matching.
int DominoTable::seatOf(const QString& userName) const {
    for (int s = 0; s < 2; ++s)
        if (!userName.isEmpty() && seat(s).name == userName) return s;
    return -1;
}

QString DominoTable::describe() const {
    return QStringLiteral("table=%1 hand=%2").arg(m_settings.id).arg(m_hand);
}

void DominoTable::log(const QString& text) {
    m_log.line(text);
}

// --- sending ---------------------------------------------------------------------------------

void DominoTable::send(int s, int eventCode, const Json& event) {
    // An event for a seat without a link is dropped, not queued; rejoin makes up for it by sending
    // the whole table state.
    if (kit::ClientConnection* link = seat(s).connection) link->sendEventRecord(eventCode, event);
}

void DominoTable::respond(int s, int operationCode) {
    if (kit::ClientConnection* link = seat(s).connection) link->respondRecord(operationCode, Json::object());
}

void DominoTable::refuse(int s, int operationCode) {
    if (kit::ClientConnection* link = seat(s).connection)
        link->refuse(operationCode, ReturnCodes::INVALID_REQUEST);
}

Json DominoTable::stone(const Stone& stone) {
    return Json{{"SideA", stone.a}, {"SideB", stone.b}};
}

Json DominoTable::stones(const std::vector<Stone>& list) {
    Json out = Json::array();
    for (const Stone& each : list) out.push_back(stone(each));
    return out;
}

// PreDomino and IsPlaySide are left out of a record when the stone has no predecessor or no played
// side, so a reader has to treat both keys as optional.
Json DominoTable::lineRecords() const {
    Json out = Json::array();
    for (const DominoLine::Placed& placed : m_line.stones()) {
        Json record = Json::object();
        record["Domino"] = stone(placed.stone);
        record["PositionSide"] = placed.side;
        record["Position"] = placed.axis;
        record["IsStartUp"] = placed.spinner;
        record["IsDouble"] = placed.stone.isDouble();
        if (placed.pre) record["PreDomino"] = stone(*placed.pre);
        if (placed.playedSide > 0) record["IsPlaySide"] = placed.playedSide;
        out.push_back(record);
    }
    return out;
}

// A stone that fits in several places has several entries in legalPlays; the search keeps it to
// one entry in the list sent to the player.
Json DominoTable::activeStones(int s) const {
    std::vector<Stone> active;
    for (const Play& play : legalPlays(s))
        if (std::find(active.begin(), active.end(), play.first) == active.end()) active.push_back(play.first);
    return stones(active);
}

// An offer needs the turn, no other offer open and the right to double. That right is free to both
// seats while m_doubleHolder is -1 and then belongs to whoever accepted last: if seat 1 accepts
// the first double, seat 0 cannot offer again until it has accepted one from seat 1.
bool DominoTable::canDouble(int s) const {
    return m_settings.doubling && m_phase == Phase::Playing && m_turn == s && m_offeredTo < 0 &&
           (m_doubleHolder < 0 || m_doubleHolder == s) && m_multiplier < kMaxMultiplier;
}

// The state is written from the receiver's side: "player one" is seat s itself and "player two"
// the other seat, whichever of them owns the table. The other hand is given as a count, so its
// stones stay hidden.
Json DominoTable::tableState(int s) const {
    const DominoSeat& me = seat(s);
    const DominoSeat& other = seat(1 - s);
    const bool myTurn = m_phase == Phase::Playing && m_turn == s;
    Json state = Json::object();
    state[Keys::TABLE_ID] = text(m_settings.id);
    state[Keys::PLAYER_ONE] = text(me.name);
    state[Keys::PLAYER_TWO] = text(other.name);
    // The ids stay tied to the seats while the names swap: seat 0 is sent 1 and 2, seat 1 is sent
    // 2 and 1.
    state[Keys::PLAYER_ONE_ID] = s + 1;
    state[Keys::PLAYER_TWO_ID] = 2 - s;
    // Money goes out as whole hundredths, so a stake of 2.5 is sent as 250.
    state[Keys::BET] = qRound(m_settings.stake * 100);
    state[Keys::BALANCE] = me.user ? qRound(me.user->balance * 100) : 0;
    state[Keys::THINK_TIME] = m_settings.actionTime;
    state[Keys::TIME_BANK] = m_settings.timeBank;
    state[Keys::ONE_TIME_BANK] = me.clock.bankLeft();
    state[Keys::TWO_TIME_BANK] = other.clock.bankLeft();
    state[Keys::SCORE] = m_settings.matchPoints;
    state[Keys::GAME] = m_hand;
    state[Keys::DOUBLE] = m_settings.doubling;
    state[Keys::DRY] = false;
    state[Keys::MATCH_ID] = m_match;
    // This is the value the next double would reach, not the present one: 0 before any double is
    // accepted, then 4 at a multiplier of 2.
    state[Keys::DOUBLE_VALUE] = m_multiplier > 1 ? m_multiplier * 2 : 0;
    state[Keys::CAN_DOUBLE] = canDouble(s);
    state[Keys::RESERVE_SLOT] = m_takenSlots;
    state[Keys::RESERVE_COUNT] = static_cast<int>(freeSlots().size());
    state[Keys::PLAYER_ONE_DOMINOES] = stones(me.hand);
    state[Keys::PLAYER_TWO_COUNT] = static_cast<int>(other.hand.size());
    state[Keys::PLAYER_ONE_POINT] = me.points;
    state[Keys::PLAYER_TWO_POINT] = other.points;
    state[Keys::PLAYER_ONE_SCORE] = me.score;
    state[Keys::PLAYER_TWO_SCORE] = other.score;
    state[Keys::TABLE_DOMINOES] = lineRecords();
    state[Keys::ACTIVE_DOMINOES] = activeStones(s);
    state[Keys::RESERVE_REQUIRED] = myTurn && m_mustDraw;
    state[Keys::ACTIVE_PLAYER] = myTurn;
    state[Keys::OPPONENT_IN_RESERVE] = m_phase == Phase::Playing && m_turn != s && m_mustDraw;
    return state;
}

// Both a laid stone and a pass are announced with this event, seen from seat s. Turn, phase and
// draw flag must already hold their new values when it is called, or the players are told of the
// turn that has just ended.
Json DominoTable::moveEvent(int s, bool withLine, int playedSide) const {
    const DominoSeat& me = seat(s);
    const DominoSeat& other = seat(1 - s);
    const bool myTurn = m_phase == Phase::Playing && m_turn == s;
    Json event = Json::object();
    event[Keys::RESERVE_COUNT] = static_cast<int>(freeSlots().size());
    event[Keys::OPPONENT_IN_RESERVE] = m_phase == Phase::Playing && m_turn != s && m_mustDraw;
    event[Keys::RESERVE_REQUIRED] = myTurn && m_mustDraw;
    // A pass comes with side 0, and the key is then left out.
    if (playedSide > 0) event[Keys::ACTIVE_SIDE] = playedSide;
    event[Keys::CAN_DOUBLE] = canDouble(s);
    event[Keys::ACTIVE_DOMINOES] = activeStones(s);
    event[Keys::ACTIVE_PLAYER] = myTurn;
    // A pass lays nothing: its list is empty.
    event[Keys::TABLE_DOMINOES] = withLine ? lineRecords() : Json::array();
    event[Keys::PLAYER_ONE_POINT] = me.points;
    event[Keys::PLAYER_TWO_POINT] = other.points;
    event[Keys::PLAYER_ONE_SCORE] = me.score;
    event[Keys::PLAYER_TWO_SCORE] = other.score;
    event[Keys::PLAYER_TWO_COUNT] = static_cast<int>(other.hand.size());
    return event;
}

// Serves the end of a hand and the end of a match. Both hands are shown openly here, as play is
// over.
Json DominoTable::handEnd(int s, int winner, int points, double amount) const {
    const DominoSeat& me = seat(s);
    const DominoSeat& other = seat(1 - s);
    Json event = Json::object();
    event[Keys::WIN_AMOUNT] = amount;
    event[Keys::ROUND_WINNER] = text(seat(winner).name);
    event[Keys::REMAINED_IN_HAND] = points;
    // A nonzero amount is what marks the end of the match; an ordinary hand passes 0 and names
    // just the round's winner.
    if (amount != 0) event[Keys::GAME_WINNER] = text(seat(winner).name);
    event[Keys::PLAYER_ONE_POINT] = me.points;
    event[Keys::PLAYER_TWO_POINT] = other.points;
    event[Keys::PLAYER_ONE_SCORE] = me.score;
    event[Keys::PLAYER_TWO_SCORE] = other.score;
    event[Keys::PLAYER_ONE_STONES] = stones(me.hand);
    event[Keys::PLAYER_TWO_STONES] = stones(other.hand);
    return event;
}

// --- the rules' questions ----------------------------------------------------------------------

std::vector<DominoTable::Play> DominoTable::legalPlays(int s) const {
    // The list is empty out of turn, between hands and while a draw is due, so activeStones offers
    // nothing to lay in those states.
    std::vector<Play> plays;
    if (m_phase != Phase::Playing || m_turn != s || m_mustDraw) return plays;
    for (const Stone& held : seat(s).hand)
        for (const DominoLine::Move& move : m_line.movesFor(held)) plays.emplace_back(held, move);
    return plays;
}

// Slots keep their numbers as stones are taken, so the result may have gaps, and its size is the
// number of stones left in the reserve.
std::vector<int> DominoTable::freeSlots() const {
    std::vector<int> open;
    for (int i = 0; i < kReserveSlots; ++i)
        if (m_reserve[static_cast<size_t>(i)]) open.push_back(i);
    return open;
}

namespace {

// Unlike legalPlays this ignores turn and draw flag, so afterStone and draw can test a hand before
// deciding whose turn comes next.
bool anyFits(const DominoLine& line, const std::vector<Stone>& hand) {
    return std::any_of(hand.begin(), hand.end(), [&](const Stone& stone) { return line.fits(stone); });
}

}  // namespace

// --- the match ---------------------------------------------------------------------------------

void DominoTable::start() {
    // A second call does nothing, so a running match cannot be dealt afresh by accident.
    if (m_phase != Phase::Waiting) return;
    log(QStringLiteral("table table=%1 start owner=%2 joiner=%3 points=%4")
            .arg(m_settings.id, seat(0).name, seat(1).name)
            .arg(m_settings.matchPoints));
    startMatch();
}

// Used for the first match and for each replay: scores, stake multiplier, doubling right and time
// banks all begin anew, while the match number keeps counting.
void DominoTable::startMatch() {
    ++m_match;
    m_hand = 0;
    m_multiplier = 1;
    m_doubleHolder = -1;
    m_offeredTo = -1;
    for (auto& each : m_seats) {
        each->score = each->points = 0;
        // Old answers must go, or a "yes" given after the last match would count towards the next
        // one.
        each->again.reset();
        each->clock.setBank(m_settings.timeBank);
    }
    // No hand has been won yet, so -1 lets startHand pick the leader from the stones dealt.
    startHand(-1);
}

// A leader of 0 or 1 is the winner of the previous hand; a negative one is chosen from the deal.
void DominoTable::startHand(int leader) {
    ++m_hand;
    m_phase = Phase::Playing;
    m_line = DominoLine();
    m_takenSlots.clear();
    m_lastMover = -1;
    m_offeredTo = -1;
    // Shuffle the set, seven each, the rest into the reserve's slots.
    std::vector<Stone> set;
    // Starting b at a makes each pair once, 7 + 6 + 5 + 4 + 3 + 2 + 1 = 28 stones.
    for (int a = 0; a <= 6; ++a)
        for (int b = a; b <= 6; ++b) set.push_back({a, b});
    for (int i = static_cast<int>(set.size()) - 1; i > 0; --i)
        std::swap(set[static_cast<size_t>(i)], set[static_cast<size_t>(m_random.below(i + 1))]);
    seat(0).hand.assign(set.begin(), set.begin() + 7);
    seat(1).hand.assign(set.begin() + 7, set.begin() + 14);
    // The hands took indexes 0 to 13, so kReserveSlots must not exceed the 14 stones that are
    // left.
    for (int i = 0; i < kReserveSlots; ++i)
        m_reserve[static_cast<size_t>(i)] = set[static_cast<size_t>(14 + i)];
    for (auto& each : m_seats) each->points = 0;
    if (leader < 0) {
        // The highest double leads the first hand; without a double, the heaviest stone.
        auto rank = [](const Stone& stone) {
            // The 100 puts any double above any other stone: 5-6 ranks 11 * 8 + 6 = 94, while 0-0
            // already has 100. Among stones of equal pips the larger side decides, so 1-6 (62)
            // beats 3-4 (60). As a side is below 8, two different stones never rank the same.
            return (stone.isDouble() ? 100 : 0) + stone.pips() * 8 + std::max(stone.a, stone.b);
        };
        int best[2] = {-1, -1};
        for (int s = 0; s < 2; ++s)
            for (const Stone& held : seat(s).hand) best[s] = std::max(best[s], rank(held));
        leader = best[1] > best[0] ? 1 : 0;
    }
    m_turn = leader;
    // The leader opens an empty line, so no draw can be due.
    m_mustDraw = false;
    log(QStringLiteral("hand %1 start match=%2 leader=%3 %4=%5 %6=%7 reserve=%8")
            .arg(describe())
            .arg(m_match)
            .arg(
                seat(leader).name, seat(0).name,
                [&] {
                    QStringList keys;
                    for (const Stone& held : seat(0).hand) keys << held.key();
                    return keys.join(QLatin1Char(','));
                }(),
                seat(1).name,
                [&] {
                    QStringList keys;
                    for (const Stone& held : seat(1).hand) keys << held.key();
                    return keys.join(QLatin1Char(','));
                }())
            .arg(freeSlots().size()));
    // The deal goes out before beginTurn, which may prompt the opponent; a move made at once would
    // otherwise be reported ahead of the hand it belongs to.
    for (int s = 0; s < 2; ++s) send(s, Events::NEW_GAME, tableState(s));
    beginTurn(m_turn);
}

// Called when a turn begins, not for each further draw within it. Both clocks are stopped first so
// that the previous player's time cannot run on, and the new one starts only with both players
// present.
void DominoTable::beginTurn(int s) {
    for (auto& each : m_seats) each->clock.stop();
    if (bothPresent()) seat(s).clock.startTurn(m_settings.actionTime);
    moment(s, "turn");
    askOpponent(s);
}

void DominoTable::moment(int s, const char* name) {
    // The chaos settings are optional, and the sandbox opponent's seat is left out of them.
    if (!m_settings.chaos || seat(s).isOpponent()) return;
    m_settings.chaos->moment(QLatin1String(name), seat(s).connection,
                             QStringLiteral("domino %1 user=%2").arg(describe(), seat(s).name));
}

// The callback is told nothing but the seat, yet it is called for a stone, a draw, an open double
// and a finished match alike, so it has to read from the table what is due. Nothing is asked while
// a player is away; rejoin asks again.
void DominoTable::askOpponent(int s) {
    if (seat(s).isOpponent() && onOpponentTurn && bothPresent()) onOpponentTurn(s);
}

// The checks run from turn to hand to line, and nothing on the table changes until the line has
// taken the stone. A refusal therefore leaves line, hand and turn as they were.
void DominoTable::play(int s, const Stone& sent, int side, int axis) {
    DominoSeat& mover = seat(s);
    const QString head = QStringLiteral("stone %1 user=%2 stone=%3 side=%4 axis=%5")
                             .arg(describe(), mover.name, sent.key())
                             .arg(side)
                             .arg(axis);
    // The restored hand is sent just when the player could lay a stone right now; out of turn or
    // with a draw due, the refusal stands alone.
    auto refuseStone = [&](const QString& why) {
        log(QStringLiteral("%1 refused (%2) line=%3").arg(head, why, m_line.describe()));
        refuse(s, Ops::GAMBLER_ACTION);
        // The player's own turn: their hand comes back to be played again.
        if (m_phase == Phase::Playing && m_turn == s && !m_mustDraw)
            send(s, Events::RESTORE_STONES,
                 Json{{Keys::PLAYER_ONE_DOMINOES, stones(mover.hand)},
                      {Keys::ACTIVE_DOMINOES, activeStones(s)}});
    };
    if (m_phase != Phase::Playing || m_turn != s)
        return refuseStone(QStringLiteral("not this player's turn"));
    if (m_mustDraw) return refuseStone(QStringLiteral("must draw from the reserve"));
    if (!bothPresent()) return refuseStone(QStringLiteral("the opponent is away"));
    const auto held = std::find_if(mover.hand.begin(), mover.hand.end(),
                                   [&](const Stone& stone) { return stone.sameAs(sent); });
    if (held == mover.hand.end()) return refuseStone(QStringLiteral("not in the player's hand"));
    // With a setting of 3, a person's third, sixth and ninth stones are refused. The count moves
    // only for stones played in turn and held in the hand, and it goes up before the line has
    // judged the move.
    if (m_settings.refusePlayEvery > 0 && !mover.isOpponent() &&
        ++m_personPlays % m_settings.refusePlayEvery == 0) {
        static constexpr int kCodes[] = {11, 14, 18};
        const int code = kCodes[m_random.below(3)];
        log(QStringLiteral("%1 refused (by reply code %2 alone) line=%3").arg(head).arg(code).arg(m_line.describe()));
        // Here the hand is deliberately not sent back, unlike in refuseStone, so the client has
        // the reply code alone to go by.
        if (kit::ClientConnection* link = mover.connection) link->refuse(Ops::GAMBLER_ACTION, code);
        return;
    }
    // The line gives a reason when it refuses; only without one may the stone leave the hand.
    if (const auto why = m_line.play(sent, side, axis)) return refuseStone(*why);
    mover.hand.erase(held);
    // Kept for a blocked hand with equal pips, which goes to the last seat that laid a stone.
    m_lastMover = s;
    log(QStringLiteral("%1 accepted line=%2 ends=%3").arg(head, m_line.describe(), m_line.describeEnds()));
    respond(s, Ops::GAMBLER_ACTION);
    afterStone(s);
}

// Settles what follows an accepted stone, trying in order: hand won, next player can lay, next
// player must draw, next player passes, nobody can move.
void DominoTable::afterStone(int mover) {
    const int playedSide = m_line.stones().back().playedSide;
    if (seat(mover).hand.empty()) {
        // The last stone: the line is shown, then the hand ends; nobody's turn comes.
        m_mustDraw = false;
        m_turn = 1 - mover;
        // Leaving Playing before the events are built makes moveEvent report no active player, no
        // playable stones and no double.
        m_phase = Phase::BetweenHands;
        for (int s = 0; s < 2; ++s) send(s, Events::GAMBLER_ACTION, moveEvent(s, true, playedSide));
        // The winner earns the pips still in the other hand: 2-5 and 0-1 left there give 8 points.
        finishHand(mover, seat(1 - mover).handPips(), QStringLiteral("domino"));
        return;
    }
    const int next = 1 - mover;
    bool isBlocked = false;
    if (anyFits(m_line, seat(next).hand)) {
        m_turn = next;
        m_mustDraw = false;
    } else if (!freeSlots().empty()) {
        // The next player holds nothing that fits but the reserve has stones, so the turn passes
        // to them with a draw due first.
        m_turn = next;
        m_mustDraw = true;
    } else if (anyFits(m_line, seat(mover).hand)) {
        // With the reserve empty the next player is skipped, and the mover, who still has a
        // fitting stone, plays again.
        m_turn = mover;
        m_mustDraw = false;
        log(QStringLiteral("pass %1 user=%2 (no stone fits, reserve empty)")
                .arg(describe(), seat(next).name));
    } else {
        // A blocked hand ends here: the move announces no turn.
        isBlocked = true;
        m_phase = Phase::BetweenHands;
    }
    for (int s = 0; s < 2; ++s) send(s, Events::GAMBLER_ACTION, moveEvent(s, true, playedSide));
    // The final stone has already been shown by the events above, so the hand is settled only
    // after both players could see it.
    if (isBlocked) return blocked();
    beginTurn(m_turn);
}

// Takes one stone from the slot the player picked. While they keep drawing the turn does not
// change and beginTurn is not called, so all draws of a turn share the time it started with.
void DominoTable::draw(int s, int slot) {
    DominoSeat& drawer = seat(s);
    // The range checks have to stand before the lookup in m_reserve, since the slot comes from the
    // request. A slot already emptied is refused too.
    if (m_phase != Phase::Playing || m_turn != s || !m_mustDraw || slot < 0 || slot >= kReserveSlots ||
        !m_reserve[static_cast<size_t>(slot)] || !bothPresent()) {
        log(QStringLiteral("draw %1 user=%2 slot=%3 refused (no draw due from there)")
                .arg(describe(), drawer.name)
                .arg(slot));
        refuse(s, Ops::GET_DOMINOE);
        return;
    }
    const Stone drawn = *m_reserve[static_cast<size_t>(slot)];
    m_reserve[static_cast<size_t>(slot)].reset();
    // The taken slots are remembered so that tableState can show a returning player which places
    // in the reserve are empty.
    m_takenSlots.push_back(slot);
    drawer.hand.push_back(drawn);
    const bool fits = m_line.fits(drawn);
    const bool reserveLeft = !freeSlots().empty();
    // Drawing goes on while nothing fits and stones remain. A misfit with 3 left means another
    // draw; a misfit as the last stone clears the flag and leads to a pass or a block below.
    m_mustDraw = !fits && reserveLeft;
    log(QStringLiteral("draw %1 user=%2 slot=%3 stone=%4 %5 reserve=%6")
            .arg(describe(), drawer.name)
            .arg(slot)
            .arg(drawn.key(), fits ? QStringLiteral("fits") : QStringLiteral("does not fit"))
            .arg(freeSlots().size()));
    respond(s, Ops::GET_DOMINOE);
    const int other = 1 - s;
    bool pass = false;
    bool isBlocked = false;
    if (!fits && !reserveLeft) {
        if (anyFits(m_line, seat(other).hand)) {
            pass = true;
            m_turn = other;
            log(QStringLiteral("pass %1 user=%2 (no stone fits, reserve empty)")
                    .arg(describe(), drawer.name));
        } else {
            isBlocked = true;
        }
    }
    // Worked out after a possible pass has moved m_turn, so both events agree on whether this
    // player still has to draw.
    const bool drawing = m_turn == s && m_mustDraw;
    Json mine = Json::object();
    mine[Keys::STONE] = stone(drawn);
    mine[Keys::RESERVE_SLOT] = slot;
    mine[Keys::RESERVE_COUNT] = static_cast<int>(freeSlots().size());
    mine[Keys::RESERVE_REQUIRED] = drawing;
    mine[Keys::OPPONENT_IN_RESERVE] = false;
    mine[Keys::PLAYER_TWO_COUNT] = static_cast<int>(seat(other).hand.size());
    send(s, Events::ADD_RESERVE_STONE, mine);
    // The other player learns the slot and the new counts but not the stone, which would give away
    // the drawer's hand.
    Json theirs = Json::object();
    theirs[Keys::RESERVE_SLOT] = slot;
    theirs[Keys::RESERVE_COUNT] = static_cast<int>(freeSlots().size());
    theirs[Keys::RESERVE_REQUIRED] = false;
    theirs[Keys::OPPONENT_IN_RESERVE] = drawing;
    theirs[Keys::PLAYER_TWO_COUNT] = static_cast<int>(drawer.hand.size());
    send(other, Events::ADD_RESERVE_STONE, theirs);
    if (isBlocked) return blocked();
    if (pass) {
        // The pass is announced with an empty line and side 0, as no stone was laid.
        for (int each = 0; each < 2; ++each) send(each, Events::GAMBLER_ACTION, moveEvent(each, false, 0));
        beginTurn(m_turn);
        return;
    }
    // Still this player's turn: drawing on, or the drawn stone to play.
    askOpponent(s);
}

void DominoTable::blocked() {
    const int pips0 = seat(0).handPips();
    const int pips1 = seat(1).handPips();
    log(QStringLiteral("blocked %1 %2=%3 %4=%5")
            .arg(describe(), seat(0).name)
            .arg(pips0)
            .arg(seat(1).name)
            .arg(pips1));
    // Each player is shown the other's remaining stones before the result, so the count can be
    // followed.
    for (int s = 0; s < 2; ++s)
        send(s, Events::GAME_LOCKED, Json{{Keys::PLAYER_TWO_STONES, stones(seat(1 - s).hand)}});
    // The lighter hand wins the other's pips; a tie goes to the last to lay a stone, for nothing.
    if (pips0 == pips1) return finishHand(m_lastMover < 0 ? 0 : m_lastMover, 0, QStringLiteral("blocked"));
    // The winner gets the loser's whole count, not the difference: 12 pips against 20 give seat 0
    // the full 20.
    const int winner = pips0 < pips1 ? 0 : 1;
    finishHand(winner, winner == 0 ? pips1 : pips0, QStringLiteral("blocked"));
}

// Books the points and decides between another hand and the end of the match. Testing the winner's
// score is enough, because the other seat gained nothing.
void DominoTable::finishHand(int winner, int points, const QString& how) {
    for (auto& each : m_seats) each->clock.stop();
    m_offeredTo = -1;
    seat(winner).points = points;
    seat(1 - winner).points = 0;
    seat(winner).score += points;
    log(QStringLiteral("hand %1 winner=%2 points=%3 (%4) score=%5-%6")
            .arg(describe(), seat(winner).name)
            .arg(points)
            .arg(how)
            .arg(seat(0).score)
            .arg(seat(1).score));
    if (seat(winner).score >= m_settings.matchPoints) {
        finishMatch(winner, QStringLiteral("points"));
        return;
    }
    m_phase = Phase::BetweenHands;
    for (int s = 0; s < 2; ++s) send(s, Events::HAND_FINISHED, handEnd(s, winner, points, 0));
    // The winner leads the next hand. The phase is looked at again when the pause is over, because
    // the match or the table may have ended in the meantime.
    m_nextHand.callLater(m_settings.nextHandPauseMs, [this, winner] {
        if (m_phase == Phase::BetweenHands) startHand(winner);
    });
}

// Also ends a match early, on a refused double, an empty time bank or a player who did not return;
// the winner then need not have reached the match points.
void DominoTable::finishMatch(int winner, const QString& how) {
    for (auto& each : m_seats) each->clock.stop();
    m_nextHand.stop();
    m_phase = Phase::MatchOver;
    m_offeredTo = -1;
    // A stake of 5 after two accepted doubles pays 5 * 4 = 20.
    const double amount = m_settings.stake * m_multiplier;
    log(QStringLiteral("match table=%1 match=%2 winner=%3 (%4) score=%5-%6 amount=%7")
            .arg(m_settings.id)
            .arg(m_match)
            .arg(seat(winner).name, how)
            .arg(seat(0).score)
            .arg(seat(1).score)
            .arg(amount));
    // Cleared before askOpponent below, so an answer the opponent gives at once is not wiped out.
    for (auto& each : m_seats) each->again.reset();
    // handEnd reads an amount of 0 as "the match goes on", so a table without a stake sends 1 to
    // have its match winner named all the same.
    for (int s = 0; s < 2; ++s)
        send(s, Events::HAND_FINISHED, handEnd(s, winner, seat(winner).points, amount > 0 ? amount : 1));
    for (int s = 0; s < 2; ++s) moment(s, "match-end");
    for (int s = 0; s < 2; ++s) askOpponent(s);
}

// The first "yes" is merely stored; the new match starts when the second arrives. A "no", or a
// "yes" with the other player gone, closes the table.
void DominoTable::playAgain(int s, bool yes) {
    if (m_phase != Phase::MatchOver) {
        refuse(s, Ops::PLAY_AGAIN);
        return;
    }
    respond(s, Ops::PLAY_AGAIN);
    seat(s).again = yes;
    log(QStringLiteral("again table=%1 user=%2 %3")
            .arg(m_settings.id, seat(s).name, yes ? QStringLiteral("yes") : QStringLiteral("no")));
    const int other = 1 - s;
    if (!yes || !seat(other).present()) {
        // The notice goes to the player left without a partner: the one who said yes to an empty
        // seat, or the other one after a "no".
        send(yes ? s : other, Events::REPEAT_REFUSED, Json::object());
        finishTable(QStringLiteral("%1 does not play again").arg(yes ? seat(other).name : seat(s).name));
        return;
    }
    if (seat(other).again.value_or(false)) startMatch();
}

// --- doubling ----------------------------------------------------------------------------------

void DominoTable::offerDouble(int s) {
    if (!canDouble(s) || !bothPresent()) {
        log(QStringLiteral("double %1 user=%2 refused (no double due)").arg(describe(), seat(s).name));
        refuse(s, Ops::DOUBLE_REQUEST);
        return;
    }
    const int other = 1 - s;
    // The multiplier stays as it is until the offer is accepted; the open offer alone blocks
    // further doubling through canDouble.
    m_offeredTo = other;
    log(QStringLiteral("double %1 user=%2 offered value=%3")
            .arg(describe(), seat(s).name)
            .arg(m_multiplier * 2));
    respond(s, Ops::DOUBLE_REQUEST);
    send(other, Events::DOUBLE_REQUEST,
         Json{{Keys::DOUBLE_VALUE, m_multiplier * 2},
              {Keys::CAN_DOUBLE, false},
              {Keys::THINK_TIME, m_settings.actionTime}});
    moment(other, "offer");
    askOpponent(other);
}

void DominoTable::answerDouble(int s, bool accept) {
    if (m_phase != Phase::Playing || m_offeredTo != s) {
        refuse(s, Ops::DOUBLE_RESPONSE);
        return;
    }
    respond(s, Ops::DOUBLE_RESPONSE);
    // Closed before anything else, since canDouble is false for both seats while an offer stands.
    m_offeredTo = -1;
    const int offerer = 1 - s;
    log(QStringLiteral("double %1 user=%2 %3 value=%4")
            .arg(describe(), seat(s).name, accept ? QStringLiteral("accepted") : QStringLiteral("refused"))
            .arg(m_multiplier * 2));
    if (!accept) {
        // The offerer wins at the multiplier from before the offer: refusing a raise from 2 to 4
        // costs twice the stake.
        finishMatch(offerer, QStringLiteral("double refused"));
        return;
    }
    // Accepting the first double makes the multiplier 2, gives the accepting seat the right to the
    // next one and announces 4 as its value.
    m_multiplier *= 2;
    m_doubleHolder = s;
    for (int each = 0; each < 2; ++each)
        send(each, Events::DOUBLE_APPROVED,
             Json{{Keys::NEXT_DOUBLE_VALUE, m_multiplier * 2}, {Keys::CAN_DOUBLE, canDouble(each)}});
    // The offer did not move the turn, so the seat that was to play is asked once more.
    askOpponent(m_turn);
}

// --- clocks and links --------------------------------------------------------------------------

void DominoTable::actionTimeOut(int s) {
    DominoSeat& late = seat(s);
    log(QStringLiteral("clock %1 user=%2 action time out, time bank %3 s")
            .arg(describe(), late.name)
            .arg(late.clock.bankLeft()));
    for (int each = 0; each < 2; ++each)
        send(each, Events::TIME_BANK,
             Json{{Keys::USER_NAME, text(late.name)}, {Keys::TIME, late.clock.bankLeft()}});
}

void DominoTable::bankTimeOut(int s) {
    log(QStringLiteral("clock %1 user=%2 time bank out").arg(describe(), seat(s).name));
    finishMatch(1 - s, QStringLiteral("%1 ran out of time").arg(seat(s).name));
}

// What a lost link means depends on the phase: before the start the matter goes to
// onLeftBeforeStart, after a match the table closes, and during one the seat is held.
void DominoTable::dropped(int s) {
    DominoSeat& gone = seat(s);
    // Cleared first, so that no later send reaches for a link that has gone.
    gone.connection = nullptr;
    if (m_phase == Phase::Finished) return;
    if (m_phase == Phase::Waiting) {
        if (onLeftBeforeStart) onLeftBeforeStart(s);
        return;
    }
    if (m_phase == Phase::MatchOver) {
        send(1 - s, Events::OPPONENT_DISCONNECTED, Json{{Keys::DISCONNECT_TIME_OPPONENT, 0}});
        finishTable(QStringLiteral("%1 left after the match").arg(gone.name));
        return;
    }
    gone.hold.start(m_settings.holdTime);
    // Both clocks wait, so neither player loses time while one cannot play.
    for (auto& each : m_seats) each->clock.pause();
    log(QStringLiteral("link %1 user=%2 dropped, seat held %3 s")
            .arg(describe(), gone.name)
            .arg(m_settings.holdTime));
    send(1 - s, Events::OPPONENT_DISCONNECTED, Json{{Keys::DISCONNECT_TIME_OPPONENT, m_settings.holdTime}});
}

void DominoTable::holdExpired(int s) {
    log(QStringLiteral("link %1 user=%2 did not return").arg(describe(), seat(s).name));
    // The match has to be settled before the table closes: finishMatch sets the phase to MatchOver
    // and would reopen a finished table if it came second.
    finishMatch(1 - s, QStringLiteral("%1 left the table").arg(seat(s).name));
    finishTable(QStringLiteral("%1 left the table").arg(seat(s).name));
}

// Puts a new link on a held seat and rebuilds the client's view. The reply to the request goes
// first, then the full state, then the notice to the other player.
void DominoTable::rejoin(int s, kit::ClientConnection& connection) {
    DominoSeat& back = seat(s);
    // Read before the hold is released, while the remaining time is still there. Without an active
    // hold the full time is reported.
    const int ownLeft = back.hold.active() ? back.hold.secondsLeft() : m_settings.holdTime;
    back.hold.release();
    back.connection = &connection;
    log(QStringLiteral("link %1 user=%2 rejoined line=%3 ends=%4")
            .arg(describe(), back.name, m_line.describe(), m_line.describeEnds()));
    connection.respondRecord(Ops::CONNECT_GAME, Json{{Keys::TABLE_ID, text(m_settings.id)},
                                                     {Keys::BACKGROUND_STYLE, 1},
                                                     {Keys::STONE_STYLE, 1},
                                                     {Keys::DISCONNECT_TIME_TOTAL, m_settings.holdTime}});
    Json state = tableState(s);
    const DominoSeat& other = seat(1 - s);
    // The move time used so far, also while the clocks wait for the dropped link.
    if (m_phase == Phase::Playing && m_turn >= 0 && !seat(m_turn).clock.inBank() &&
        seat(m_turn).clock.counting())
        state[Keys::LEFT_TIME] = m_settings.actionTime - seat(m_turn).clock.actionLeft();
    state[Keys::DISCONNECT_TIME] = ownLeft;
    state[Keys::DISCONNECT_TIME_OPPONENT] =
        other.hold.active() ? other.hold.secondsLeft() : m_settings.holdTime;
    state[Keys::DISCONNECT_TIME_TOTAL] = m_settings.holdTime;
    // Is 1 when the returning player's own double still waits for an answer; the other player's
    // event below carries the same flag from their side.
    state[Keys::ENUM] = m_offeredTo == 1 - s ? 1 : 0;
    state[Keys::AVATAR] = back.user ? back.user->avatarId : 0;
    state[Keys::AVATAR_OPPONENT] = other.user ? other.user->avatarId : 0;
    state[Keys::BACKGROUND_STYLE] = 1;
    state[Keys::STONE_STYLE] = 1;
    send(s, Events::RECONNECT, state);
    send(1 - s, Events::OPPONENT_CONNECTED, Json{{Keys::ENUM, m_offeredTo == s ? 1 : 0}});
    // The table names only the player's own open offer; one to answer is asked again.
    if (m_offeredTo == s && m_phase == Phase::Playing)
        send(s, Events::DOUBLE_REQUEST,
             Json{{Keys::DOUBLE_VALUE, m_multiplier * 2},
                  {Keys::CAN_DOUBLE, false},
                  {Keys::THINK_TIME, m_settings.actionTime}});
    moment(s, "replay");
    if (m_phase == Phase::MatchOver) return;
    if (bothPresent() && m_phase == Phase::Playing) {
        // Reached only with both players back; if the other seat is still held, the clocks stay
        // paused until that player returns.
        seat(m_turn).clock.resume();
        // An unanswered double comes before the turn, as it is the answer that play is waiting
        // for.
        askOpponent(m_offeredTo >= 0 ? m_offeredTo : m_turn);
    }
}

// Every way of closing the table ends here, and the check on the phase lets onFinished run just
// once. It is called last, when clocks, holds and the next hand's timer can no longer fire.
void DominoTable::finishTable(const QString& why) {
    if (m_phase == Phase::Finished) return;
    m_phase = Phase::Finished;
    m_nextHand.stop();
    for (auto& each : m_seats) {
        each->clock.stop();
        each->hold.release();
    }
    log(QStringLiteral("table table=%1 finished (%2)").arg(m_settings.id, why));
    if (onFinished) onFinished();
}

// Closes the table without a result: no winner is named and no HAND_FINISHED is sent.
void DominoTable::abandon(const QString& reason) {
    finishTable(reason);
}

}  // namespace sandbox::domino
