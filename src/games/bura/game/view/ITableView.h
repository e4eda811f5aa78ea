#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include "games/bura/game/model/CardsArea.h"
#include "games/bura/game/view/IScreen.h"

namespace bura {

// The table screen as the table drawing drives it: the cards area's pools (which the drawing
// changes first, then asks the screen to show), the action buttons, the right panel and the two
// countdown bars. Every drawing call has an empty default, so a headless screen draws nothing.
class ITableView : public virtual IScreen {
public:
    virtual CardsArea& cardsArea() = 0;
    virtual double tableWidth() const = 0;
    virtual void resetView() {}

    // Cards, after the pools changed
    virtual void cardsReset(bool /*animate*/) {}
    virtual void cardsDealt() {}
    virtual void trumpShown() {}
    virtual void playerCardsToTable(const QStringList& /*codes*/, bool /*faceUp*/) {}
    virtual void rivalCardsToTable(const QList<int>& /*cardIds*/, bool /*faceUp*/) {}
    virtual void trickTaken(bool /*byPlayer*/) {}
    virtual void stacksShown() {}
    virtual void setHandEnabled(bool /*enabled*/) {}
    virtual void addFlopCards(const QStringList& /*codes*/, int /*total*/) {}

    // Action buttons
    virtual void showButtons(const QList<int>& /*codes*/) {}
    virtual void updateButtonsByCases(bool /*move*/, bool /*pass*/, bool /*canDouble*/) {}
    virtual void setButtonsActive(bool /*active*/, bool /*move*/, bool /*pass*/, bool /*canDouble*/) {}
    virtual void hideButtons() {}
    virtual void showCachedButtons() {}

    // Panel
    virtual void setBalance(const QString& /*text*/) {}
    virtual void setBet(const QString& /*text*/) {}
    virtual void setScoreCount(const QString& /*text*/) {}
    virtual void setRulesKey(const QString& /*key*/) {}
    virtual void setTableId(const QString& /*id*/) {}
    virtual void setNames(const QString& /*player*/, const QString& /*rival*/) {}
    virtual void setScores(int /*player*/, int /*rival*/) {}
    virtual void resetTimers() {}
    virtual void startTimer(bool /*player*/, int /*seconds*/, int /*wholeSeconds*/) {}
};

}  // namespace bura
