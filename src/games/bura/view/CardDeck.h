#pragma once

#include <QString>

#include <array>
#include <memory>

#include "platform/display/Sprite.h"

namespace bura {

class Card;

// The deck on the table: a pile of five face-down slots and the trump card, with a half
// transparent copy of it that stays once the deck is used up, so the trump suit stays in view.
class CardDeck : public platform::Sprite {
public:
    static constexpr int pileSlots = 5;
    static constexpr double pileStep = 3;
    static constexpr double trumpX = -150;
    static constexpr double trumpY = 20;

    CardDeck();
    ~CardDeck() override;

    // Both trump views take the code; the trump slides in, the shadow fades to half, the pile shows.
    void addTrumpCard(const QString& code);
    // The four lower pile slots fade in.
    void showCards();
    // Pile slots by the count of cards left in the deck: c remain below 5; at 0 the trump leaves too.
    void hideCards(int count, bool removeShadow = false);
    void removeTrumpCard(bool removeShadow = false);
    // Everything hidden at once.
    void reset();
    QString trumpCardType2() const;

    Card* pileSlot(int i) const { return m_pile.at(static_cast<size_t>(i)).get(); }
    Card* trumpCard() const { return m_trump.get(); }
    Card* trumpShadow() const { return m_shadow.get(); }

private:
    static void fade(Card& card, double alpha, double seconds, double delay = 0);

    std::array<std::shared_ptr<Card>, pileSlots> m_pile;
    std::shared_ptr<Card> m_shadow;
    std::shared_ptr<Card> m_trump;
};

}  // namespace bura
