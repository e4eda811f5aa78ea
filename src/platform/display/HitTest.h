#pragma once

#include <QPointF>

#include <optional>

namespace platform {

class DisplayObject;

// Point tests against drawn shapes, and the choice of a pointer event's target.
class HitTest {
public:
    // The object a pointer at `global` (root space) targets below `root`, or nullptr when none
    // does (the stage then takes the event). The topmost drawn shape wins; an object that is not
    // mouse-enabled lets the pointer through to what lies below; a hit on a shape or bitmap
    // targets its parent; a container with mouseChildren off takes the hits of its whole subtree.
    // Hidden objects, masks and the parts cut away by a mask are never hit.
    static DisplayObject* pointerTarget(const DisplayObject& root, QPointF global);
    // Whether the drawn shape of o's subtree covers `local` (o's space; `global` is the same
    // point in the root's space, for masks).
    static bool shapeContains(const DisplayObject& o, QPointF local, QPointF global);
    // The point in o's space (nine-slice objects: their unscaled space); nullopt if degenerate.
    static std::optional<QPointF> localPoint(const DisplayObject& o, QPointF global);
    // From the parent's space to the child's, as drawn.
    static std::optional<QPointF> childLocal(const DisplayObject& child, QPointF parentLocal);
};

}  // namespace platform
