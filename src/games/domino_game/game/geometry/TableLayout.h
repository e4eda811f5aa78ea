#pragma once

#include <QPointF>
#include <QRectF>
#include <QSizeF>

namespace dom {

class LineGeometry;

// The table beside the right panel: the table area between the racks, the racks centred in the
// free width and the reserve frame at the area's right edge, all in design units (1920 x 1080).
class TableLayout {
public:
    static constexpr double kDesignWidth = 1920.0;
    static constexpr double kDesignHeight = 1080.0;

    struct Parts {
        QSizeF ownRack;  // the rack containers' current sizes
        QSizeF opponentRack;
        QSizeF reserveFrame;
        bool reserveShown = false;
    };
    struct Placed {
        QRectF area;
        QPointF ownRack;
        QPointF opponentRack;
        QPointF reserveFrame;
    };

    // The layout data arrived with the right panel's width: the area spans x 50 to the free width
    // less 50; the line takes the area's scale, is fitted and centred; then the area's top and
    // height are set between the racks.
    static Placed layOut(LineGeometry& line, double rightPanelWidth, const Parts& parts);
    // The reserve frame where its visibility puts it, y centred.
    static QPointF reserveFramePos(const QRectF& area, QSizeF frame, bool shown);
};

}  // namespace dom
