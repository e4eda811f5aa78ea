/*
 * Keeps one side's cards as a fixed pool of views that pass between free, hand, table and stack.
 * Dealing takes free views into the hand, the move methods put them on the table, addCardsToStack
 * gathers a trick, and the resets send views back to the home point for reuse. Views are found by
 * state and code, so the order in which a loop changes these matters. m_chosen holds the chosen
 * codes; a tap only raises an event, and the owner answers with cardChoosed or cardUnChoosed.
 */
#include "games/bura/view/PlayerCards.h"

#include <algorithm>

#include "games/bura/game/Events/BuraEvent.h"
#include "games/bura/game/calculations/CardsTableRules.h"
#include "games/bura/view/Card.h"
#include "platform/display/EventTypes.h"
#include "platform/display/Filters.h"

namespace bura {

namespace {

platform::DropShadowFilter stackShadow() {
    platform::DropShadowFilter f;
    f.distance = 0;
    f.color = 0x000000;
    f.alpha = 1;
    f.blurX = 10;
    f.blurY = 10;
    return f;
}

}  // namespace

PlayerCards::PlayerCards(Side side) : m_side(side) {
    const bool player = side == Side::Player;
    for (int i = 0; i < poolSize; ++i) {
        auto card = std::make_shared<Card>(QString(), player);
        card->setAlpha(0);
        m_cards.push_back(card);
        addChild(card);
        if (player) {
            card->resetCard(false, PoolGeometry::homePoint(side));
            Card* raw = card.get();
            card->addEventListener(platform::eventTypes::click, this,
                                   [this, raw](platform::Event&) { onTap(raw); });
        }
    }
    setInputEnabled(player);
}

PlayerCards::~PlayerCards() = default;

void PlayerCards::setInputEnabled(bool enabled) {
    // The rival's pool stays closed to the mouse whatever is asked.
    setMouseChildren(enabled && m_side == Side::Player);
}

// Only reports the wish: the card and m_chosen stay as they are until the owner calls back, so a
// refused choice needs no undoing. Cards outside the hand ignore taps.
void PlayerCards::onTap(Card* card) {
    if (card->cardState() != Card::Hand) return;
    BuraEvent event(card->choosed() ? BuraEvent::CARD_UNCHOOSED : BuraEvent::CARD_CHOOSED, card);
    dispatchEvent(event);
}

void PlayerCards::cardChoosed(Card* card) {
    if (!card) return;
    m_chosen.append(card->chooseCard());
    if (onChoiceChanged) onChoiceChanged();
}

void PlayerCards::cardUnChoosed(Card* card) {
    if (!card) return;
    m_chosen.removeAll(card->unChooseCard());
    if (onChoiceChanged) onChoiceChanged();
}

std::vector<Card*> PlayerCards::allCards() const {
    std::vector<Card*> out;
    for (const auto& c : m_cards) out.push_back(c.get());
    return out;
}

// The result is in pool order, which can differ from the order in which dealCards laid the hand
// out.
std::vector<Card*> PlayerCards::getCards(int state) const {
    std::vector<Card*> out;
    for (const auto& c : m_cards)
        if (c->cardState() == state) out.push_back(c.get());
    return out;
}

std::vector<Card*> PlayerCards::getTableCards() const {
    return getCards(Card::Table);
}

// The player's side ignores the state asked for and wants a Free view with an empty code. The
// rival's side takes the first view in that state, whatever its code.
Card* PlayerCards::freeCard(int state) const {
    for (const auto& c : m_cards) {
        if (m_side == Side::Player) {
            if (c->cardState() == Card::Free && c->cardValue().isEmpty()) return c.get();
        } else if (c->cardState() == state) {
            return c.get();
        }
    }
    return nullptr;
}

Card* PlayerCards::handCardWithCode(const QString& code) const {
    for (const auto& c : m_cards)
        if (c->cardState() == Card::Hand && c->cardValue() == code) return c.get();
    return nullptr;
}

// Completes the player's hand rather than replacing it. With H01 and H02 held and H05 drawn, codes
// grows to H05, H01, H02, while the row becomes H01, H02, H05: kept cards first, new ones after.
void PlayerCards::dealCards(QStringList codes, bool animate, bool clearChosen) {
    const double duration = animate ? 0.1 : 0;
    const double stagger = animate ? 0.1 : 0;
    // Runs first, so that the stack views it resets can be dealt again below.
    resetStackCards();
    const bool player = m_side == Side::Player;
    if (player) {
        // A list of only the drawn cards still lays out the whole hand.
        for (Card* c : getCards(Card::Hand))
            if (!codes.contains(c->cardValue())) codes.append(c->cardValue());
    }
    if (clearChosen) m_chosen.clear();
    std::vector<Card*> row;
    if (player) {
        std::vector<Card*> fresh;
        for (const QString& code : codes) {
            if (Card* kept = handCardWithCode(code)) {
                row.push_back(kept);
                continue;
            }
            Card* card = freeCard(Card::Free);
            if (!card) continue;  // no view left: that card is not drawn
            card->setCardByType(code);
            card->flipCardOnPoint(Card::Hand, PoolGeometry::homePoint(m_side), true, 0);
            card->setAlpha(0);
            fresh.push_back(card);
        }
        row.insert(row.end(), fresh.begin(), fresh.end());
    } else {
        // For the rival the number of codes is the wanted hand size: with 1 held and 3 codes, two
        // views are added and take the first two codes.
        row = getCards(Card::Hand);
        const int held = static_cast<int>(row.size());
        for (int i = held; i < codes.size(); ++i) {
            Card* card = freeCard(Card::Free);
            if (!card) break;
            card->setCardByType(codes.at(i - held));
            card->flipCardOnPoint(Card::Hand, QPointF(card->x(), card->y()), false, 0);
            card->setAlpha(0);
            row.push_back(card);
        }
    }
    // Slots are computed for the full list even when views ran out. With animation, each card
    // starts 0.1 s after the one before.
    const int n = static_cast<int>(codes.size());
    for (int i = 0; i < static_cast<int>(row.size()); ++i) {
        Card* card = row[static_cast<size_t>(i)];
        card->dealCard(card->cardValue(), PoolGeometry::handSlot(i, n), player, duration, i * stagger);
    }
}

// The last child is drawn on top, so this side's moving cards pass over the other pool.
void PlayerCards::raiseInArea() {
    if (auto* area = parent()) area->setChildIndex(this, area->numChildren() - 1);
}

// Closes the gaps left by played cards, so it has to run after they have left the hand.
void PlayerCards::recentreHand(double time) {
    const auto hand = getCards(Card::Hand);
    const int n = static_cast<int>(hand.size());
    for (int j = 0; j < n; ++j)
        hand[static_cast<size_t>(j)]->flipCardOnPoint(Card::Hand, PoolGeometry::handSlot(j, n),
                                                      m_side == Side::Player, time, 0, 0);
}

void PlayerCards::moveChosenToTable(bool showFace, double time) {
    moveCardToTable(m_chosen, showFace, time);
}

void PlayerCards::moveCardToTable(const QStringList& given, bool showFace, double time) {
    // moveChosenToTable passes m_chosen itself, so the copy must be made before the clear, or the
    // loop would see no codes.
    const QStringList codes = given;
    m_chosen.clear();
    raiseInArea();
    const int n = static_cast<int>(codes.size());
    for (int i = 0; i < n; ++i) {
        // The rival's hand views carry only numbering codes, so one of them is taken and drawCard
        // gives it the real code. When the hand has no fitting card, a free view is used.
        Card* card = m_side == Side::Rival ? freeCard(Card::Hand) : handCardWithCode(codes.at(i));
        if (!card) card = freeCard(Card::Free);
        if (!card) continue;
        card->drawCard(codes.at(i), PoolGeometry::tableSlot(m_side, i, n), 0, time, 0, showFace, i);
    }
    recentreHand(time);
}

// Entry t of found is the index in cards of the beater for target t; an index out of range is
// skipped. For found 1, 0 the second card takes the first target's position and the first card the
// second's. The result is shorter than targets when one of them has no beater, which
// moveCardToTable2 checks.
std::vector<Card*> PlayerCards::moveCardsPositions(const std::vector<Card*>& targets,
                                                   const std::vector<Card*>& cards,
                                                   const QString& trumpLetter) {
    QStringList targetCodes, cardCodes;
    for (Card* t : targets) targetCodes.append(t->cardValue());
    for (Card* c : cards) {
        cardCodes.append(c->cardValue());
        c->cardScore2 = CardsTableRules::comparisonScore(c->cardValue(), trumpLetter);
    }
    const QList<int> found = CardsTableRules::matchBeaters(targetCodes, cardCodes, trumpLetter);
    std::vector<Card*> beaters;
    for (int t = 0; t < found.size(); ++t) {
        const int at = found.at(t);
        if (at < 0 || at >= static_cast<int>(cards.size())) continue;
        Card* beater = cards[static_cast<size_t>(at)];
        beater->setPositionIndex(targets[static_cast<size_t>(t)]->cardPosIndex());
        beaters.push_back(beater);
    }
    return beaters;
}

// Lays the cards at the positions of those they beat when the cards and targets pair off
// completely; otherwise they go down as a plain row. Two cards against two targets with only one
// beater therefore make a plain row. The covering route leaves m_chosen for the caller to clear.
void PlayerCards::moveCardToTable2(const QStringList& given, const std::vector<Card*>& targets,
                                   const QString& trumpLetter, bool showFace, double time) {
    const QStringList codes = given;
    std::vector<Card*> cards;
    for (const QString& code : codes) {
        for (const auto& c : m_cards)
            if (c->cardValue() == code) {
                cards.push_back(c.get());
                break;
            }
    }
    const auto beaters = moveCardsPositions(targets, cards, trumpLetter);
    raiseInArea();
    if (!targets.empty() && cards.size() == targets.size() && beaters.size() == cards.size()) {
        const int n = static_cast<int>(beaters.size());
        for (Card* b : beaters)
            b->drawCard(b->cardValue(), PoolGeometry::tableSlot(m_side, b->cardPosIndex(), n), 0, time, 0,
                        showFace, b->cardPosIndex());
        recentreHand(time);
        return;
    }
    moveCardToTable(codes, showFace, time);
}

// Accepts cards of both pools. The other side's cards are copied onto free views of this pool, set
// where the originals lie, and then sent to the stack with the pool's own. The originals must keep
// their codes and positions until this returns.
void PlayerCards::addCardsToStack(const std::vector<Card*>& given) {
    std::vector<Card*> own, copies;
    std::vector<Card*> sources;
    for (Card* g : given) {
        Card* mine = nullptr;
        for (const auto& c : m_cards)
            if (c->cardState() == Card::Table && c->cardValue() == g->cardValue() &&
                std::find(own.begin(), own.end(), c.get()) == own.end()) {
                mine = c.get();
                break;
            }
        if (mine) {
            own.push_back(mine);
            continue;
        }
        Card* copy = freeCard(Card::Free);
        if (!copy) continue;
        copy->setCardByType(g->cardValue());
        // Takes the view out of the Free state: on the rival's side freeCard looks at the state
        // alone and could return it again for the next card.
        copy->flipCardOnPoint(Card::Table, QPointF(copy->x(), copy->y()), true, 0);
        copies.push_back(copy);
    }
    std::vector<Card*> list = own;
    list.insert(list.end(), copies.begin(), copies.end());
    for (Card* card : list) {
        const Card* source = nullptr;
        for (Card* g : given)
            if (g->cardValue() == card->cardValue()) {
                source = g;
                break;
            }
        if (!source) continue;
        // The other side's table row lies across the middle of the table from this pool.
        double y = source->y();
        // The sign tells whose row the source lies in: for the player's pool a y of -200 is kept
        // and 200 is replaced by takenY. The rival's pool mirrors this.
        if (m_side == Side::Player && y > 0) y = PoolGeometry::takenY(m_side);
        if (m_side == Side::Rival && y < 0) y = PoolGeometry::takenY(m_side);
        card->flipCardOnPoint(Card::Table, QPointF(source->x(), y), true, 0, 0, source->rotation());
        if (std::find(own.begin(), own.end(), card) != own.end()) setChildIndex(card, numChildren() - 1);
    }
    // After the reversal the copies leave first and the own cards last, 0.05 s apart.
    std::reverse(list.begin(), list.end());
    const int count = static_cast<int>(list.size());
    for (int i = 0; i < count; ++i) {
        Card* card = list[static_cast<size_t>(i)];
        card->flipCardOnPoint(Card::Stack, PoolGeometry::stackPoint(m_side), false, 0.05, i * 0.05);
        // Of 6 cards, those with i from 3 to 5 get the shadow; of 3 or fewer, each one does.
        if (i >= count - 3) card->setFilters({stackShadow()});
    }
}

// Draws a stack from three fixed codes, whatever cards were really taken. When three views are
// found, H03 ends at the stack point, H02 one spread further and H01 two.
void PlayerCards::addCardsToStackVisually() {
    const QStringList codes{QStringLiteral("H01"), QStringLiteral("H02"), QStringLiteral("H03")};
    std::vector<Card*> list;
    for (const QString& code : codes) {
        Card* card = handCardWithCode(code);
        if (!card) card = freeCard(Card::Free);
        if (!card) continue;
        const QPointF stack = PoolGeometry::stackPoint(m_side);
        card->setCardByType(code);
        card->flipCardOnPoint(Card::Stack, stack, false, 0);
        list.push_back(card);
    }
    std::reverse(list.begin(), list.end());
    const QPointF stack = PoolGeometry::stackPoint(m_side);
    for (int i = 0; i < static_cast<int>(list.size()); ++i)
        list[static_cast<size_t>(i)]->flipCardOnPoint(
            Card::Stack, stack + QPointF(PoolGeometry::stackSpread(m_side) * i, 0), false, 0);
}

void PlayerCards::resetStackCards() {
    const auto stack = getCards(Card::Stack);
    const int n = static_cast<int>(stack.size());
    // Keeps the first three stack views and the last, in pool order: of 6, those at 3 and 4 are
    // reset. With 4 or fewer nothing happens.
    for (int i = 3; i < n - 1; ++i) {
        stack[static_cast<size_t>(i)]->resetCard(false, PoolGeometry::homePoint(m_side));
        stack[static_cast<size_t>(i)]->setFilters({});
    }
}

void PlayerCards::resetCards(bool animate) {
    resetCards(animate, allCards());
}

void PlayerCards::resetCards(bool animate, const std::vector<Card*>& cards) {
    // The whole choice is dropped even when only some cards are given, such as those on the table.
    m_chosen.clear();
    for (int i = 0; i < static_cast<int>(cards.size()); ++i) {
        Card* card = cards[static_cast<size_t>(i)];
        card->resetCard(animate, PoolGeometry::homePoint(m_side), animate ? i * 0.1 : 0);
        card->setFilters({});
    }
}

// Follows the order of choice and leaves out cards no longer in the hand.
std::vector<Card*> PlayerCards::selectedCards() const {
    std::vector<Card*> out;
    for (const QString& code : m_chosen)
        if (Card* c = handCardWithCode(code)) out.push_back(c);
    return out;
}

// Unlike selectedCards, this accepts views in any state and follows pool order.
std::vector<Card*> PlayerCards::highlightedCards() const {
    std::vector<Card*> out;
    for (const auto& c : m_cards)
        for (const QString& code : m_chosen)
            if (c->cardValue() == code) out.push_back(c.get());
    return out;
}

}  // namespace bura
