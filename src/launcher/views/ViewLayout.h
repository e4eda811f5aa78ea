#pragma once

#include "platform/display/DisplayObjectContainer.h"

namespace launcher {

// Moves the object so that its bounds' left and top edges land at (left, top) in its parent's
// space. Art bounds carry a small margin around the drawing, and turned parts have their origin
// at another corner, so the launcher's layout places parts by their bounds.
inline void placeBounds(platform::DisplayObject& object, double left, double top) {
    const QRectF bounds = object.getBounds(object.parent());
    object.setPosition(object.x() + left - bounds.left(), object.y() + top - bounds.top());
}

}  // namespace launcher
