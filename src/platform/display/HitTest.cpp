/*
 * Finds which drawn shape lies under a point by walking the display tree and converting the point
 * from each parent's space to the child's. pointerTarget() searches the children from the topmost
 * down through probe(), which reports a hit, a miss, or a touched shape whose hit an ancestor may
 * claim. shapeContains() asks only whether something is drawn there and ignores the mouse flags.
 * The global point travels beside the local one because masks may stand elsewhere in the tree and
 * are tested from the root.
 */
#include "platform/display/HitTest.h"

#include <vector>

#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/NineSlice.h"

namespace platform {
namespace {

// Propagate means that a shape which takes no pointer events itself covers the point; the
// container around it may become the target.
enum class Kind { Miss, Hit, Propagate };
struct Pick {
    Kind kind = Kind::Miss;
    DisplayObject* target = nullptr;
};

bool maskAllows(const DisplayObject& o, QPointF global) {
    const DisplayObject* m = o.mask();
    if (!m) return true;
    std::optional<QPointF> local;
    // Only a mask below the same root can be reached from the global point through its own
    // parents.
    if (m->parent() && m->root() == o.root()) {
        local = HitTest::localPoint(*m, global);
    } else {
        // A mask off the display stands in its owner's parent space.
        const QPointF parentLocal =
            o.parent() ? HitTest::localPoint(*o.parent(), global).value_or(global) : global;
        bool invertible = false;
        const QTransform inverse = m->matrix().inverted(&invertible);
        if (invertible) local = inverse.map(parentLocal);
    }
    // A mask whose matrix has no inverse, such as one scaled to 0, covers no area and lets nothing
    // through.
    if (!local) return false;
    if (m->hitContent(*local)) return true;
    if (const auto* c = m->asContainer())
        for (const auto& child : c->children()) {
            auto cl = HitTest::childLocal(*child, *local);
            if (cl && HitTest::shapeContains(*child, *cl, global)) return true;
        }
    return false;
}

// A miss whatever lies under the point, known without a walk (a resting pointer asks at every
// frame): hidden, a mask, or neither it nor anything in it takes the pointer and it passes no hit on.
bool missesAnyway(const DisplayObject& o) {
    if (!o.visible() || o.isMaskOfAnother()) return true;
    // Objects that are not interactive must still be walked, because their shapes pass the hit on
    // to the parent.
    if (o.mouseEnabled() || !o.isInteractive()) return false;
    const auto* c = o.asContainer();
    return !c || !c->mouseChildren();
}

// Children are probed before the object's own drawing, which lies below them. If a child
// propagates and this container is not mouse-enabled, the search goes on with the siblings
// underneath instead of stopping.
Pick probe(const DisplayObject& o, QPointF local, QPointF global) {
    if (missesAnyway(o)) return {};
    if (o.mask() && !maskAllows(o, global)) return {};
    auto* self = const_cast<DisplayObject*>(&o);
    if (const auto* c = o.asContainer()) {
        const auto& kids = c->children();
        for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
            if (missesAnyway(**it)) continue;
            auto cl = HitTest::childLocal(**it, local);
            if (!cl) continue;
            const Pick r = probe(**it, *cl, global);
            if (r.kind == Kind::Miss) continue;
            if (r.kind == Kind::Hit && c->mouseChildren()) return r;
            // A hit that this container takes over: its own, or one of a shape inside it.
            if (o.mouseEnabled()) return {Kind::Hit, self};
            if (!c->mouseChildren()) return {};
        }
    }
    if (!o.hitContent(local)) return {};
    if (!o.isInteractive()) return {Kind::Propagate, nullptr};
    if (o.mouseEnabled()) return {Kind::Hit, self};
    return {};
}

}  // namespace

std::optional<QPointF> HitTest::childLocal(const DisplayObject& child, QPointF parentLocal) {
    bool invertible = false;
    // A nine-sliced child is drawn with fixed borders and a stretched middle, so one inverse
    // matrix cannot undo its scaling. The point is first taken through the matrix without scale,
    // then each axis is mapped back on its own.
    if (isNineSliced(child)) {
        const QTransform inverse = unscaledMatrix(child).inverted(&invertible);
        if (!invertible) return std::nullopt;
        const QPointF p9 = inverse.map(parentLocal);
        const QRectF b = child.getBounds(&child);
        const QRectF g = child.scale9Grid()->intersected(b);
        if (b.isEmpty() || g.isEmpty()) return QPointF(p9.x() / child.scaleX(), p9.y() / child.scaleY());
        // The distances from the grid to the edges are the border widths: bounds of 0..100 with a
        // grid of 10..90 give 10 on both sides.
        const NineSliceAxis ax(b.left(), b.width(), g.left() - b.left(), b.right() - g.right(),
                               std::abs(child.scaleX()));
        const NineSliceAxis ay(b.top(), b.height(), g.top() - b.top(), b.bottom() - g.bottom(),
                               std::abs(child.scaleY()));
        return QPointF(ax.unmap(p9.x()), ay.unmap(p9.y()));
    }
    const QTransform inverse = child.matrix().inverted(&invertible);
    if (!invertible) return std::nullopt;
    return inverse.map(parentLocal);
}

std::optional<QPointF> HitTest::localPoint(const DisplayObject& o, QPointF global) {
    std::vector<const DisplayObject*> chain;
    // The root is left out, since its space is the global one; asked for the root itself, the
    // method returns the point unchanged. The chain is collected upwards and applied from the top,
    // as each step needs the point in the parent's space.
    for (const DisplayObject* n = &o; n->parent(); n = n->parent()) chain.push_back(n);
    QPointF p = global;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        auto next = childLocal(**it, p);
        if (!next) return std::nullopt;
        p = *next;
    }
    return p;
}

bool HitTest::shapeContains(const DisplayObject& o, QPointF local, QPointF global) {
    if (!o.visible()) return false;
    if (o.mask() && !maskAllows(o, global)) return false;
    if (o.hitContent(local)) return true;
    if (const auto* c = o.asContainer())
        for (const auto& child : c->children()) {
            // A child that serves as a mask is not drawn, so it does not count as part of the
            // shape.
            if (child->isMaskOfAnother()) continue;
            auto cl = childLocal(*child, local);
            if (cl && shapeContains(*child, *cl, global)) return true;
        }
    return false;
}

DisplayObject* HitTest::pointerTarget(const DisplayObject& root, QPointF global) {
    const auto* c = root.asContainer();
    if (!c) return nullptr;
    const auto& kids = c->children();
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
        if (missesAnyway(**it)) continue;
        auto cl = childLocal(**it, global);
        if (!cl) continue;
        const Pick r = probe(**it, *cl, global);
        if (r.kind == Kind::Hit) return c->mouseChildren() ? r.target : nullptr;
        // The touched shape is a direct child of the root, so the hit belongs to the root.
        // Stopping here keeps objects below the shape from being targeted through it.
        if (r.kind == Kind::Propagate) return nullptr;
    }
    return nullptr;
}

}  // namespace platform
