#pragma once

#include <memory>

#include "platform/display/Sprite.h"

namespace bura {

class CardsTable;
class ScoreCards;
class TableBG;

// The table area left of the panel: the felt, the cards area fitted and centred in it, and the
// hand-end display over them.
class Table : public platform::Sprite {
public:
    Table();
    ~Table() override;

    // Clears both hands, the table cards and the deck at once.
    void reset();
    void resize(double width, double height);

    CardsTable* cardsTable() const { return m_cards.get(); }
    ScoreCards* scoreCards() const { return m_scoreCards.get(); }
    TableBG* background() const { return m_background.get(); }

private:
    std::shared_ptr<TableBG> m_background;
    std::shared_ptr<CardsTable> m_cards;
    std::shared_ptr<ScoreCards> m_scoreCards;
};

}  // namespace bura
