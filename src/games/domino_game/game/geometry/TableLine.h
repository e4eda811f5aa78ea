#pragma once

#include <optional>

#include "games/domino_game/game/geometry/LineGeometry.h"
#include "games/domino_game/game/model/LineOfPlay.h"

namespace dom {

// The live line of play under the table view: the open-end bookkeeping and the geometry, driven
// the same way by live moves and by the replay of a rejoin, so both lay out the same line.
class TableLine {
public:
    explicit TableLine(GeometrySettings settings = {}) : m_geometry(settings) {}

    // A stone the server placed: the model's last stone, the table stone it joins (none for the
    // first stone) and the side of the new stone that touches it. Markers go first; a pair already
    // on the table changes nothing.
    LineOfPlay::Placed placeStone(const StonePtr& stone, const StonePtr& stoneToConnect, int activeSide);
    // A stone already on the table turns out to be the spinner.
    void startupStoneChanged(const StonePtr& starterStone, const StonePtr& prevStone) {
        m_line.startupStoneChanged(starterStone, prevStone);
    }
    // A press of an own stone: a target marker on every open end whose pip matches. Returns how
    // many were laid.
    int offerPlaces(const StonePtr& pressed);

    // The release of a pressed own stone: a tap plays at the one marker, a drag at the
    // lowest-numbered marker its face meets (in design units). The move to send carries the
    // marker's side and axis, and opens a hand with the smaller pip as side A. None (the stone
    // goes back to its row, nothing is sent) without a target or while the opponent is away.
    std::optional<StoneVO> release(const StoneVO& pressed, bool moved, const QRectF& faceInDesign,
                                   bool opponentDisconnected) const;

    void clearForNewHand();

    // The placement log of the last stone or marker laid: "TableId=..|UserName=..", the stone's
    // pip key and the branches taken; sent as one diagnostics line by the view.
    void setLogHeader(const QString& tableId, const QString& userName) {
        m_logHeader = QStringLiteral("TableId=%1|UserName=%2").arg(tableId, userName);
    }
    const QString& lastLog() const { return m_lastLog; }
    // The module left the display: the elements go, the rest waits for the next new hand.
    void removeAllElements() { m_geometry.removeAllElements(); }

    const LineOfPlay& line() const { return m_line; }
    const LineGeometry& geometry() const { return m_geometry; }
    LineGeometry& geometry() { return m_geometry; }

private:
    LineOfPlay m_line;
    LineGeometry m_geometry;
    QString m_logHeader = QStringLiteral("TableId=|UserName=");
    QString m_lastLog;
};

}  // namespace dom
