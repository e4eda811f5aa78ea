/*
 * Shows the deck by fading and sliding a fixed set of card views made in the constructor.
 * addTrumpCard brings up the trump and the pile, hideCards follows the falling count and ends in
 * removeTrumpCard, and reset hides the views for the next round. What is on show is kept only in
 * the views themselves, as their opacity, position and code.
 */
#include "games/bura/view/CardDeck.h"

#include "games/bura/view/Card.h"
#include "platform/tween/Tweens.h"

namespace bura {

CardDeck::CardDeck()
    : m_shadow(std::make_shared<Card>(QString(), true)), m_trump(std::make_shared<Card>(QString(), true)) {
    setMouseChildren(false);
    for (auto* trump : {m_shadow.get(), m_trump.get()})
        trump->flipCardOnPoint(Card::Hand, {trumpX, trumpY}, true, 0);
    addChild(m_shadow);
    addChild(m_trump);
    for (int i = 0; i < pileSlots; ++i) {
        auto card = std::make_shared<Card>(QString(), false);
        card->flipCardOnPoint(Card::Hand, {-pileStep * i, -pileStep * i}, false, 0);
        m_pile[static_cast<size_t>(i)] = card;
        addChild(card);
    }
    reset();
}

CardDeck::~CardDeck() {
    for (const auto& c : m_pile) platform::tweens().killTweensOf(c.get());
}

void CardDeck::fade(Card& card, double alpha, double seconds, double delay) {
    platform::TweenVars vars;
    vars.alpha = alpha;
    vars.delay = delay;
    platform::tweens().to(&card, seconds, std::move(vars));
}

void CardDeck::addTrumpCard(const QString& code) {
    m_shadow->setCardByType(code);
    m_trump->setCardByType(code);
    // The slide starts at the deck's origin, where pile slot 0 lies, and ends at trumpX, trumpY.
    m_trump->setX(0);
    m_trump->setY(0);
    platform::TweenVars slide;
    slide.x = trumpX;
    slide.y = trumpY;
    slide.alpha = 1;
    platform::tweens().to(m_trump.get(), 0.1, std::move(slide));
    fade(*m_shadow, 0.5, 0.1);
    showCards();
}

void CardDeck::showCards() {
    for (int i = 0; i < pileSlots - 1; ++i) fade(*m_pile[static_cast<size_t>(i)], 1, 0.1, 0.1);
}

void CardDeck::hideCards(int count, bool removeShadow) {
    if (count >= 6) return;
    const int keep = count <= 0 ? 0 : count;
    // With 3 left, slots 4 and 3 fade out and 0 to 2 stay; with 5 the loop does nothing.
    for (int i = pileSlots - 1; i >= keep; --i) fade(*m_pile[static_cast<size_t>(i)], 0, 0.1);
    if (count <= 0) removeTrumpCard(removeShadow);
}

void CardDeck::removeTrumpCard(bool removeShadow) {
    platform::TweenVars out;
    out.x = trumpX + 160;
    out.alpha = 0;
    platform::tweens().to(m_trump.get(), 0.2, std::move(out));
    if (removeShadow) fade(*m_shadow, 0, 0.2);
}

void CardDeck::reset() {
    for (const auto& c : m_pile) {
        // A tween still running would go on writing opacity after the reset, so it is stopped
        // first.
        platform::tweens().killTweensOf(c.get());
        c->setAlpha(0);
    }
    for (auto* trump : {m_shadow.get(), m_trump.get()}) {
        platform::tweens().killTweensOf(trump);
        trump->setAlpha(0);
        trump->setX(trumpX);
        trump->setCardByType({});
    }
}

QString CardDeck::trumpCardType2() const {
    // A value such as H01 gives H; an empty value gives an empty string.
    return m_trump->cardValue().left(1);
}

}  // namespace bura
