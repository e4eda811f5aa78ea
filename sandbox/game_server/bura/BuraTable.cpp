/*
 * Runs one two-seat Bura table from the wait for a rival to the rematch answer. A join that fills
 * the table leads to start and newHand; from then on turnTo hands out each turn, and both a
 * person's move or pass and sandboxTurn go through layLead and answer. resolveTrick then deals
 * again or calls endHand, which leads to the next hand or to endMatch. m_phase, m_current,
 * m_leader and m_offerFrom are the shared state: m_offerFrom is -1 when no double is open, and an
 * open one suspends play. Records are written from the receiver's side, so most of them are built
 * once per seat.
 */
#include "bura/BuraTable.h"

#include <algorithm>

#include "bura/BuraLobby.h"
#include "bura/CardRules.h"
#include "kit/Balances.h"
#include "kit/ClientConnection.h"
#include "kit/LinkChaos.h"
#include "kit/RandomSource.h"
#include "kit/SandboxUser.h"
#include "kit/ServerLog.h"
#include "link/codec/JsonFields.h"

namespace sandbox::bura {

using link::Json;
using link::JsonFields;

namespace {

// Button codes of the client.
constexpr int kMove = 9;
constexpr int kPass = 10;
constexpr int kBura = 7;
constexpr int kYes = 16;
constexpr int kNo = 17;
// Return codes.
constexpr int kBadRequest = 11;

Json ids(const QList<int>& cards) {
    Json list = Json::array();
    for (int id : cards) list.push_back(id);
    return list;
}

// Writes each card as a suit letter and a two-character rank, joined by a bar. Suit index 2 with
// rank index 8 gives "S10". The ten stands above the king in this order, and rank index 0 has no
// card.
QString codes(const QList<int>& cards) {
    static const char* suits = "CHSD";
    static const char* ranks[] = {"", "06", "07", "08", "09", "0J", "0Q", "0K", "10", "0A"};
    QStringList out;
    for (int id : cards)
        out << QString(QLatin1Char(suits[CardRules::suit(id)])) + QLatin1String(ranks[CardRules::rank(id)]);
    return out.join(u'|');
}

// Orders cards for the choice of a lead. A trump gets 10 more, which is above the highest rank
// index of 9, so the lowest trump (1 + 10 = 11) still counts as dearer than a plain ace (9).
int strength(int id, int trumpSuit) {
    return CardRules::rank(id) + (CardRules::suit(id) == trumpSuit ? 10 : 0);
}

}  // namespace

// The callbacks set here capture this, so the table must stay at one address for as long as its
// holds and clocks can fire.
BuraTable::BuraTable(TableTerms terms, TableRun run, kit::RandomSource& random, kit::Balances& balances,
                     kit::ServerLog& log)
    : m_terms(std::move(terms)), m_run(run), m_random(random), m_balances(balances), m_log(log) {
    for (int seat : {0, 1})
        m_holds[seat].onExpired = [this, seat] {
            // The seat's person did not come back: the rival wins the match.
            m_log.line(QStringLiteral("bura table=%1 seat %2 not back in time").arg(m_terms.id).arg(seat));
            if (m_phase == Phase::Waiting) {
                // The owner did not come back before a rival came: the table closes.
                for (const TableSeat& asker : std::vector<TableSeat>(m_askers)) declineAsker(asker);
                m_askers.clear();
                finish();
                return;
            }
            if (m_phase != Phase::MatchOver && !m_finished) {
                // The match is settled without the usual result records, since the rival gets
                // event 53 in their place. In a tournament endMatch already finishes the table,
                // and the finish below then does nothing.
                endMatch(1 - seat, false);
                event(1 - seat, 53, Json::object());
            }
            finish();
        };
    for (int seat : {0, 1}) {
        m_clocks[seat].onActionTimeOut = [this, seat] { actionTimeOut(seat); };
        m_clocks[seat].onBankTimeOut = [this, seat] { bankTimeOut(seat); };
    }
}

bool BuraTable::isLinkOf(const kit::ClientConnection& connection) const {
    return m_seats[0].link == &connection || m_seats[1].link == &connection;
}

bool BuraTable::isAskerLink(const kit::ClientConnection& connection) const {
    for (const TableSeat& asker : m_askers)
        if (asker.link == &connection) return true;
    return false;
}

int BuraTable::seatOf(const QString& name) const {
    // A free seat has an empty name, so without this test an empty name would be found at a free
    // seat.
    if (name.isEmpty()) return -1;
    for (int seat : {0, 1})
        if (m_seats[seat].name == name) return seat;
    return -1;
}

QStringList BuraTable::waitList() const {
    QStringList names;
    for (const TableSeat& asker : m_askers) names << asker.name;
    return names;
}

// A seat without a link, be it a sandbox player or a person who dropped out, simply misses the
// record. The same holds for refuse and event, so callers need not test the link; a person who
// comes back gets the whole state from rejoin.
void BuraTable::respond(int seat, int code, const Json& record) {
    if (m_seats[seat].link) m_seats[seat].link->respondRecord(code, record);
}

void BuraTable::refuse(int seat, int code, int returnCode) {
    if (m_seats[seat].link) m_seats[seat].link->refuse(code, returnCode);
}

void BuraTable::event(int seat, int code, const Json& record) {
    if (m_seats[seat].link) m_seats[seat].link->sendEventRecord(code, record);
}

void BuraTable::changed() {
    if (onChanged) onChanged();
}

void BuraTable::moment(int seat, const char* name) {
    // The link handed on may be null here, as a held seat still counts by its name and not by its
    // connection.
    if (!m_run.chaos || !isPerson(seat)) return;
    m_run.chaos->moment(QLatin1String(name), m_seats[seat].link,
                        QStringLiteral("bura table=%1 hand=%2 user=%3").arg(m_terms.id).arg(m_handId).arg(m_seats[seat].name));
}

// The receiver is Player1 in its own record, so the two seats get the names in opposite order. The
// limit is ten times the stake: a stake of 50 gives 500.
Json BuraTable::tableRecord(int seat) const {
    return Json{{"Stake", m_terms.stake},
                {"Limit", m_terms.stake * 10},
                {"Player1Name", m_seats[seat].name.toStdString()},
                {"Player2Name", m_seats[1 - seat].name.toStdString()},
                {"ActionTime", m_terms.actionTime},
                {"TimeBank", m_run.moveClocks ? m_run.timeBank : 0}};
}

Json BuraTable::joinRecord(int seat) const {
    // A seat without a user, such as a sandbox player's, has no account to ask and shows 0.
    const double balance = m_seats[seat].user ? m_balances.of(*m_seats[seat].user) : 0;
    return Json{{"9", balance},
                {"4", m_terms.stake},
                {"49", m_terms.score},
                {"47", m_terms.threeOfAKind},
                {"26", m_terms.gameType},
                {"44", m_terms.royalBura},
                {"13", m_terms.actionTime},
                {"31", m_terms.id.toInt()}};
}

// --- Seats ---

void BuraTable::seatSandbox(const QString& name) {
    // A sandbox player takes seat 1 and has neither user nor link, so records to it are dropped
    // and endMatch moves no balance for it.
    m_seats[1] = TableSeat{name, nullptr, nullptr, true};
    changed();
}

// Only the name is set. The seat counts as filled once join finds this name and adds the user and
// the link.
void BuraTable::reserve(int seat, const QString& name) {
    m_seats[seat] = TableSeat{name, nullptr, nullptr, false};
    changed();
}

// Seats a connection by its user's name. It returns false, with nothing sent, for a connection
// without a user, a finished table, a name that has no seat here, or a seat that a sandbox player
// holds.
bool BuraTable::join(kit::ClientConnection& connection) {
    const kit::SandboxUser* user = connection.user();
    if (!user || m_finished) return false;
    int seat = seatOf(user->name);
    // The first to join a table without an owner takes seat 0. Seat 1 is not given out this way:
    // its name has to be reserved beforehand.
    if (seat < 0 && m_seats[0].name.isEmpty()) seat = 0;  // the owner of a new table
    if (seat < 0 || m_seats[seat].sandbox) return false;
    m_seats[seat].name = user->name;
    m_seats[seat].user = user;
    m_seats[seat].link = &connection;
    // An owner who dropped out while waiting comes back through here, and the hold would otherwise
    // close the table under them.
    m_holds[seat].release();
    respond(seat, m_run.tournament ? 52 : 23, joinRecord(seat));
    m_log.line(
        QStringLiteral("bura table=%1 user=%2 joined").arg(m_terms.id, kit::ServerLog::field(user->name)));
    // Seat 0 needs a live person; seat 1 may be a sandbox player or a person who is connected. A
    // reserved name alone does not start the match.
    const bool ready =
        m_seats[0].user && m_seats[0].link && (m_seats[1].sandbox || (m_seats[1].user && m_seats[1].link));
    if (m_phase == Phase::Waiting && ready) {
        start();
    } else {
        // start sends event 21 to both seats itself, so it is sent here just when the match does
        // not begin with this join.
        event(seat, 21, Json{{"29", tableRecord(seat)}});
        if (m_phase == Phase::Waiting && seat == 0 && m_seats[1].name.isEmpty()) askLater();
    }
    changed();
    return true;
}

void BuraTable::start() {
    m_askTimer.stop();
    for (const TableSeat& asker : std::vector<TableSeat>(m_askers)) declineAsker(asker);
    m_askers.clear();
    // The time bank is filled once for the match. newHand does not refill it, so the seconds spent
    // in one hand are missing in the next.
    for (int seat : {0, 1}) m_clocks[seat].setBank(m_run.timeBank);
    for (int seat : {0, 1}) event(seat, 21, Json{{"29", tableRecord(seat)}});
    m_log.line(
        QStringLiteral("bura table=%1 starts: %2 against %3")
            .arg(m_terms.id, kit::ServerLog::field(m_seats[0].name), kit::ServerLog::field(m_seats[1].name)));
    newHand();
}

// Puts a returning person back into a running match: sets the new link, sends the full state in
// one record, then repeats the running clock and wakes whatever waited for the return.
void BuraTable::rejoin(kit::ClientConnection& connection) {
    const int seat = connection.user() ? seatOf(connection.user()->name) : -1;
    if (seat < 0 || m_seats[seat].sandbox) {
        connection.refuse(27, 32);
        return;
    }
    m_seats[seat].link = &connection;
    m_seats[seat].user = connection.user();
    const int rival = 1 - seat;
    const bool current = m_current == seat && (m_phase == Phase::Lead || m_phase == Phase::Answer);
    // An offer from the rival makes this seat the one to act even when the turn is not its own, so
    // IsCurrent below is true in both cases.
    const bool answering = m_offerFrom == rival;
    const bool playing = m_phase == Phase::Lead || m_phase == Phase::Answer;
    // This is the clock of the seat whose turn it is, which may be the rival's. It is a reference,
    // so the times sent further down are read after the resume.
    const kit::SeatClock& running = m_clocks[m_current];
    const bool counting = m_run.moveClocks && playing && running.counting();
    // "First" means the returning person and "Second" the rival, whatever their seat numbers are.
    // Of the rival's hand just the count is sent. CurrentActionTime falls back to the full action
    // time when no clock counts or when the clock is already in the bank.
    Json r = {{"Balance", m_balances.of(*m_seats[seat].user)},
              {"GamblerCards", ids(m_hands[seat])},
              {"CardsCount", static_cast<int>(m_deck.size())},
              {"TrumpCard", m_trump},
              {"IsCurrent", current || answering},
              // The cards to answer lie on the table, the player's own lead as well as the rival's.
              {"PlayerActionCards", ids(m_phase == Phase::Answer ? m_led : QList<int>())},
              {"SavedCards", Json::array()},
              {"SecondPlayerCardsCount", static_cast<int>(m_hands[rival].size())},
              {"IsAnswer", m_phase == Phase::Answer && m_leader == rival},
              {"IsContrOffer", answering},
              {"CanDoubleAction", current && !answering && m_offerFrom < 0 && m_level < 6},
              {"HandState", static_cast<int>(m_phase)},
              {"ActionInfo", 0},
              {"CardBackgroundColor", 0},
              {"Background", 0},
              {"FirstPlayerRank", Json::object()},
              {"SecondPlayerRank", Json::object()},
              {"FirstPlayerStar", 0},
              {"SecondPlayerStar", 0},
              {"FirstPlayerTimeBank", m_run.moveClocks ? m_clocks[seat].bankLeft() : 0},
              {"SecondPlayerTimeBank", m_run.moveClocks ? m_clocks[rival].bankLeft() : 0},
              {"TimeBank", m_run.moveClocks ? m_run.timeBank : 0},
              {"Buttons", buttonsFor(seat)},
              {"FirstPlayerGameScore", m_matchScore[seat]},
              {"SecondPlayerGameScore", m_matchScore[rival]},
              {"FirstPlayerTakenCardsCount", m_taken[seat]},
              {"SecondPlayerTakenCardsCount", m_taken[rival]},
              {"UserName", m_seats[seat].name.toStdString()},
              {"SecondPlayerUserName", m_seats[rival].name.toStdString()},
              {"GameTypeId", m_terms.gameType},
              {"HandId", m_handId},
              {"HandScore", m_level},
              {"Time", m_terms.actionTime},
              {"CurrentActionTime", counting && !running.inBank() ? running.actionLeft() : m_terms.actionTime},
              {"Stake", m_terms.stake},
              {"TableScore", m_terms.score},
              {"ThreeOfAKind", m_terms.threeOfAKind},
              {"IsRoyalBura", m_terms.royalBura}};
    respond(seat, 27, Json{{"113", r}});
    // What the person's table holds, for the tests to compare with the restored one.
    const auto list = [](const QList<int>& cards) {
        QStringList out;
        for (int id : cards) out << QString::number(id);
        return out.join(u',');
    };
    m_log.line(QStringLiteral("bura table=%1 rejoined user=%2 hand=%3 cards=%4 rival=%5 deck=%6 led=%7 leader=%8")
                   .arg(m_terms.id, kit::ServerLog::field(m_seats[seat].name))
                   .arg(m_handId)
                   .arg(list(m_hands[seat]))
                   .arg(m_hands[rival].size())
                   .arg(m_deck.size())
                   .arg(list(m_phase == Phase::Answer ? m_led : QList<int>()))
                   .arg(m_leader == seat ? QStringLiteral("own") : QStringLiteral("rival")));
    // An open double keeps the clock of the seat in turn paused until it is answered, so coming
    // back must not set it going; offerTaken does that.
    if (m_offerFrom < 0) m_clocks[seat].resume();
    // Event 24 shows a running time bank and event 25 a running action time. In the latter, field
    // 62 is 1 when the turn is the receiver's and 2 when it is the rival's.
    if (counting && running.inBank()) {
        event(seat, 24,
              Json{{"55", m_current == seat}, {"56", running.bankLeft()}, {"76", m_run.timeBank}});
    } else if (counting) {
        // The running clock goes on where it stood.
        event(seat, 25,
              Json{{"13", m_terms.actionTime}, {"74", running.actionLeft()}, {"62", m_current == seat ? 1 : 2}});
    }
    if (m_holds[seat].active()) {
        m_holds[seat].release();
        event(rival, 4, Json{{"7", m_seats[seat].name.toStdString()}});
    }
    // sandboxTurn gives up while the person's link is gone and sets no new timer, so without this
    // call the hand would stand still after the return.
    if (m_seats[m_current].sandbox && playing && m_offerFrom < 0)
        m_sandboxTimer.callLater(m_run.opponentPauseMs, [this] { sandboxTurn(); });
    moment(seat, "replay");
}

void BuraTable::leave(const QString& name) {
    const int seat = seatOf(name);
    if (seat < 0 || m_seats[seat].sandbox) return;
    // The name and the user stay in the seat; they are what lets rejoin or join recognise the
    // person later. On a finished table nothing more is needed.
    m_seats[seat].link = nullptr;
    if (m_finished) return;
    m_log.line(QStringLiteral("bura table=%1 %2 left").arg(m_terms.id, kit::ServerLog::field(name)));
    // Before the match just the owner's seat gets a hold. A person in seat 1 who drops out stays
    // reserved by name, with no time limit set here.
    if (m_phase == Phase::Waiting) {
        // The owner's table stays for the hold time, so that a dropped link can come back to it.
        if (seat == 0) m_holds[0].start(m_run.holdSeconds);
        return;
    }
    if (m_phase == Phase::MatchOver) {
        // Gone after the match: a person rival hears of the dropped link, as during the match,
        // and one waiting for the rematch answer hears no.
        if (isPerson(1 - seat) && m_wantsRematch[seat] != -1)
            event(1 - seat, 5, Json{{"28", false}, {"111", m_run.holdSeconds}});
        if (m_wantsRematch[1 - seat] == 1) event(1 - seat, 28, Json{{"67", false}});
        m_wantsRematch[seat] = -1;
        return;
    }
    // The seat is held against a sandbox player as well; the clock waits for the return.
    if (isPerson(1 - seat)) event(1 - seat, 5, Json{{"28", false}, {"111", m_run.holdSeconds}});
    // The hold limits the absence: if it expires, the constructor's callback gives the match to
    // the rival.
    m_holds[seat].start(m_run.holdSeconds);
    m_clocks[seat].pause();
}

void BuraTable::balanceChanged(const QString& name, double balance) {
    const int seat = seatOf(name);
    if (seat >= 0) event(seat, 1, Json{{"9", balance}});
}

// --- The wait list ---

void BuraTable::askLater() {
    // A pause of zero or less switches the sandbox askers off. While somebody waits, no further
    // one is called.
    if (m_run.askPauseMs <= 0 || !m_askers.empty()) return;
    m_askTimer.callLater(m_run.askPauseMs, [this] {
        // The table may have filled, started or closed during the pause, so the conditions are
        // checked again when the timer fires. The counter goes up with each asker, which keeps a
        // declined name from coming back.
        if (started() || m_finished || !m_askers.empty() || !m_seats[1].name.isEmpty()) return;
        ask(TableSeat{QStringLiteral("sandbox%1").arg(++m_sandboxAskers), nullptr, nullptr, true});
    });
}

// Puts a player on the wait list and tells the owner. The owner's own name and a name already on
// the list are refused, because answerAsker and cancelAsk find an asker by name alone.
bool BuraTable::ask(const TableSeat& asker) {
    if (!isOpen() || asker.name == m_seats[0].name) return false;
    for (const TableSeat& a : m_askers)
        if (a.name == asker.name) return false;
    // A sandbox asker still on its way is called off, now that the owner has someone to answer.
    m_askTimer.stop();
    m_askers.push_back(asker);
    m_log.line(
        QStringLiteral("bura table=%1 %2 asks to join").arg(m_terms.id, kit::ServerLog::field(asker.name)));
    event(0, 20, Json{{"68", {{"UserName", asker.name.toStdString()}}}});
    return true;
}

// Tells the asker and the owner, but leaves m_askers as it is: each caller takes the entry out
// itself.
void BuraTable::declineAsker(const TableSeat& asker) {
    if (asker.link) asker.link->sendEventRecord(18, Json{{"31", m_terms.id.toInt()}});
    event(0, 34, Json{{"7", asker.name.toStdString()}});
}

void BuraTable::answerAsker(const QString& name, bool accept) {
    const auto it =
        std::find_if(m_askers.begin(), m_askers.end(), [&](const TableSeat& a) { return a.name == name; });
    if (it == m_askers.end() || !isOpen()) {
        m_log.line(QStringLiteral("bura table=%1 answer for %2, who is not waiting")
                       .arg(m_terms.id, kit::ServerLog::field(name)));
        return;
    }
    // The entry is copied first, because erasing it makes the iterator invalid and the seat's data
    // is still needed below.
    const TableSeat asker = *it;
    m_askers.erase(it);
    m_log.line(QStringLiteral("bura table=%1 owner %2 %3")
                   .arg(m_terms.id, accept ? QStringLiteral("accepts") : QStringLiteral("declines"),
                        kit::ServerLog::field(name)));
    if (!accept) {
        declineAsker(asker);
        if (m_askers.empty()) askLater();
        return;
    }
    // The others leave the wait list.
    for (const TableSeat& other : std::vector<TableSeat>(m_askers)) declineAsker(other);
    m_askers.clear();
    // A sandbox player can play at once, so the match starts here. A person only gets the seat
    // reserved and event 19; the match starts when that person's own connection joins.
    if (asker.sandbox) {
        seatSandbox(asker.name);
        start();
        changed();
        return;
    }
    reserve(1, asker.name);
    if (asker.link) asker.link->sendEventRecord(19, Json{{"31", m_terms.id.toInt()}});
}

void BuraTable::cancelAsk(const QString& name) {
    const auto it =
        std::find_if(m_askers.begin(), m_askers.end(), [&](const TableSeat& a) { return a.name == name; });
    if (it == m_askers.end()) return;
    m_askers.erase(it);
    event(0, 56, Json{{"7", name.toStdString()}});
    // With the list empty again, the wait for a sandbox asker begins anew.
    if (m_askers.empty()) askLater();
}

// Closes a table that is still open for askers and says whether it did. A table that is not open
// is left untouched and gives false.
bool BuraTable::closeUnplayed() {
    if (!isOpen()) return false;
    for (const TableSeat& asker : std::vector<TableSeat>(m_askers)) declineAsker(asker);
    m_askers.clear();
    finish();
    return true;
}

// --- Hands ---

void BuraTable::newHand() {
    ++m_handId;
    m_deck.clear();
    for (int id = 1; id <= 36; ++id) m_deck.append(id);
    // A Fisher-Yates shuffle from the end: card i changes places with one of the cards 0 to i. The
    // first pass has i = 35 and draws from all 36 places, the last has i = 1.
    for (int i = static_cast<int>(m_deck.size()) - 1; i > 0; --i)
        std::swap(m_deck[i], m_deck[m_random.below(i + 1)]);
    m_trump = m_deck.first();  // the trump lies under the deck and is drawn last
    for (auto& hand : m_hands) hand.clear();
    m_taken[0] = m_taken[1] = 0;
    m_points[0] = m_points[1] = 0;
    m_level = 1;
    m_led.clear();
    m_offerFrom = -1;
    m_sandboxOffered = false;
    m_sandboxCountered = false;
    // The first lead changes with each hand: odd hand numbers give it to seat 0, even ones to seat
    // 1. It must be set before the deal, which serves the leader first.
    m_leader = m_handId % 2 == 1 ? 0 : 1;
    if (m_run.opponentBura && m_seats[m_leader].sandbox && isPerson(1 - m_leader)) {
        // Tests: the leader draws first, from the deck's end: trumps go there.
        const int size = m_terms.gameType == 2 ? 5 : 3;
        QList<int> trumps;
        // The loop ends at index 1, so the open trump at index 0 stays under the deck. Walking
        // downwards, takeAt shifts just those cards already looked at, and the deck keeps its 36
        // cards.
        for (int i = static_cast<int>(m_deck.size()) - 1; i >= 1 && trumps.size() < size; --i)
            if (CardRules::suit(m_deck[i]) == CardRules::suit(m_trump)) trumps.append(m_deck.takeAt(i));
        m_deck.append(trumps);
    }
    // deal needs a place to list the new cards, but here the hands start empty and are sent whole,
    // so the list is not read.
    QList<int> drawn[2];
    deal(drawn);
    m_current = m_leader;
    // Turn and phase are set before the records are built, because buttonsFor reads both. The
    // clients get their cards first and hear whose turn it is from turnTo afterwards.
    m_phase = Phase::Lead;
    const int trumpSuit = CardRules::suit(m_trump);
    for (int seat : {0, 1}) {
        Json record{{"17", m_handId},
                    {"34", m_current == seat},
                    {"33", m_trump},
                    {"32", ids(m_hands[seat])},
                    {"50", buttonsFor(seat)},
                    {"45", CardRules::isBura(m_hands[seat], trumpSuit)},
                    {"53", m_current == seat}};
        if (m_run.moveClocks) {
            record["58"] = m_clocks[seat].bankLeft();
            record["59"] = m_clocks[1 - seat].bankLeft();
            record["76"] = m_run.timeBank;
        }
        event(seat, 2, record);
    }
    turnTo(m_current);
}

// Fills both hands from the end of the deck and lists in drawn what each seat got. m_leader must
// already name the next leader, who draws all of their cards before the other seat gets one.
void BuraTable::deal(QList<int> drawn[2]) {
    const int size = m_terms.gameType == 2 ? 5 : 3;
    const int other = 1 - m_leader;
    // The counts are worked out before any card moves, from the deck and hand sizes as they stand.
    // Game type 2 plays with five cards in hand, the other types with three.
    const auto [leaderDraws, otherDraws] =
        CardRules::draws(static_cast<int>(m_deck.size()), static_cast<int>(m_hands[m_leader].size()),
                         static_cast<int>(m_hands[other].size()), size);
    for (const auto& [seat, count] : {std::pair{m_leader, leaderDraws}, std::pair{other, otherDraws}}) {
        for (int i = 0; i < count; ++i) {
            m_hands[seat].append(m_deck.takeLast());
            drawn[seat].append(m_hands[seat].last());
        }
    }
}

// Lists what a seat may press now. The order of the tests matters: an open double comes before the
// turn, so the seat that has to answer it gets the answer buttons even when it is not its turn,
// and the one that offered gets none.
Json BuraTable::buttonsFor(int seat) const {
    if (m_phase == Phase::HandOver || m_phase == Phase::MatchOver || m_phase == Phase::Waiting)
        return Json::array();
    if (m_offerFrom >= 0) return m_offerFrom == seat ? Json::array() : answerButtons();
    if (m_current != seat) return Json::array();
    Json list = Json::array({kMove});
    if (m_phase == Phase::Answer) list.push_back(kPass);
    if (m_phase == Phase::Lead && CardRules::isBura(m_hands[seat], CardRules::suit(m_trump)))
        list.push_back(kBura);
    // The code of a double button is the level it offers, from 2 to 6, which does not clash with
    // the other codes. At level 1 the button is 2, at level 5 it is 6, and at level 6 there is
    // none.
    if (m_level < 6) list.push_back(std::max(2, m_level + 1));
    return list;
}

Json BuraTable::answerButtons() const {
    Json list = Json::array({kYes, kNo});
    // A raise goes one above the open offer: an offer of 3 can be met with 4. An offer of 6 leaves
    // just yes and no.
    if (m_run.counterDoubles && m_offerLevel < 6) list.push_back(m_offerLevel + 1);
    return list;
}

// Gives the turn to a seat: both clients hear of it, the old clock stops and the new one starts. A
// sandbox player acts from a timer and not from within this call, so plays do not nest inside one
// another.
void BuraTable::turnTo(int seat) {
    m_current = seat;
    for (int s : {0, 1}) event(s, 25, Json{{"13", m_terms.actionTime}, {"62", s == seat ? 1 : 2}});
    startClock(seat);
    moment(seat, "turn");
    if (m_seats[seat].sandbox) m_sandboxTimer.callLater(m_run.opponentPauseMs, [this] { sandboxTurn(); });
}

bool BuraTable::holds(int seat, const QList<int>& cards) const {
    // Each card found is taken out of a copy, so a card named twice needs to be held twice: 5 and
    // 5 fail against a hand with a single 5. An empty list gives true, so its size has to be
    // judged by the caller.
    QList<int> rest = m_hands[seat];
    for (int id : cards)
        if (!rest.removeOne(id)) return false;
    return true;
}

void BuraTable::take(int seat, const QList<int>& cards) {
    for (int id : cards) m_hands[seat].removeOne(id);
}

// The cards come by value on purpose: sandboxTurn passes the hand itself, and take below empties
// that hand while its cards are still needed for m_led and the records.
void BuraTable::layLead(int seat, QList<int> cards) {
    // The whole hand led as a bura.
    const bool bura = cards.size() == m_hands[seat].size() && CardRules::isBura(cards, CardRules::suit(m_trump));
    if (bura) m_log.line(QStringLiteral("bura table=%1 seat %2 leads a bura").arg(m_terms.id).arg(seat));
    take(seat, cards);
    m_led = cards;
    m_leader = seat;
    if (bura && m_run.buraWinsHand) {
        // The bura takes the hand: the rival sees it, not to be answered, and the hand ends.
        m_phase = Phase::HandOver;
        stopClocks();
        event(1 - seat, 16,
              Json{{"17", m_handId}, {"32", ids(cards)}, {"45", true}, {"44", false}, {"53", false}});
        m_sandboxTimer.callLater(m_run.opponentPauseMs, [this, seat] { endHand(seat); });
        return;
    }
    m_phase = Phase::Answer;
    // The bura flag tells of the receiver's own hand, which plays a bura only at its lead; set
    // here, it would lock the hand that is to answer the rival's cards.
    event(1 - seat, 9,
          Json{{"17", m_handId},
               {"34", true},
               {"32", ids(cards)},
               {"45", false},
               {"53", false},
               {"50", Json::array({kMove, kPass})}});
    turnTo(1 - seat);
}

// Settles the reply to a lead. If it beats, the answering seat takes the trick, otherwise the
// leader does. The points and the count of both sides' cards go to the taker: two led and two
// answered add 4 to m_taken.
void BuraTable::answer(int seat, QList<int> cards, bool beats) {
    take(seat, cards);
    const int taker = beats ? seat : 1 - seat;
    for (int id : m_led + cards) m_points[taker] += CardRules::points(id);
    m_taken[taker] += static_cast<int>(m_led.size() + cards.size());
    if (beats) {
        event(1 - seat, 9, Json{{"17", m_handId}, {"34", false}, {"32", ids(cards)}, {"50", Json::array()}});
    } else {
        // In game type 1 the leader learns just how many cards were given up, for example 2. In
        // the other types the cards themselves are sent.
        const Json passed = m_terms.gameType == 1 ? Json(static_cast<int>(cards.size())) : ids(cards);
        event(1 - seat, 11, Json{{"17", m_handId}, {"32", passed}, {"50", Json::array()}});
    }
    resolveTrick(taker);
}

bool BuraTable::refusedForTests(int seat, int code, const QList<int>& cards) {
    // Plays are counted per seat, and only while the option is on. With refuseEvery at 3, a play
    // that brings the count to a multiple of 3 is refused. Both callers ask before they change
    // anything, so the same cards can be sent again.
    if (m_run.refuseEvery <= 0 || ++m_plays[seat] % m_run.refuseEvery != 0) return false;
    QStringList list;
    for (int id : cards) list << QString::number(id);
    m_log.line(QStringLiteral("bura table=%1 seat %2 %3 refused by the tests' option cards=%4")
                   .arg(m_terms.id)
                   .arg(seat)
                   .arg(code == 17 ? QStringLiteral("move") : QStringLiteral("pass"))
                   .arg(list.join(u',')));
    respond(seat, code, Json{{"28", false}});
    return true;
}

// --- Move clocks ---

void BuraTable::startClock(int seat) {
    // Both clocks stop first, so at most one runs. Sandbox players have none.
    stopClocks();
    if (!m_run.moveClocks || !isPerson(seat)) return;
    m_clocks[seat].startTurn(m_terms.actionTime);
    if (!m_seats[seat].link) m_clocks[seat].pause();  // held: the clock waits for the return
}

void BuraTable::stopClocks() {
    for (auto& clock : m_clocks) clock.stop();
}

void BuraTable::actionTimeOut(int seat) {
    m_log.line(QStringLiteral("bura table=%1 seat %2 action time out, time bank %3 s")
                   .arg(m_terms.id)
                   .arg(seat)
                   .arg(m_clocks[seat].bankLeft()));
    // The turn goes on, now on the time bank, and both seats are told whose bank it is. The hand
    // is lost only in bankTimeOut.
    for (int s : {0, 1})
        event(s, 24, Json{{"55", s == seat}, {"56", m_clocks[seat].bankLeft()}, {"76", m_run.timeBank}});
}

void BuraTable::bankTimeOut(int seat) {
    m_log.line(QStringLiteral("bura table=%1 seat %2 out of time").arg(m_terms.id).arg(seat));
    // Outside a lead or an answer there is no hand to lose, and endHand would score a second time
    // for one already closed.
    if (m_phase != Phase::Lead && m_phase != Phase::Answer) return;
    // endHand does not clear an open double, so it is dropped here before the hand is given away.
    m_offerFrom = -1;
    endHand(1 - seat);  // the late player's hand goes to the rival
}

// --- A person's requests ---

int BuraTable::namesOther(const Json& request) const {
    // Checks the hand and the table that a request names and returns 0 if both fit, 12 for another
    // hand, 19 for another table. A field that is absent is not checked. This catches a press
    // meant for a hand that has since ended.
    const Json& hand = JsonFields::member(request, "17");
    const Json& table = JsonFields::member(request, "31");
    if (!hand.is_null() && JsonFields::integer(hand) != m_handId) return 12;
    if (!table.is_null() && JsonFields::integer(table) != m_terms.id.toInt()) return 19;
    return 0;
}

void BuraTable::move(int seat, const QList<int>& cards) {
    const int trumpSuit = CardRules::suit(m_trump);
    // A play needs the turn, no open double and cards really held. As a lead it must be a legal
    // lead or a bura; as an answer it must beat the cards led.
    const bool ok =
        m_current == seat && m_offerFrom < 0 && holds(seat, cards) &&
        ((m_phase == Phase::Lead && (CardRules::canLead(cards) || CardRules::isBura(cards, trumpSuit))) ||
         (m_phase == Phase::Answer && CardRules::beats(m_led, cards, trumpSuit)));
    if (!ok) {
        m_log.line(QStringLiteral("bura table=%1 move refused (seat %2, turn %3, phase %4, cards %5)")
                       .arg(m_terms.id)
                       .arg(seat)
                       .arg(m_current)
                       .arg(static_cast<int>(m_phase))
                       .arg(cards.size()));
        respond(seat, 17, Json{{"28", false}});
        return;
    }
    if (refusedForTests(seat, 17, cards)) return;
    // An answer beats what was led, so the client shows it face up.
    respond(seat, 17, Json{{"28", true}, {"57", m_phase == Phase::Answer}});
    stopClocks();
    if (m_phase == Phase::Lead)
        layLead(seat, cards);
    else
        answer(seat, cards, true);
}

void BuraTable::pass(int seat, const QList<int>& cards) {
    // As many cards must be given up as were led: two led cards cost two. Whether the seat could
    // have beaten them is not asked, so passing is a free choice.
    const bool ok = m_current == seat && m_offerFrom < 0 && m_phase == Phase::Answer &&
                    cards.size() == m_led.size() && holds(seat, cards);
    if (!ok) {
        respond(seat, 18, Json{{"28", false}});
        return;
    }
    if (refusedForTests(seat, 18, cards)) return;
    respond(seat, 18, Json{{"28", true}});
    stopClocks();
    answer(seat, cards, false);
}

void BuraTable::offerDouble(int seat, int level) {
    // While the rival's double is open, the same request means a raise of it, if the run allows
    // raises.
    if (m_run.counterDoubles && m_offerFrom == 1 - seat) {
        counterDouble(seat, level);
        return;
    }
    // Only the level the buttons offer: the next one up, at most 6.
    const bool ok = m_current == seat && m_offerFrom < 0 && m_level < 6 &&
                    level == std::max(2, m_level + 1) && (m_phase == Phase::Lead || m_phase == Phase::Answer);
    respond(seat, 20, Json{{"28", ok}});
    if (!ok) return;
    const int rival = 1 - seat;
    // The person's double counts as taken at once and just the raise stays open. If the person
    // offers 2, m_level becomes 2 and the open offer 3; a no to it then costs 2. At level 6 there
    // is nothing left to raise.
    if (m_seats[rival].sandbox && m_run.counterDoubles && !m_sandboxCountered && level < 6) {
        // The sandbox player takes the double and raises it once a hand.
        m_sandboxCountered = true;
        m_level = level;
        m_offerFrom = rival;
        m_offerLevel = level + 1;
        m_clocks[seat].pause();
        m_log.line(QStringLiteral("bura table=%1 sandbox raises the double to %2").arg(m_terms.id).arg(m_offerLevel));
        event(seat, 14, Json{{"42", m_offerLevel}, {"50", answerButtons()}, {"53", false}});
        moment(seat, "offer");
        return;
    }
    if (m_seats[rival].sandbox) {
        // A sandbox player accepts every double.
        m_level = level;
        event(seat, 15, Json{{"43", true}, {"34", true}, {"50", buttonsFor(seat)}, {"53", m_level < 6}});
        return;
    }
    // m_level stays as it was until the rival says yes. Offering 2 at level 1 and being refused
    // therefore wins 1 for the hand. The offerer's clock rests, since the rival is the one to act.
    m_offerFrom = seat;
    m_offerLevel = level;
    m_clocks[seat].pause();
    event(rival, 14, Json{{"42", level}, {"50", answerButtons()}, {"53", false}});
    moment(rival, "offer");
}

void BuraTable::counterDouble(int seat, int level) {
    const bool ok = level == m_offerLevel + 1 && level <= 6 && (m_phase == Phase::Lead || m_phase == Phase::Answer);
    respond(seat, 20, Json{{"28", ok}});
    if (!ok) return;
    // The earlier offerer is remembered here, because m_offerFrom is about to be cleared or to
    // change sides.
    const int from = m_offerFrom;
    m_level = m_offerLevel;  // the rival's double is taken, and raised
    m_log.line(QStringLiteral("bura table=%1 seat %2 raises the double to %3").arg(m_terms.id).arg(seat).arg(level));
    if (m_seats[from].sandbox) {
        // A sandbox player takes the raise.
        m_offerFrom = -1;
        m_level = level;
        offerTaken(seat, from);
        return;
    }
    m_offerFrom = seat;
    m_offerLevel = level;
    event(from, 14, Json{{"42", level}, {"50", answerButtons()}, {"53", false}});
    moment(from, "offer");
}

// Play goes on after a double is taken. m_offerFrom must be cleared and m_level set before this
// call, as buttonsFor reads both.
void BuraTable::offerTaken(int from, int answerer) {
    event(from, 15,
          Json{{"43", true}, {"34", m_current == from}, {"50", buttonsFor(from)}, {"53", m_level < 6}});
    // After a raise the answerer may be the one whose turn it is: its buttons come back too.
    if (m_current == answerer && isPerson(answerer))
        event(answerer, 15, Json{{"43", true}, {"34", true}, {"50", buttonsFor(answerer)}, {"53", m_level < 6}});
    // A seat in turn whose link is gone keeps its clock paused; rejoin resumes it.
    if (m_seats[m_current].link) m_clocks[m_current].resume();
    // sandboxTurn does nothing while a double is open, so a sandbox player in turn has to be
    // called again.
    if (m_seats[m_current].sandbox) m_sandboxTimer.callLater(m_run.opponentPauseMs, [this] { sandboxTurn(); });
}

void BuraTable::confirmOffer(int seat, bool accept) {
    respond(seat, 25, Json::object());
    // The request is acknowledged in any case, but it acts just on a double the rival has open.
    // With no offer the value is -1, which matches neither seat.
    if (m_offerFrom != 1 - seat) return;
    const int from = m_offerFrom;
    m_offerFrom = -1;
    if (!accept) {
        m_log.line(QStringLiteral("bura table=%1 double refused").arg(m_terms.id));
        // endHand scores m_level, which is still the level before the refused offer.
        endHand(from);  // the refusal gives the hand away
        return;
    }
    m_level = m_offerLevel;
    offerTaken(from, seat);
}

// --- Tricks, hands and the match ---

void BuraTable::resolveTrick(int taker) {
    m_led.clear();
    for (int seat : {0, 1}) event(seat, 22, Json{{"28", taker == seat}, {"50", Json::array()}});
    // The hand is over when the deck and both hands are empty. Until then the taker leads the next
    // trick.
    if (m_hands[0].isEmpty() && m_hands[1].isEmpty() && m_deck.isEmpty()) {
        endHand();
        return;
    }
    // The leader is set before the deal, so that the taker of the trick draws first.
    m_leader = taker;
    QList<int> drawn[2];
    deal(drawn);
    m_phase = Phase::Lead;
    m_current = taker;
    const int trumpSuit = CardRules::suit(m_trump);
    // Unlike newHand, this sends just the cards newly drawn, plus the number left in the deck.
    // With an empty deck the list is empty and play goes on with what is held.
    for (int seat : {0, 1})
        event(seat, 10,
              Json{{"17", m_handId},
                   {"34", taker == seat},
                   {"32", ids(drawn[seat])},
                   {"54", static_cast<int>(m_deck.size())},
                   {"45", CardRules::isBura(m_hands[seat], trumpSuit)},
                   {"50", buttonsFor(seat)},
                   {"53", taker == seat}});
    turnTo(taker);
}

void BuraTable::endHand(int forcedWinner) {
    // One timer serves the sandbox player's turn, the pause after a bura and the next deal, so a
    // turn still waiting is called off here before the timer is used again.
    m_sandboxTimer.stop();
    stopClocks();
    int winner = forcedWinner;
    // A negative forcedWinner leaves the hand to the points: 40 to 30 goes to seat 0, while 30 to
    // 30 keeps -1, and then nobody scores.
    if (winner < 0) winner = m_points[0] > m_points[1] ? 0 : m_points[1] > m_points[0] ? 1 : -1;
    // A hand is worth its level, so one won at level 3 adds 3 to the match score.
    if (winner >= 0) m_matchScore[winner] += m_level;
    const bool over = m_matchScore[0] >= m_terms.score || m_matchScore[1] >= m_terms.score;
    m_phase = over ? Phase::MatchOver : Phase::HandOver;
    // Field 39 tells the receiver how the hand went: 1 for won, 5 for a draw, 0 for lost. Field 63
    // shows the cards still in the receiver's own hand, which can be there when a hand ends early.
    for (int seat : {0, 1})
        event(seat, 13,
              Json{{"28", over},
                   {"36", m_level},
                   {"37", m_matchScore[seat]},
                   {"38", m_matchScore[1 - seat]},
                   {"39", winner == seat ? 1
                          : winner < 0   ? 5
                                         : 0},
                   {"63", codes(m_hands[seat]).toStdString()},
                   {"64", m_points[seat]}});
    m_log.line(QStringLiteral("bura table=%1 hand %2 points %3:%4")
                   .arg(m_terms.id)
                   .arg(m_handId)
                   .arg(m_points[0])
                   .arg(m_points[1]));
    if (over) {
        // At most one seat scores in a hand, so the two scores cannot both reach the limit at once
        // and the higher one is the winner's.
        endMatch(m_matchScore[0] > m_matchScore[1] ? 0 : 1, true);
        return;
    }
    m_sandboxTimer.callLater(m_run.opponentPauseMs * 2, [this] { newHand(); });
}

// Settles the match. endHand calls it with announce set; an expired hold calls it without, and
// then the result records and the chaos moments are left out.
void BuraTable::endMatch(int winner, bool announce) {
    m_sandboxTimer.stop();
    stopClocks();
    m_phase = Phase::MatchOver;
    m_offerFrom = -1;
    // The match is played for the stake: the loser's person pays it, the winner's person gains it.
    if (!m_run.tournament && winner >= 0) {
        const TableSeat& loser = m_seats[1 - winner];
        const TableSeat& gainer = m_seats[winner];
        // The payment is capped at what the loser has: with a stake of 100 and a balance of 60, 60
        // is taken. Seats without a user are skipped.
        if (loser.user) m_balances.take(*loser.user, std::min(m_terms.stake, m_balances.of(*loser.user)));
        if (gainer.user) m_balances.give(*gainer.user, m_terms.stake);
    }
    m_log.line(QStringLiteral("bura table=%1 match over %2:%3 winner %4")
                   .arg(m_terms.id)
                   .arg(m_matchScore[0])
                   .arg(m_matchScore[1])
                   .arg(winner >= 0 ? kit::ServerLog::field(m_seats[winner].name) : QStringLiteral("none")));
    for (int seat : {0, 1}) {
        if (!announce) break;
        event(seat, 7,
              Json{{"28", m_run.tournament}, {"37", m_matchScore[seat]}, {"38", m_matchScore[1 - seat]}});
        if (!m_run.tournament) event(seat, 27, Json::object());
    }
    // The rematch answers start at 0, not yet given; 1 is yes and -1 is no or gone. A sandbox
    // player agrees beforehand, so the person's yes is enough.
    for (int seat : {0, 1}) m_wantsRematch[seat] = m_seats[seat].sandbox ? 1 : 0;
    if (announce && !m_run.tournament && m_run.opponentAwayAfterMatchMs > 0 && m_seats[1].sandbox &&
        isPerson(0)) {
        // Tests: the sandbox player's link drops while the person reads the result, and comes back.
        event(0, 5, Json{{"28", false}, {"111", m_run.holdSeconds}});
        m_log.line(QStringLiteral("bura table=%1 sandbox player away").arg(m_terms.id));
        // Just the two notices are sent; the seat and the rematch answers stay as they are. The
        // table may finish in the meantime, hence the check when the timer fires.
        m_awayTimer.callLater(m_run.opponentAwayAfterMatchMs, [this] {
            if (m_finished) return;
            event(0, 4, Json{{"7", m_seats[1].name.toStdString()}});
            m_log.line(QStringLiteral("bura table=%1 sandbox player back").arg(m_terms.id));
        });
    }
    if (onMatchOver) onMatchOver(winner);
    if (announce)
        for (int seat : {0, 1}) moment(seat, "match-end");
    // A tournament table has no rematch, so it closes here. Other tables stay in MatchOver and
    // wait for the answers.
    if (m_run.tournament) finish();
    changed();
}

void BuraTable::finish() {
    // Several paths can lead here for one table, so a second call does nothing. The links stay in
    // the seats, which lets callers still send records after closing it.
    if (m_finished) return;
    m_finished = true;
    m_sandboxTimer.stop();
    stopClocks();
    m_askTimer.stop();
    for (auto& hold : m_holds) hold.release();
    changed();
}

// --- The rematch ---

Json BuraTable::rematchRecord(const TableTerms& terms) {
    // Fills the rematch form. The rule keys are the same ones readRules takes back, with the two
    // switches written as 1 or 0.
    return Json{{"Time", terms.actionTime},
                {"Stake", terms.stake},
                {"Score", terms.score},
                {"GameTypeId", terms.gameType},
                {"ThreeOfAKind", terms.threeOfAKind ? 1 : 0},
                {"RoyalBura", terms.royalBura ? 1 : 0},
                {"LimitViews", BuraLobby::currencyLimits()},
                {"RuleViews", BuraLobby::createTableLimits()}};
}

// Reads proposed rules into terms. Every check comes before the first write, so refused rules
// leave terms unchanged; fields that the form does not carry, such as the table id, keep their
// values.
bool BuraTable::readRules(const Json& rules, TableTerms* terms) {
    if (!rules.is_object()) return false;
    const Json& stake = JsonFields::member(rules, "Stake");
    const qint64 gameType = JsonFields::integer(JsonFields::member(rules, "GameTypeId"));
    const qint64 score = JsonFields::integer(JsonFields::member(rules, "Score"));
    const qint64 time = JsonFields::integer(JsonFields::member(rules, "Time"));
    if (!stake.is_number()) return false;
    const double amount = stake.get<double>();
    if (!BuraLobby::acceptableTerms(gameType, score, amount, time)) return false;
    terms->gameType = static_cast<int>(gameType);
    terms->score = static_cast<int>(score);
    terms->stake = amount;
    terms->actionTime = static_cast<int>(time);
    terms->threeOfAKind = JsonFields::integer(JsonFields::member(rules, "ThreeOfAKind")) != 0;
    terms->royalBura = JsonFields::integer(JsonFields::member(rules, "RoyalBura")) != 0;
    return true;
}

// Takes one seat's answer about playing again. A no from either side closes the table, and the
// rules form goes out once both have said yes.
void BuraTable::rematch(int seat, bool wants) {
    if (m_phase != Phase::MatchOver || m_run.tournament || m_finished) {
        respond(seat, 44, Json{{"28", false}});
        return;
    }
    const int rival = 1 - seat;
    m_wantsRematch[seat] = wants ? 1 : -1;
    if (!wants) {
        respond(seat, 44, Json{{"67", false}});
        if (m_wantsRematch[rival] == 1 && isPerson(rival)) respond(rival, 44, Json{{"67", false}});
        finish();
        return;
    }
    // The first yes gets no reply yet. When the rival agrees too, the loop below answers both
    // seats.
    if (m_wantsRematch[rival] == 0) return;  // the answer waits for the rival's
    if (m_wantsRematch[rival] < 0) {
        respond(seat, 44, Json{{"67", false}});
        return;
    }
    // Both agree: each proposes rules on the rematch form.
    for (int s : {0, 1})
        if (isPerson(s)) respond(s, 44, Json{{"28", true}, {"116", rematchRecord(m_terms)}});
    for (int s : {0, 1}) moment(s, "form");
}

// Takes the rules one seat proposes. Against a sandbox player the new table opens at once; a
// person gets them as a form and answers through changeRules or changeRulesAgain.
void BuraTable::rematchNewGame(int seat, const Json& rules) {
    TableTerms proposal = m_terms;
    if (m_phase != Phase::MatchOver || m_finished || !readRules(rules, &proposal)) {
        m_log.line(QStringLiteral("bura table=%1 rematch rules refused").arg(m_terms.id));
        refuse(seat, 46, kBadRequest);
        return;
    }
    respond(seat, 46, Json::object());
    const int rival = 1 - seat;
    if (m_seats[rival].sandbox) {
        // A sandbox player takes any rules.
        const QString next =
            openRematch ? openRematch(proposal, {m_seats[seat], m_seats[rival]}) : m_terms.id;
        finish();
        event(seat, 30, Json{{"31", next.toInt()}});
        return;
    }
    // A single proposal is kept, so a later one takes the place of an earlier one, whoever made
    // it.
    m_hasProposal = true;
    m_proposer = seat;
    m_proposal = proposal;
    event(rival, 44, Json{{"116", rematchRecord(proposal)}});
    moment(rival, "form");
}

void BuraTable::changeRules(int seat, bool wants) {
    // Only the seat that did not make the proposal may answer it, and only while it is open.
    if (!m_hasProposal || m_proposer == seat || m_finished) {
        refuse(seat, 45, kBadRequest);
        return;
    }
    respond(seat, 45, Json::object());
    // The proposal is closed before the answer is carried out, so a repeated answer is refused.
    m_hasProposal = false;
    if (!wants) {
        event(m_proposer, 28, Json{{"67", false}});
        event(seat, 46, Json::object());  // the one who refused leaves the table too
        finish();
        return;
    }
    // Here wants means that the proposed rules are accepted: the new table opens with them and
    // both seats are sent to it.
    const QString next = openRematch ? openRematch(m_proposal, {m_seats[0], m_seats[1]}) : m_terms.id;
    finish();
    for (int s : {0, 1}) event(s, 30, Json{{"31", next.toInt()}});
}

void BuraTable::changeRulesAgain(int seat) {
    if (!m_hasProposal || m_proposer == seat || m_finished) {
        refuse(seat, 47, kBadRequest);
        return;
    }
    // The rival turned the rules down and proposes others on the rematch form.
    m_hasProposal = false;
    respond(seat, 47, Json{{"28", true}, {"116", rematchRecord(m_proposal)}});
}

// --- A sandbox player: legal cards, cheapest first ---

void BuraTable::sandboxTurn() {
    const int me = m_current;
    // This runs from a timer, so the turn or an offer may have changed since it was set; each
    // condition is looked at afresh.
    if (!m_seats[me].sandbox || m_offerFrom >= 0) return;
    if (isPerson(1 - me) && !m_seats[1 - me].link) return;  // it waits for the held person's return
    const int trumpSuit = CardRules::suit(m_trump);
    const QList<int>& hand = m_hands[me];
    if (hand.isEmpty()) return;
    if (m_phase == Phase::Lead && m_run.opponentDoubles && !m_sandboxOffered && m_level < 6 &&
        isPerson(1 - me)) {
        // The mark allows one such offer a hand. No card is laid yet: once the double is taken,
        // offerTaken calls this turn again and the lead follows.
        m_sandboxOffered = true;
        m_offerFrom = me;
        m_offerLevel = std::max(2, m_level + 1);
        m_log.line(
            QStringLiteral("bura table=%1 sandbox offers double %2").arg(m_terms.id).arg(m_offerLevel));
        event(1 - me, 14, Json{{"42", m_offerLevel}, {"50", answerButtons()}, {"53", false}});
        moment(1 - me, "offer");
        return;
    }
    if (m_phase == Phase::Lead) {
        // The lowest single card, or a bura when it holds one.
        if (CardRules::isBura(hand, trumpSuit)) {
            layLead(me, hand);
            return;
        }
        int pick = hand.first();
        // The comparison is strict, so of equally cheap cards the first in the hand is led. A
        // plain ace (9) goes before the lowest trump (11).
        for (int id : hand)
            if (strength(id, trumpSuit) < strength(pick, trumpSuit)) pick = id;
        layLead(me, {pick});
        return;
    }
    if (m_phase != Phase::Answer) return;
    // Without cards that beat the lead, it gives up the first ones in its hand, as many as were
    // led, and they are not picked by value. Otherwise it takes the trick with the cheapest ones.
    const QList<int> beaters = CardRules::cheapestBeaters(m_led, hand, trumpSuit);
    answer(me, beaters.isEmpty() ? hand.mid(0, m_led.size()) : beaters, !beaters.isEmpty());
}

}  // namespace sandbox::bura
