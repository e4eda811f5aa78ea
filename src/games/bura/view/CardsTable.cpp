/*
 * Joins the cards model to its views. Deals and the trump are read from m_model, while moves
 * arrive with their codes or ids and are passed on to the pools. A tap travels the other way: the
 * player's pool raises an event, onChoose asks the model, and the pool's callback then sends the
 * notification. m_trumpLetter is read back from the deck after its trump changes, and the player's
 * moves need it to match beating cards.
 */
#include "games/bura/view/CardsTable.h"

#include <algorithm>

#include "games/bura/game/Events/BuraEvent.h"
#include "games/bura/game/enums/CardEnums.h"
#include "games/bura/game/geometry/PoolGeometry.h"
#include "games/bura/game/notify.h"
#include "games/bura/view/Card.h"
#include "games/bura/view/CardDeck.h"
#include "games/bura/view/PlayerCards.h"
#include "platform/bus/Facade.h"

namespace bura {

namespace {

// The codes only number the cards: 3 gives 00, 01, 02. A negative count gives an empty list, and a
// large one stops at the pool's size.
QStringList rivalCodes(int count) {
    QStringList codes;
    for (int i = 0; i < std::clamp(count, 0, PlayerCards::poolSize); ++i)
        codes.append(QStringLiteral("0%1").arg(i));
    return codes;
}

}  // namespace

CardsTable::CardsTable()
    : m_frame(std::make_shared<platform::Sprite>()),
      m_deck(std::make_shared<CardDeck>()),
      m_player(std::make_shared<PlayerCards>(PoolGeometry::Side::Player)),
      m_rival(std::make_shared<PlayerCards>(PoolGeometry::Side::Rival)) {
    m_frame->setName(QStringLiteral("areal"));
    m_frame->graphics().beginFill(0x000000, 0);
    m_frame->graphics().drawRect(0, 0, designWidth, designHeight);
    m_frame->graphics().endFill();
    m_frame->setMouseEnabled(false);
    addChild(m_frame);
    m_deck->setX(deckX);
    m_deck->setY(deckY);
    addChild(m_deck);
    for (auto* pool : {m_player.get(), m_rival.get()}) {
        const QPointF origin = PoolGeometry::origin(pool->side());
        pool->setX(origin.x());
        pool->setY(origin.y());
    }
    addChild(m_player);
    addChild(m_rival);
    // The pool's constructor leaves the player's input on, so it is switched off until
    // setHandEnabled turns it on.
    m_player->setInputEnabled(false);
    m_player->addEventListener(BuraEvent::CARD_CHOOSED, this, [this](platform::Event& e) {
        // The pointer form of any_cast gives null when the event carries no Card*, and the event
        // is then ignored.
        if (auto* card = std::any_cast<Card*>(&static_cast<BuraEvent&>(e).obj)) onChoose(*card, true);
    });
    m_player->addEventListener(BuraEvent::CARD_UNCHOOSED, this, [this](platform::Event& e) {
        if (auto* card = std::any_cast<Card*>(&static_cast<BuraEvent&>(e).obj)) onChoose(*card, false);
    });
    m_player->onChoiceChanged = [] {
        platform::Facade::getInstance().sendNotification(notify::CARD_CHOOSED);
    };
}

CardsTable::~CardsTable() = default;

void CardsTable::setActive(bool active, bool /*removeOthers*/) {
    setVisible(active);
}

void CardsTable::resize(double width, double height, double top) {
    if (width <= 0 || height <= 0) return;
    // The smaller ratio keeps the whole frame in view. For 1920 x 1080 with top 80 the ratios are
    // 1.28 and 1, so the scale is 1, x is 210 and y is 80.
    const double scale = std::min(width / designWidth, (height - top) / designHeight);
    if (scale <= 0) return;
    setScaleX(scale);
    setScaleY(scale);
    setX((width - designWidth * scale) / 2);
    setY(top);
}

void CardsTable::onChoose(Card* card, bool choose) {
    if (!card) return;
    // The model decides: with the rival's cards out, no more than it put down.
    if (choose) {
        if (m_model.choose(card->cardValue())) m_player->cardChoosed(card);
    } else {
        m_model.unchoose(card->cardValue());
        m_player->cardUnChoosed(card);
    }
}

void CardsTable::cardsReset(bool animate) {
    m_player->resetCards(animate);
    m_rival->resetCards(animate);
    m_deck->reset();
    m_trumpLetter = m_deck->trumpCardType2();
}

void CardsTable::cardsDealt() {
    m_rival->dealCards(rivalCodes(m_model.rivalHandCount()), true);
    m_player->dealCards(m_model.playerHand(), true);
    // Has to follow the player's deal, because the cards to raise must already be in the hand.
    raiseModelChoice();
    m_deck->hideCards(std::max(0, m_model.deckCount()));
}

void CardsTable::raiseModelChoice() {
    for (const QString& code : m_model.playerChosenCards())
        for (Card* card : m_player->getCards(Card::Hand))
            if (card->cardValue() == code && !card->choosed()) {
                // The list is filled directly instead of through cardChoosed, so onChoiceChanged
                // does not run here.
                card->chooseCard();
                m_player->chosenCards().append(code);
            }
}

void CardsTable::trumpShown() {
    m_deck->addTrumpCard(m_model.trumpCode());
    m_trumpLetter = m_deck->trumpCardType2();
}

void CardsTable::playerCardsToTable(const QStringList& codes, bool faceUp) {
    m_player->moveCardToTable2(codes, m_rival->getTableCards(), m_trumpLetter, faceUp, moveTime);
    // moveCardToTable2 clears the list only when it falls back to the plain row; the covering
    // route relies on this line.
    m_player->chosenCards().clear();
}

void CardsTable::rivalCardsToTable(const QList<int>& cardIds, bool faceUp) {
    m_rival->moveCardToTable(CardEnums::getCardStrings(cardIds), faceUp, moveTime);
}

void CardsTable::trickTaken(bool byPlayer) {
    PlayerCards& taker = byPlayer ? *m_player : *m_rival;
    PlayerCards& other = byPlayer ? *m_rival : *m_player;
    std::vector<Card*> cards = m_rival->getTableCards();
    for (Card* c : m_player->getTableCards()) cards.push_back(c);
    // The taker reads codes and positions from the other side's views, so those are reset only
    // afterwards.
    taker.addCardsToStack(cards);
    other.resetCards(false, other.getTableCards());
}

void CardsTable::stacksShown() {
    if (m_model.playerStack() > 0) m_player->addCardsToStackVisually();
    if (m_model.rivalStack() > 0) m_rival->addCardsToStackVisually();
}

void CardsTable::setHandEnabled(bool enabled) {
    m_player->setInputEnabled(enabled);
}

}  // namespace bura
