#pragma once

#include <QRgb>

namespace platform {

// Per-channel multipliers and offsets applied to an object's rendered pixels:
// out = in * multiplier + offset (offsets in 0..255 units). Identity by default.
struct ColorTransform {
    double redMultiplier = 1;
    double greenMultiplier = 1;
    double blueMultiplier = 1;
    double alphaMultiplier = 1;
    double redOffset = 0;
    double greenOffset = 0;
    double blueOffset = 0;
    double alphaOffset = 0;

    // A tint: the colour mixed in by amount (0 leaves the art, 1 paints it flat in the colour,
    // keeping its alpha).
    static ColorTransform tint(QRgb colour, double amount = 1.0) {
        ColorTransform t;
        const double keep = 1.0 - amount;
        t.redMultiplier = t.greenMultiplier = t.blueMultiplier = keep;
        t.redOffset = qRed(colour) * amount;
        t.greenOffset = qGreen(colour) * amount;
        t.blueOffset = qBlue(colour) * amount;
        return t;
    }

    bool isIdentity() const {
        return redMultiplier == 1 && greenMultiplier == 1 && blueMultiplier == 1 && alphaMultiplier == 1 &&
               redOffset == 0 && greenOffset == 0 && blueOffset == 0 && alphaOffset == 0;
    }

    // Linear mix between two transforms (tint tweens): t = 0 gives a, 1 gives b.
    static ColorTransform interpolate(const ColorTransform& a, const ColorTransform& b, double t) {
        auto mix = [t](double p, double q) { return p + (q - p) * t; };
        return {mix(a.redMultiplier, b.redMultiplier),   mix(a.greenMultiplier, b.greenMultiplier),
                mix(a.blueMultiplier, b.blueMultiplier), mix(a.alphaMultiplier, b.alphaMultiplier),
                mix(a.redOffset, b.redOffset),           mix(a.greenOffset, b.greenOffset),
                mix(a.blueOffset, b.blueOffset),         mix(a.alphaOffset, b.alphaOffset)};
    }

    bool operator==(const ColorTransform&) const = default;
};

}  // namespace platform
