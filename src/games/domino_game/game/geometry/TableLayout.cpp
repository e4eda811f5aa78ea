/*
 * Derives the table area, the racks and the reserve frame from the width left beside the right
 * panel, and hands the area to the line twice: once to scale by, once as the final space between
 * the racks.
 */
#include "games/domino_game/game/geometry/TableLayout.h"

#include "games/domino_game/game/geometry/LineGeometry.h"
#include "games/domino_game/game/geometry/ReserveGrid.h"

namespace dom {

QPointF TableLayout::reserveFramePos(const QRectF& area, QSizeF frame, bool shown) {
    const double x =
        shown ? ReserveGrid::shownX(area.right(), frame.width()) : ReserveGrid::hiddenX(frame.width());
    return QPointF(x, ReserveGrid::frameY(frame.height()));
}

TableLayout::Placed TableLayout::layOut(LineGeometry& line, double rightPanelWidth, const Parts& parts) {
    Placed placed;
    const double free = kDesignWidth - rightPanelWidth;
    placed.area = QRectF(50, 50, free - 100, 980);
    placed.reserveFrame = reserveFramePos(placed.area, parts.reserveFrame, parts.reserveShown);
    line.setTableArea(placed.area);
    // Runs while the area is still 980 high; the later setTableArea only stores the area between
    // the racks and does not fit the line again.
    line.scaleToArea();

    placed.ownRack = QPointF((free - parts.ownRack.width()) / 2, kDesignHeight - parts.ownRack.height());
    placed.opponentRack = QPointF((free - parts.opponentRack.width()) / 2, 0);
    const double top = placed.opponentRack.y() + parts.opponentRack.height() + 10;
    const double bottom = placed.ownRack.y() - 10;
    placed.area.setTop(top);
    placed.area.setBottom(bottom);
    line.setTableArea(placed.area);
    return placed;
}

}  // namespace dom
