#include "platform/display/RepaintTracker.h"

#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/NineSlice.h"
#include "platform/display/PaintedArea.h"
#include "platform/display/Stage.h"

namespace platform {
namespace {

// More changes than this in one frame: drawing everything costs less than sorting them out.
constexpr size_t kMostChanges = 4096;

}  // namespace

RepaintTracker::RepaintTracker(Stage& stage) : m_stage(stage) {}

void RepaintTracker::changed(DisplayObject& object) {
    if (m_everything) return;
    if (&object == &m_stage || m_changed.size() >= kMostChanges) {
        everything();
        return;
    }
    // A tween sets x and y one after the other: the same object twice in a row is one change.
    if (!m_changed.empty() && m_changed.back().object == &object) return;
    m_changed.push_back({&object, object.lifeToken()});
}

void RepaintTracker::leaving(DisplayObject& object) {
    if (m_everything) return;
    if (DisplayObject* stand = standIn(object); stand != &object) changed(*stand);
    // Its old place and that of all it holds; back on the stage later, it starts with none.
    std::vector<DisplayObject*> ignored;
    record(object, QTransform(), false, QRectF(), m_areas, ignored);
}

void RepaintTracker::everything() {
    m_everything = true;
    m_changed.clear();
    m_areas.clear();
}

DisplayObject* RepaintTracker::standIn(DisplayObject& o) {
    DisplayObject* stand = &o;
    for (DisplayObject* n = o.parent(); n && n->parent(); n = n->parent())
        if (!n->filters().empty() || isNineSliced(*n)) stand = n;
    return stand;
}

QRectF RepaintTracker::record(DisplayObject& o, const QTransform& toStage, bool shown, QRectF cover,
                              std::vector<QRectF>& old, std::vector<DisplayObject*>& maskOwners) {
    const QRectF was = o.areaCache().shown;
    if (!was.isEmpty() && !cover.contains(was)) {
        old.push_back(was);
        cover = was;
    }
    QRectF area;
    if (shown) area = PaintedArea::mapped(o, toStage, 1.0);
    o.areaCache().shown = area;
    if (o.isMaskOfAnother()) maskOwners.push_back(o.maskOwner());
    if (auto* c = o.asContainer())
        for (const auto& child : c->children())
            record(*child, child->matrix() * toStage, shown && PaintedArea::shows(*child), cover, old,
                   maskOwners);
    return area;
}

std::vector<QRectF> RepaintTracker::take() {
    const QRectF bounds(0, 0, m_stage.stageWidth(), m_stage.stageHeight());
    std::vector<QRectF> out;
    std::vector<DisplayObject*> maskOwners;
    if (m_everything) {
        m_everything = false;
        m_changed.clear();
        m_areas.clear();
        std::vector<QRectF> ignored;
        record(m_stage, QTransform(), true, QRectF(), ignored, maskOwners);
        if (!bounds.isEmpty()) out.push_back(bounds);
        return out;
    }
    out = std::move(m_areas);
    m_areas.clear();
    std::unordered_set<DisplayObject*> changed;
    for (const Ref& ref : m_changed)
        if (!ref.life.expired() && ref.object->stage() == &m_stage) changed.insert(standIn(*ref.object));
    m_changed.clear();

    std::unordered_set<DisplayObject*> done;
    auto redo = [&](DisplayObject* o) {
        // A changed ancestor covers it, old place and new.
        bool shown = PaintedArea::shows(*o);
        for (DisplayObject* p = o->parent(); p; p = p->parent()) {
            if (changed.count(p) || done.count(p)) return;
            if (p != &m_stage && !PaintedArea::shows(*p)) shown = false;
        }
        if (!done.insert(o).second) return;
        const QRectF now = record(*o, o->concatenatedMatrix(), shown, QRectF(), out, maskOwners);
        if (!now.isEmpty()) out.push_back(now);
    };
    for (DisplayObject* o : changed) redo(o);
    // A mask that moved or changed reshapes what its owner shows.
    for (size_t i = 0; i < maskOwners.size(); ++i)
        if (DisplayObject* owner = maskOwners[i]; owner && owner->stage() == &m_stage) redo(standIn(*owner));

    std::vector<QRectF> clipped;
    clipped.reserve(out.size());
    for (const QRectF& r : out) {
        const QRectF c = r.intersected(bounds);
        if (!c.isEmpty()) clipped.push_back(c);
    }
    return clipped;
}

}  // namespace platform
