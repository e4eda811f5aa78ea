#pragma once

#include <QString>

#include "platform/display/DisplayObject.h"
#include "platform/display/DisplayObjectContainer.h"

namespace bura {

// Placing the named parts of a row's art on the row itself.
class ArtParts {
public:
    // Takes the named part out of the art and puts it on the row, above the art, so that scaling
    // the art does not stretch it; null when the art lacks it.
    template <class T>
    static T* lift(platform::DisplayObjectContainer* art, platform::DisplayObjectContainer* row, const QString& name) {
        platform::DisplayObject* part = art ? art->getChildByName(name) : nullptr;
        if (!part || !part->parent()) return nullptr;
        std::shared_ptr<platform::DisplayObject> keep = part->shared();
        if (!keep) return nullptr;
        part->parent()->removeChild(part);
        row->addChild(keep);
        return dynamic_cast<T*>(part);
    }

    // Moves the object so that its bounds' centre (in space) lies at (cx, cy).
    static void centreOn(platform::DisplayObject* o, platform::DisplayObject* space, double cx, double cy) {
        if (!o) return;
        const QRectF b = o->getBounds(space);
        o->setPosition(o->x() + cx - b.center().x(), o->y() + cy - b.center().y());
    }
};

}  // namespace bura
