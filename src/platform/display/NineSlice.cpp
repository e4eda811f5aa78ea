/*
 * Works out where the bands of a nine-sliced object fall before and after scaling, maps scaled
 * positions back, and decides when slicing applies.
 */
#include "platform/display/NineSlice.h"

#include <cmath>

#include "platform/display/DisplayObject.h"

namespace platform {

NineSliceAxis::NineSliceAxis(double start, double full, double lead, double trail, double scale) {
    const double total = full * scale;
    double l = lead, r = trail;
    // Bands wider than the whole shrink together, as the middle has nothing left.
    if (l + r > total && l + r > 0) {
        const double f = total / (l + r);
        l *= f;
        r *= f;
    }
    // Extent 0 to 100 with bands of 20 at scale 2 gives out 0, 20, 180, 200 and src 0, 20, 80,
    // 100; unmap(100) is then 20 + 80 / 160 * 60 = 50.
    out[0] = start * scale;
    out[1] = out[0] + l;
    out[2] = out[0] + total - r;
    out[3] = out[0] + total;
    src[0] = start;
    src[1] = start + lead;
    src[2] = start + full - trail;
    src[3] = start + full;
}

double NineSliceAxis::unmap(double v) const {
    int i = v < out[1] ? 0 : (v < out[2] ? 1 : 2);
    const double span = out[i + 1] - out[i];
    // A band squeezed to nothing has no width to divide by, so its leading edge stands for it.
    if (span <= 0) return src[i];
    return src[i] + (v - out[i]) / span * (src[i + 1] - src[i]);
}

bool isNineSliced(const DisplayObject& o) {
    // Compares magnitudes, so a mere mirroring (scale -1) is not sliced.
    return o.scale9Grid().has_value() &&
           (std::abs(std::abs(o.scaleX()) - 1) > 1e-9 || std::abs(std::abs(o.scaleY()) - 1) > 1e-9);
}

QTransform unscaledMatrix(const DisplayObject& o) {
    QTransform m;
    m.translate(o.x(), o.y());
    m.rotate(o.rotation());
    m.scale(o.scaleX() < 0 ? -1 : 1, o.scaleY() < 0 ? -1 : 1);
    return m;
}

}  // namespace platform
