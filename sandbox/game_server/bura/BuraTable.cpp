#include "bura/BuraTable.h"

#include <algorithm>

#include "bura/CardRules.h"
#include "kit/ClientConnection.h"
#include "kit/RandomSource.h"
#include "kit/ServerLog.h"

namespace sandbox::bura {

using link::Json;

namespace {

constexpr int kPlayer = 0;
constexpr int kOpponent = 1;
// Button codes of the client.
constexpr int kMove = 9;
constexpr int kPass = 10;
constexpr int kBura = 7;
constexpr int kYes = 16;
constexpr int kNo = 17;

Json ids(const QList<int>& cards) {
    Json list = Json::array();
    for (int id : cards) list.push_back(id);
    return list;
}

QString codes(const QList<int>& cards) {
    static const char* suits = "CHSD";
    static const char* ranks[] = {"", "06", "07", "08", "09", "0J", "0Q", "0K", "10", "0A"};
    QStringList out;
    for (int id : cards)
        out << QString(QLatin1Char(suits[CardRules::suit(id)])) + QLatin1String(ranks[CardRules::rank(id)]);
    return out.join(u'|');
}

}  // namespace

BuraTable::BuraTable(TableTerms terms, kit::RandomSource& random, kit::ServerLog& log, int opponentPauseMs)
    : m_terms(std::move(terms)), m_random(random), m_log(log), m_pauseMs(opponentPauseMs) {}

void BuraTable::respond(int code, const Json& record) {
    if (m_link) m_link->respondRecord(code, record);
}

void BuraTable::event(int code, const Json& record) {
    if (m_link) m_link->sendEventRecord(code, record);
}

Json BuraTable::tableRecord() const {
    return Json{{"Stake", m_terms.stake},          {"Limit", m_terms.stake * 10},
                {"Player1Name", m_player.toStdString()}, {"Player2Name", "sandbox"},
                {"ActionTime", m_terms.actionTime}, {"TimeBank", 0}};
}

void BuraTable::join(kit::ClientConnection& connection, const QString& userName, double balance) {
    m_link = &connection;
    m_player = userName;
    m_balance = balance;
    respond(23, Json{{"9", m_balance},
                     {"4", m_terms.stake},
                     {"49", m_terms.score},
                     {"47", false},
                     {"26", m_terms.gameType},
                     {"44", false},
                     {"31", m_terms.id.toInt()}});
    event(21, Json{{"29", tableRecord()}});
    m_log.line(QStringLiteral("bura table=%1 user=%2 joined").arg(m_terms.id, kit::ServerLog::field(userName)));
    if (m_phase == Phase::Waiting) newHand();
}

void BuraTable::rejoin(kit::ClientConnection& connection) {
    m_link = &connection;
    const bool current = m_current == kPlayer && (m_phase == Phase::Lead || m_phase == Phase::Answer);
    Json r = {{"Balance", m_balance},
              {"GamblerCards", ids(m_hands[kPlayer])},
              {"CardsCount", static_cast<int>(m_deck.size())},
              {"TrumpCard", m_trump},
              {"IsCurrent", current},
              {"PlayerActionCards", ids(m_phase == Phase::Answer ? m_led : QList<int>())},
              {"SecondPlayerCardsCount", static_cast<int>(m_hands[kOpponent].size())},
              {"IsAnswer", m_phase == Phase::Answer && m_leader == kOpponent},
              {"Buttons", buttonsFor(kPlayer)},
              {"FirstPlayerGameScore", m_matchScore[kPlayer]},
              {"SecondPlayerGameScore", m_matchScore[kOpponent]},
              {"FirstPlayerTakenCardsCount", m_taken[kPlayer]},
              {"SecondPlayerTakenCardsCount", m_taken[kOpponent]},
              {"UserName", m_player.toStdString()},
              {"SecondPlayerUserName", "sandbox"},
              {"GameTypeId", m_terms.gameType},
              {"HandId", m_handId},
              {"HandScore", m_level},
              {"Time", m_terms.actionTime},
              {"CurrentActionTime", m_terms.actionTime},
              {"Stake", m_terms.stake},
              {"TableScore", m_terms.score}};
    respond(27, Json{{"113", r}});
    m_log.line(QStringLiteral("bura table=%1 rejoined").arg(m_terms.id));
}

// --- Hands ---

void BuraTable::newHand() {
    ++m_handId;
    m_deck.clear();
    for (int id = 1; id <= 36; ++id) m_deck.append(id);
    for (int i = static_cast<int>(m_deck.size()) - 1; i > 0; --i) std::swap(m_deck[i], m_deck[m_random.below(i + 1)]);
    m_trump = m_deck.first();  // the trump lies under the deck and is drawn last
    for (auto& hand : m_hands) hand.clear();
    m_taken[0] = m_taken[1] = 0;
    m_points[0] = m_points[1] = 0;
    m_level = 1;
    m_led.clear();
    m_offerPending = false;
    deal();
    m_leader = m_handId % 2 == 1 ? kPlayer : kOpponent;
    m_current = m_leader;
    m_phase = Phase::Lead;
    const int trumpSuit = CardRules::suit(m_trump);
    event(2, Json{{"17", m_handId},
                  {"34", m_current == kPlayer},
                  {"33", m_trump},
                  {"32", ids(m_hands[kPlayer])},
                  {"50", buttonsFor(kPlayer)},
                  {"45", CardRules::isBura(m_hands[kPlayer], trumpSuit)},
                  {"53", m_current == kPlayer}});
    turnTo(m_current);
}

QList<int> BuraTable::deal() {
    const int size = m_terms.gameType == 2 ? 5 : 3;
    QList<int> drawn;
    for (int seat : {m_leader, 1 - m_leader}) {
        while (m_hands[seat].size() < size && !m_deck.isEmpty()) {
            m_hands[seat].append(m_deck.takeLast());
            if (seat == kPlayer) drawn.append(m_hands[seat].last());
        }
    }
    return drawn;
}

Json BuraTable::buttonsFor(int seat) const {
    if (m_phase == Phase::HandOver || m_phase == Phase::MatchOver || m_current != seat) return Json::array();
    if (m_offerPending) return Json::array({kYes, kNo});
    Json list = Json::array({kMove});
    if (m_phase == Phase::Answer) list.push_back(kPass);
    if (m_phase == Phase::Lead && CardRules::isBura(m_hands[seat], CardRules::suit(m_trump))) list.push_back(kBura);
    if (m_level < 6 && !m_offerPending) list.push_back(std::max(2, m_level + 1));
    return list;
}

void BuraTable::turnTo(int seat) {
    m_current = seat;
    event(25, Json{{"13", m_terms.actionTime}, {"62", seat == kPlayer ? 1 : 2}});
    if (seat == kOpponent) m_opponentTimer.callLater(m_pauseMs, [this] { opponentTurn(); });
}

bool BuraTable::holds(int seat, const QList<int>& cards) const {
    QList<int> rest = m_hands[seat];
    for (int id : cards)
        if (!rest.removeOne(id)) return false;
    return true;
}

void BuraTable::take(int seat, const QList<int>& cards) {
    for (int id : cards) m_hands[seat].removeOne(id);
}

void BuraTable::layLead(int seat, const QList<int>& cards) {
    take(seat, cards);
    m_led = cards;
    m_leader = seat;
    m_phase = Phase::Answer;
    if (seat == kOpponent) {
        const int trumpSuit = CardRules::suit(m_trump);
        event(9, Json{{"17", m_handId},
                      {"34", true},
                      {"32", ids(cards)},
                      {"45", CardRules::isBura(cards, trumpSuit)},
                      {"53", false},
                      {"50", Json::array({kMove, kPass})}});
        turnTo(kPlayer);
    } else {
        turnTo(kOpponent);
    }
}

// --- The person's requests ---

void BuraTable::move(const QList<int>& cards, bool) {
    const int trumpSuit = CardRules::suit(m_trump);
    const bool ok = m_current == kPlayer && !m_offerPending && holds(kPlayer, cards) &&
                    ((m_phase == Phase::Lead && (CardRules::canLead(cards) || CardRules::isBura(cards, trumpSuit))) ||
                     (m_phase == Phase::Answer && CardRules::beats(m_led, cards, trumpSuit)));
    if (!ok) {
        m_log.line(QStringLiteral("bura table=%1 move refused").arg(m_terms.id));
        respond(17, Json{{"28", false}});
        return;
    }
    respond(17, Json{{"28", true}, {"57", false}});
    if (m_phase == Phase::Lead) {
        layLead(kPlayer, cards);
        return;
    }
    take(kPlayer, cards);
    for (int id : m_led) m_points[kPlayer] += CardRules::points(id);
    for (int id : cards) m_points[kPlayer] += CardRules::points(id);
    m_taken[kPlayer] += static_cast<int>(m_led.size() + cards.size());
    resolveTrick(kPlayer);
}

void BuraTable::pass(const QList<int>& cards) {
    const bool ok = m_current == kPlayer && m_phase == Phase::Answer && cards.size() == m_led.size() &&
                    holds(kPlayer, cards);
    if (!ok) {
        respond(18, Json{{"28", false}});
        return;
    }
    respond(18, Json{{"28", true}});
    take(kPlayer, cards);
    for (int id : m_led) m_points[kOpponent] += CardRules::points(id);
    for (int id : cards) m_points[kOpponent] += CardRules::points(id);
    m_taken[kOpponent] += static_cast<int>(m_led.size() + cards.size());
    resolveTrick(kOpponent);
}

void BuraTable::offerDouble(int level) {
    const bool ok = m_current == kPlayer && !m_offerPending && level > m_level && level <= 6 &&
                    (m_phase == Phase::Lead || m_phase == Phase::Answer);
    respond(20, Json{{"28", ok}});
    if (!ok) return;
    // The sandbox opponent accepts every double.
    m_level = level;
    event(15, Json{{"43", true}, {"34", true}, {"50", buttonsFor(kPlayer)}, {"53", m_level < 6}});
}

void BuraTable::confirmOffer(bool accept) {
    respond(25, Json::object());
    if (!m_offerPending) return;
    m_offerPending = false;
    if (!accept) {
        m_points[kOpponent] = 61;  // the refusal gives the hand away
        endHand();
        return;
    }
    turnTo(m_current);
}

void BuraTable::rematch(bool wants) {
    if (m_phase != Phase::MatchOver) {
        respond(44, Json{{"28", false}});
        return;
    }
    if (!wants) {
        respond(44, Json{{"67", false}});
        m_finished = true;
        return;
    }
    respond(44, Json{{"28", true},
                     {"116",
                      {{"Time", m_terms.actionTime},
                       {"Stake", m_terms.stake},
                       {"Score", m_terms.score},
                       {"GameTypeId", m_terms.gameType},
                       {"ThreeOfAKind", 0},
                       {"RoyalBura", 0},
                       {"LimitViews", Json::array({{{"CurrencyId", 1}, {"MinBet", 0.5}, {"MaxBet", 100}}})},
                       {"RuleViews", Json::array()}}}});
}

void BuraTable::rematchNewGame() {
    respond(46, Json::object());
    const QString next = nextTableId ? nextTableId() : m_terms.id;
    m_finished = true;
    event(30, Json{{"31", next.toInt()}});
}

// --- Tricks, hands and the match ---

void BuraTable::resolveTrick(int taker) {
    m_led.clear();
    event(22, Json{{"28", taker == kPlayer}, {"50", Json::array()}});
    if (m_hands[0].isEmpty() && m_hands[1].isEmpty() && m_deck.isEmpty()) {
        endHand();
        return;
    }
    m_leader = taker;
    const QList<int> drawn = deal();
    m_phase = Phase::Lead;
    m_current = taker;
    const int trumpSuit = CardRules::suit(m_trump);
    event(10, Json{{"17", m_handId},
                   {"34", taker == kPlayer},
                   {"32", ids(drawn)},
                   {"54", static_cast<int>(m_deck.size())},
                   {"45", CardRules::isBura(m_hands[kPlayer], trumpSuit)},
                   {"50", buttonsFor(kPlayer)},
                   {"53", taker == kPlayer}});
    turnTo(taker);
}

void BuraTable::endHand() {
    m_opponentTimer.stop();
    const int winner = m_points[kPlayer] > m_points[kOpponent] ? kPlayer
                       : m_points[kOpponent] > m_points[kPlayer] ? kOpponent
                                                                  : -1;
    if (winner >= 0) m_matchScore[winner] += m_level;
    const bool over = m_matchScore[0] >= m_terms.score || m_matchScore[1] >= m_terms.score;
    m_phase = over ? Phase::MatchOver : Phase::HandOver;
    QList<int> shown = m_hands[kPlayer];
    event(13, Json{{"28", over},
                   {"36", m_level},
                   {"37", m_matchScore[kPlayer]},
                   {"38", m_matchScore[kOpponent]},
                   {"39", winner == kPlayer ? 1 : winner < 0 ? 5 : 0},
                   {"63", codes(shown).toStdString()},
                   {"64", m_points[kPlayer]}});
    m_log.line(QStringLiteral("bura table=%1 hand %2 points %3:%4")
                   .arg(m_terms.id)
                   .arg(m_handId)
                   .arg(m_points[kPlayer])
                   .arg(m_points[kOpponent]));
    if (over) {
        event(7, Json{{"28", false}, {"37", m_matchScore[kPlayer]}, {"38", m_matchScore[kOpponent]}});
        event(27, Json::object());
        return;
    }
    m_opponentTimer.callLater(m_pauseMs * 2, [this] { newHand(); });
}

// --- The sandbox opponent: legal cards, cheapest first ---

void BuraTable::opponentTurn() {
    if (m_current != kOpponent) return;
    const int trumpSuit = CardRules::suit(m_trump);
    QList<int>& hand = m_hands[kOpponent];
    if (m_phase == Phase::Lead) {
        // The lowest single card, or a bura when it holds one.
        if (CardRules::isBura(hand, trumpSuit)) {
            layLead(kOpponent, hand);
            return;
        }
        int pick = hand.first();
        for (int id : hand)
            if (CardRules::rank(id) + (CardRules::suit(id) == trumpSuit ? 10 : 0) <
                CardRules::rank(pick) + (CardRules::suit(pick) == trumpSuit ? 10 : 0))
                pick = id;
        layLead(kOpponent, {pick});
        return;
    }
    if (m_phase != Phase::Answer) return;
    const QList<int> beaters = CardRules::cheapestBeaters(m_led, hand, trumpSuit);
    const QList<int> answer = beaters.isEmpty() ? hand.mid(0, m_led.size()) : beaters;
    take(kOpponent, answer);
    const int taker = beaters.isEmpty() ? kPlayer : kOpponent;
    for (int id : m_led + answer) m_points[taker] += CardRules::points(id);
    m_taken[taker] += static_cast<int>(m_led.size() + answer.size());
    if (beaters.isEmpty()) {
        Json passed = m_terms.gameType == 1 ? Json(static_cast<int>(answer.size())) : ids(answer);
        event(11, Json{{"17", m_handId}, {"32", passed}, {"50", Json::array()}});
    } else {
        event(9, Json{{"17", m_handId}, {"34", false}, {"32", ids(answer)}, {"50", Json::array()}});
    }
    resolveTrick(taker);
}

}  // namespace sandbox::bura
