/*
 * Measures what a subtree paints and keeps the result on each object under its revision number.
 * refresh() asks local() and spread() of each shown child, which refresh that child in turn, so
 * unchanged branches are answered from their cache.
 */
#include "platform/display/PaintedArea.h"

#include <algorithm>

#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/FilterEffects.h"

namespace platform {
namespace {

void refresh(const DisplayObject& o) {
    auto& cache = o.areaCache();
    if (cache.revision == o.revision()) return;
    QRectF r = o.contentBounds();
    double spread = 0;
    if (const auto* c = o.asContainer())
        for (const auto& child : c->children()) {
            if (!PaintedArea::shows(*child)) continue;
            const QRectF b = PaintedArea::local(*child);
            // Taken before the empty check, so the widest spread among shown children counts
            // whatever their bounds.
            spread = std::max(spread, PaintedArea::spread(*child));
            if (b.isNull()) continue;
            const QRectF m = child->matrix().mapRect(b);
            r = r.isNull() ? m : r.united(m);
        }
    // Sliced, the whole box stretches to the scaled size: hidden parts shift what shows.
    if (o.scale9Grid()) r = o.getBounds(&o);
    // An object's filters work on drawing its children have already spread, so the amounts add up:
    // a child's 5 and own padding of 4 give 10 with the extra 1.
    if (!o.filters().empty()) spread += FilterEffects::padding(o.filters(), 1.0) + 1;
    cache.local = r;
    cache.spread = spread;
    cache.revision = o.revision();
}

}  // namespace

QRectF PaintedArea::local(const DisplayObject& o) {
    refresh(o);
    return o.areaCache().local;
}

double PaintedArea::spread(const DisplayObject& o) {
    refresh(o);
    return o.areaCache().spread;
}

QRectF PaintedArea::mapped(const DisplayObject& o, const QTransform& world, double unitsPerStageUnit) {
    const QRectF l = local(o);
    // Returns early because widening an empty area by the spread would make it look painted.
    if (l.isNull()) return {};
    const double s = spread(o) * unitsPerStageUnit;
    return world.mapRect(l).adjusted(-s, -s, s, s);
}

bool PaintedArea::shows(const DisplayObject& o) {
    return o.visible() && o.alpha() > 0 && !o.isMaskOfAnother();
}

}  // namespace platform
