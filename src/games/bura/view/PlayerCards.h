#pragma once

#include <QList>
#include <QPointF>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

#include "games/bura/game/geometry/PoolGeometry.h"
#include "platform/display/Sprite.h"

namespace bura {

class Card;

// One side's pool of ten card views: its hand, its table row and its stack of taken cards. The
// player's hand is face up and takes taps; the rival's is face down. The cards area places the
// pool at its origin and tells it what to do.
class PlayerCards : public platform::Sprite {
public:
    using Side = PoolGeometry::Side;
    static constexpr int poolSize = 10;

    explicit PlayerCards(Side side);
    ~PlayerCards() override;

    Side side() const { return m_side; }

    // Deals a hand row: kept hand cards first, then new ones from the home point.
    void dealCards(QStringList codes, bool animate = true, bool clearChosen = true);
    // The cards area's answers to a tap.
    void cardChoosed(Card* card);
    void cardUnChoosed(Card* card);
    // Puts cards on the table in list order (the chosen list when none is given).
    void moveCardToTable(const QStringList& codes, bool showFace = true, double time = 0.1);
    void moveChosenToTable(bool showFace = true, double time = 0.1);
    // Puts the cards on the table over the targets they beat, or in list order when they do not
    // all beat one target each.
    void moveCardToTable2(const QStringList& codes, const std::vector<Card*>& targets,
                          const QString& trumpLetter, bool showFace = true, double time = 0.5);
    // The beaters found for the targets, in the order of their targets; each takes its target's slot.
    std::vector<Card*> moveCardsPositions(const std::vector<Card*>& targets, const std::vector<Card*>& cards,
                                          const QString& trumpLetter);
    // Takes a trick into this pool's stack, given both sides' table cards, the rival's first.
    void addCardsToStack(const std::vector<Card*>& cards);
    // Three face-down cards at the stack point, for a side that took cards before a rejoin.
    void addCardsToStackVisually();
    // Keeps the stack's first three cards and its last.
    void resetStackCards();
    // Frees the cards (all ten when none are given) and empties the chosen list.
    void resetCards(bool animate = false);
    void resetCards(bool animate, const std::vector<Card*>& cards);

    std::vector<Card*> getCards(int state) const;
    std::vector<Card*> getTableCards() const;
    std::vector<Card*> allCards() const;
    QStringList& chosenCards() { return m_chosen; }
    std::vector<Card*> selectedCards() const;
    std::vector<Card*> highlightedCards() const;

    // Taps on hand cards are taken only while enabled (the player's pool).
    void setInputEnabled(bool enabled);
    // After every choose and unchoose.
    std::function<void()> onChoiceChanged;

private:
    Card* freeCard(int state) const;
    Card* handCardWithCode(const QString& code) const;
    void recentreHand(double time);
    void raiseInArea();
    void onTap(Card* card);

    Side m_side;
    std::vector<std::shared_ptr<Card>> m_cards;
    QStringList m_chosen;
};

}  // namespace bura
