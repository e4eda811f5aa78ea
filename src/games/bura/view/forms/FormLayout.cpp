/*
 * Lays out a column in the parent's coordinates; a skipped part, one without a parent included,
 * takes neither height nor gap.
 */
#include "games/bura/view/forms/FormLayout.h"

#include "platform/display/DisplayObjectContainer.h"

namespace bura {

void FormLayout::stack(std::initializer_list<platform::DisplayObject*> parts, double width, double gap) {
    double top = 0;
    for (platform::DisplayObject* part : parts) {
        if (!part || !part->visible() || !part->parent()) continue;
        const QRectF b = part->getBounds(part->parent());
        // Shifts by the difference in bounds, so a part's origin need not be its corner: a centre
        // at 110 moves by 170 to reach 280.
        part->setX(part->x() + width / 2 - b.center().x());
        part->setY(part->y() + top - b.top());
        top += b.height() + gap;
    }
}

}  // namespace bura
