/*
 * Stacks the background, the cards area and the score display in that drawing order and sizes them
 * together. The background fills the given area, while the cards keep their design proportions and
 * the score display follows the place and width they end up with.
 */
#include "games/bura/view/Table.h"

#include <algorithm>

#include "games/bura/view/CardsTable.h"
#include "games/bura/view/ScoreCards.h"
#include "games/bura/view/TableBG.h"

namespace bura {

Table::Table()
    : m_background(std::make_shared<TableBG>()),
      m_cards(std::make_shared<CardsTable>()),
      m_scoreCards(std::make_shared<ScoreCards>()) {
    addChild(m_background);
    addChild(m_cards);
    addChild(m_scoreCards);
}

Table::~Table() = default;

void Table::reset() {
    m_cards->cardsArea().reset();
    m_cards->cardsReset(false);
}

void Table::resize(double width, double height) {
    if (width <= 0 || height <= 0) return;
    m_background->resize(width, height);
    // Fits by width first and falls back to the height when the result would be too tall, so the
    // spare space lies on one axis only.
    double scale = width / CardsTable::designWidth;
    if (CardsTable::designHeight * scale > height) scale = height / CardsTable::designHeight;
    m_cards->setScaleX(scale);
    m_cards->setScaleY(scale);
    const double cardsW = CardsTable::designWidth * scale;
    m_cards->setX((width - cardsW) / 2);
    m_cards->setY((height - CardsTable::designHeight * scale) / 2);
    // It shares the cards' left edge and width but gets the full height, in which it centres
    // itself.
    m_scoreCards->setX(m_cards->x());
    m_scoreCards->resize(cardsW, height);
}

}  // namespace bura
