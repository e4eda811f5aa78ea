#pragma once

#include <QRectF>
#include <QTransform>

namespace platform {

class DisplayObject;

// How a nine-slice object maps its unscaled content to its scaled size, one axis at a time.
// Edges 0..3 bound the leading edge band, the stretched middle and the trailing edge band.
struct NineSliceAxis {
    double out[4];  // scaled positions
    double src[4];  // unscaled positions

    // start/full: the content's extent; lead/trail: the fixed bands; scale: the object's scale.
    NineSliceAxis(double start, double full, double lead, double trail, double scale);
    // Scaled position back to the unscaled content.
    double unmap(double v) const;
};

// True when the object draws nine-sliced (a grid and a scale other than 1).
bool isNineSliced(const DisplayObject& o);
// The object's matrix without its scale (only the scale's sign): the space it is sliced in.
QTransform unscaledMatrix(const DisplayObject& o);

}  // namespace platform
