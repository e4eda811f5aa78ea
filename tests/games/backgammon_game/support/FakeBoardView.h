/*
 * Takes the board view's place on the bus and turns a restored position into checkers on two
 * boards. A restore notification carries one string per place; the view keeps the raw list, writes
 * the same values to its own shown board and to the caller's virtual board, and then runs the
 * optional callback. Its other getters hand plain public fields to the code that reads the board
 * context, so a test changes the context by assigning to them.
 */
#pragma once

#include <QStringList>

#include <functional>

#include "games/backgammon_game/calculations/CheckerBoard.h"
#include "games/backgammon_game/calculations/IBoardStringContext.h"
#include "games/backgammon_game/controller/IBoardView.h"
#include "games/backgammon_game/enums/NotificationNames.h"
#include "platform/bus/Mediator.h"

namespace bgtest {

// The board view as the game logic sees it: the board mediator hears the restore notification
// and rebuilds the shown and the virtual board at once; it also serves as the codec's context.
class FakeBoardView : public platform::Mediator, public bg::IBoardView, public bg::IBoardStringContext {
public:
    // The virtual board is held by reference and must outlive this view. The callback may be left
    // empty.
    explicit FakeBoardView(bg::CheckerBoard& virtualBoard, std::function<void()> onRestore = {})
        : platform::Mediator(bg::notes::MEDIATOR_OF_GAME_BOARD),
          m_virtual(virtualBoard),
          m_onRestore(std::move(onRestore)) {}

    QStringList listNotificationInterests() const override { return {bg::notes::RESTORE_BOARD_STATE}; }
    void handleNotification(const platform::Notification& n) override {
        // Without a string list in the body nothing is restored or recorded.
        if (const QStringList* position = n.bodyAs<QStringList>()) setNewCheckerAlignment(*position);
    }

    void setNewCheckerAlignment(const QStringList& position) override {
        restored.push_back(position);
        for (int i = 0; i < bg::CheckerBoard::PLACE_COUNT; ++i) {
            // An entry is "count:colour", so "3:2" means three checkers of colour 2. An entry that
            // is empty or beyond the end of the list parses as 0 and 0, so a short list empties
            // the remaining places.
            const QStringList p = position.value(i).split(':');
            shown.getCheckerPlaceOn(i).resetTo(p.value(0).toInt(), p.value(1).toUInt());
            m_virtual.getCheckerPlaceOn(i).resetTo(p.value(0).toInt(), p.value(1).toUInt());
        }
        // Called last, so the callback finds both boards complete.
        if (m_onRestore) m_onRestore();
    }
    void killTweens() override { ++tweenKills; }

    unsigned userColor() const override { return color; }
    unsigned gameType() const override { return type; }
    bool isWatching() const override { return watching; }
    bool isCurrentForViewer() const override { return currentForViewer; }
    int shownCount(int place) const override { return shown.getCheckerPlaceOn(place).numCheckers(); }
    // An empty place has no top checker and reports colour 0.
    unsigned shownTopColor(int place) const override {
        const bg::Checker* top = shown.getCheckerPlaceOn(place).getChecker();
        return top ? top->color : 0;
    }

    bg::CheckerBoard shown;
    std::vector<QStringList> restored;
    int tweenKills = 0;
    unsigned color = 1;
    unsigned type = 2;
    bool watching = false;
    bool currentForViewer = false;

private:
    bg::CheckerBoard& m_virtual;
    std::function<void()> m_onRestore;
};

}  // namespace bgtest
