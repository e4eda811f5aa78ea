#pragma once

#include <memory>

#include "games/bura/game/view/ITableView.h"
#include "kit/lobbyview/BaseView.h"

namespace bura {

class CardsTable;
class PanelButtons;
class Table;
class TablePanel;

// The card table screen and the one facade the module draws it through: the table area (felt,
// cards area, hand-end display) on the left and the panel on the right, scaled to the screen
// height and docked at the right edge. Built empty; only the game state's messages fill it.
// Leaving the display resets it.
class TableView : public kit::BaseView, public ITableView {
public:
    TableView();
    ~TableView() override;

    // IScreen
    void setActive(bool active, bool removeOthers) override;
    bool viewActive() const override { return kit::BaseView::viewActive(); }
    void stopMove() override { kit::BaseView::stopMove(); }
    // Sizes below 0 and a vertical offset of 0 keep the stored ones.
    void resize(double width, double height, double top) override;

    // ITableView: cards
    CardsArea& cardsArea() override;
    double tableWidth() const override;
    void resetView() override;
    void cardsReset(bool animate) override;
    void cardsDealt() override;
    void trumpShown() override;
    void playerCardsToTable(const QStringList& codes, bool faceUp) override;
    void rivalCardsToTable(const QList<int>& cardIds, bool faceUp) override;
    void trickTaken(bool byPlayer) override;
    void stacksShown() override;
    void setHandEnabled(bool enabled) override;
    void addFlopCards(const QStringList& codes, int total) override;

    // ITableView: action buttons
    void showButtons(const QList<int>& codes) override;
    void updateButtonsByCases(bool move, bool pass, bool canDouble) override;
    void setButtonsActive(bool active, bool move, bool pass, bool canDouble) override;
    void hideButtons() override;
    void showCachedButtons() override;

    // ITableView: panel
    void setBalance(const QString& text) override;
    void setBet(const QString& text) override;
    void setScoreCount(const QString& text) override;
    void setRulesKey(const QString& key) override;
    void setTableId(const QString& id) override;
    void setNames(const QString& player, const QString& rival) override;
    void setScores(int player, int rival) override;
    void resetTimers() override;
    void startTimer(bool player, int seconds, int wholeSeconds) override;

    PanelButtons* buttons() const;
    CardsTable* cardsTable() const;
    Table* table() const { return m_table.get(); }
    TablePanel* panel() const { return m_panel.get(); }

protected:
    void onRemoved() override { resetView(); }

private:
    std::shared_ptr<Table> m_table;
    std::shared_ptr<TablePanel> m_panel;
};

}  // namespace bura
