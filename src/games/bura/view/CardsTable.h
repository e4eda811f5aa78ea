#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

#include "games/bura/game/model/CardsArea.h"
#include "games/bura/game/view/ITableView.h"
#include "platform/display/Sprite.h"

namespace bura {

class Card;
class CardDeck;
class PlayerCards;

// The cards area on screen: the deck and the two pools in the 1500 x 1000 design frame, drawn from the cards
// model after the table drawing changed it. Taps choose cards only as the model allows; every
// choice change raises the choice notification.
class CardsTable : public platform::Sprite, public ITableView {
public:
    static constexpr double designWidth = 1500;
    static constexpr double designHeight = 1000;
    // Putting cards on the table.
    static constexpr double moveTime = 0.5;
    static constexpr double deckX = 1300;
    static constexpr double deckY = 430;

    CardsTable();
    ~CardsTable() override;

    // IScreen
    void setActive(bool active, bool removeOthers) override;
    bool viewActive() const override { return visible(); }
    void resize(double width, double height, double top) override;

    // ITableView: cards
    CardsArea& cardsArea() override { return m_model; }
    double tableWidth() const override { return designWidth * scaleX(); }
    void resetView() override { cardsReset(false); }
    void cardsReset(bool animate) override;
    void cardsDealt() override;
    void trumpShown() override;
    void playerCardsToTable(const QStringList& codes, bool faceUp) override;
    void rivalCardsToTable(const QList<int>& cardIds, bool faceUp) override;
    void trickTaken(bool byPlayer) override;
    void stacksShown() override;
    void setHandEnabled(bool enabled) override;

    CardDeck* deck() const { return m_deck.get(); }
    PlayerCards* playerPool() const { return m_player.get(); }
    PlayerCards* rivalPool() const { return m_rival.get(); }
    const QString& trumpLetter() const { return m_trumpLetter; }

private:
    void onChoose(Card* card, bool choose);
    // The pool's chosen cards raised as the model's choice says, after a deal lowered them.
    void raiseModelChoice();

    CardsArea m_model;
    std::shared_ptr<platform::Sprite> m_frame;
    std::shared_ptr<CardDeck> m_deck;
    std::shared_ptr<PlayerCards> m_player;
    std::shared_ptr<PlayerCards> m_rival;
    QString m_trumpLetter;
};

}  // namespace bura
