#pragma once

#include <QPointF>
#include <QString>

#include <memory>
#include <random>
#include <vector>

#include "platform/display/Stage.h"
#include "support/BackgammonTableParts.h"

namespace platform {
class DisplayObject;
}

namespace e2e {

// Plays the user's side of the backgammon table through the pointer on the table screen alone:
// rolls, hovers the own checkers until the board marks targets and plays one by a drag onto its
// point, a click or a right click in turn, takes a dead end back with Undo (the board marks one
// move at a time, so an order of moves can strand a die) and tries again in another order,
// accepts the turn, and closes a message that has a Close button. It reads no server log, so it
// serves an app in a process of its own.
class TablePointerPlayer {
public:
    TablePointerPlayer(platform::Stage& stage, unsigned seed) : m_stage(stage), m_random(seed) {}

    // The table screen stands on the stage.
    bool onTable() const;
    // Takes the next action there is; false when there was none to take now.
    bool step();
    // The match's results popup is up; closing it (or the message of the opponent's leaving that
    // replaced it) leaves the table for the lobby.
    bool resultsShown() const;
    bool closeResults();
    // The wait list holds the player's offer: its yes button is tapped.
    bool acceptOfferOf(const QString& userName);

    int ownTurns() const { return m_ownTurns; }
    // The table's state in one line, for the reports of a stalled game.
    QString describe() const;
    int drags() const { return m_drags; }
    int clicks() const { return m_clicks; }

    QPointF centreOf(const platform::DisplayObject& object) const;
    void click(QPointF at, platform::Stage::MouseButton button = platform::Stage::MouseButton::Left);
    void click(const platform::DisplayObject& object) { click(centreOf(object)); }
    void drag(QPointF from, QPointF to);
    static void settle(int ms);

private:
    backgammon::Tap tap();
    bool playOneMove();
    bool closeMessage();

    platform::Stage& m_stage;
    std::mt19937 m_random;
    int m_ownTurns = 0;
    int m_moves = 0;
    int m_drags = 0;
    int m_clicks = 0;
    int m_retry = 0;
};

}  // namespace e2e
