#pragma once

#include <QRectF>
#include <QTransform>

namespace platform {

class DisplayObject;

// Where a subtree draws: its own drawing and that of its shown children, hidden parts and masks
// left out, widened by the spread of its filters. Kept per object until its subtree changes, so
// the renderer can pass over what lies outside the area it repaints, and the stage can tell a
// window which part to draw again.
class PaintedArea {
public:
    // In the object's own space, without the filters' spread.
    static QRectF local(const DisplayObject& o);
    // How far the filters in the subtree spread its drawing beyond local(), in stage units.
    static double spread(const DisplayObject& o);
    // The area in the space `world` maps o's space to, with the spread at `unitsPerStageUnit`.
    static QRectF mapped(const DisplayObject& o, const QTransform& world, double unitsPerStageUnit);
    // Whether o draws at all where its parent draws it (visible, not transparent, not a mask).
    static bool shows(const DisplayObject& o);
};

}  // namespace platform
