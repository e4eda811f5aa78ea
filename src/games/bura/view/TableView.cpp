/*
 * Puts the table screen together from two children and passes each facade call on to one of them.
 * Calls about cards go through the table area's CardsTable, while buttons, facts, names, scores
 * and countdowns go to the panel. The class adds no state beyond the two children. Layout has one
 * fixed order: the panel is sized first, because the table takes the width the scaled panel
 * leaves.
 */
#include "games/bura/view/TableView.h"

#include <algorithm>

#include "games/bura/view/CardsTable.h"
#include "games/bura/view/PanelButtons.h"
#include "games/bura/view/ScoreCards.h"
#include "games/bura/view/Table.h"
#include "games/bura/view/TablePanel.h"

namespace bura {

namespace {

// Text that does not parse, the empty string included, counts as 0. Parsing ignores the user's
// locale: "12.50" gives 12.5, but "12,50" gives 0.
double number(const QString& text) {
    bool ok = false;
    const double value = text.toDouble(&ok);
    return ok ? value : 0.0;
}

}  // namespace

TableView::TableView() : m_table(std::make_shared<Table>()), m_panel(std::make_shared<TablePanel>()) {
    container()->addChild(m_table);
    container()->addChild(m_panel);
}

TableView::~TableView() = default;

void TableView::setActive(bool active, bool removeOthers) {
    kit::BaseView::setActive(active, false, removeOthers);
}

// The base takes the offset first, so the arguments change order here. The layout then uses the
// stored sizes, since an argument below 0 means "keep". Until both sizes are known nothing is laid
// out.
void TableView::resize(double width, double height, double top) {
    kit::BaseView::resize(top, width, height);
    const double w = storedWidth();
    const double h = storedHeight();
    if (w <= 0 || h <= 0) return;
    // Must come before the table, because tableWidth() reads the panel's scale. At 960 x 540 the
    // panel scales to 0.5 and takes 270, leaving 690 for the table.
    m_panel->resize(w, h);
    m_table->resize(tableWidth(), h);
}

// Held at 0 for a screen narrower than the scaled panel, so the table never gets a negative width.
double TableView::tableWidth() const {
    return std::max(0.0, storedWidth() - TablePanel::designWidth * m_panel->scaleX());
}

PanelButtons* TableView::buttons() const {
    return m_panel->buttons();
}

CardsTable* TableView::cardsTable() const {
    return m_table->cardsTable();
}

CardsArea& TableView::cardsArea() {
    return cardsTable()->cardsArea();
}

void TableView::resetView() {
    m_panel->reset();
    m_table->reset();
}

void TableView::cardsReset(bool animate) {
    cardsTable()->cardsReset(animate);
}

void TableView::cardsDealt() {
    cardsTable()->cardsDealt();
}

void TableView::trumpShown() {
    cardsTable()->trumpShown();
}

void TableView::playerCardsToTable(const QStringList& codes, bool faceUp) {
    cardsTable()->playerCardsToTable(codes, faceUp);
}

void TableView::rivalCardsToTable(const QList<int>& cardIds, bool faceUp) {
    cardsTable()->rivalCardsToTable(cardIds, faceUp);
}

void TableView::trickTaken(bool byPlayer) {
    cardsTable()->trickTaken(byPlayer);
}

void TableView::stacksShown() {
    cardsTable()->stacksShown();
}

void TableView::setHandEnabled(bool enabled) {
    cardsTable()->setHandEnabled(enabled);
}

// An empty list leaves the display as it is, and its total is dropped too.
void TableView::addFlopCards(const QStringList& codes, int total) {
    if (!codes.isEmpty()) m_table->scoreCards()->showCards(codes, total);
}

void TableView::showButtons(const QList<int>& codes) {
    buttons()->showButtons(codes);
}

void TableView::updateButtonsByCases(bool move, bool pass, bool canDouble) {
    buttons()->updateButtonsByCases(move, pass, canDouble);
}

void TableView::setButtonsActive(bool active, bool move, bool pass, bool canDouble) {
    buttons()->setButtonsActive(active, move, pass, canDouble);
}

void TableView::hideButtons() {
    buttons()->hideButtons();
}

void TableView::showCachedButtons() {
    buttons()->showCachedButtons();
}

void TableView::setBalance(const QString& text) {
    m_panel->updateBallance(number(text));
}

void TableView::setBet(const QString& text) {
    m_panel->updateBet(number(text));
}

// The fraction is cut off, not rounded: "3.9" shows as 3.
void TableView::setScoreCount(const QString& text) {
    m_panel->updateGameScore(static_cast<int>(number(text)));
}

void TableView::setRulesKey(const QString& key) {
    m_panel->updateThreeOfAKind(key);
}

void TableView::setTableId(const QString& id) {
    m_panel->updateGameID(id);
}

// Number 1 on the panel is the player and number 2 the rival, as in setScores and startTimer.
void TableView::setNames(const QString& player, const QString& rival) {
    m_panel->setPlayer1Name(player);
    m_panel->setPlayer2Name(rival);
}

void TableView::setScores(int player, int rival) {
    m_panel->setPlayer1Score(player);
    m_panel->setPlayer2Score(rival);
}

void TableView::resetTimers() {
    m_panel->stopTimers();
}

// Nothing here stops the other side's countdown; resetTimers stops both.
void TableView::startTimer(bool player, int seconds, int wholeSeconds) {
    if (player)
        m_panel->startPlayer1Timer(seconds, wholeSeconds);
    else
        m_panel->startPlayer2Timer(seconds, wholeSeconds);
}

}  // namespace bura
