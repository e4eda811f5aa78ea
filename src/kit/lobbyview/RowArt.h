#pragma once

#include "platform/display/DisplayObject.h"

namespace kit {

// A list row's art scaled to the list's width, its height held to at most maxHeight (the row
// squeezed, not cut). False, the art left as it is, where there is no art, width or size.
struct RowArt {
    static bool fit(platform::DisplayObject* art, double width, double maxHeight) {
        if (!art || width <= 0) return false;
        art->setScale(1);
        const double w = art->width();
        const double h = art->height();
        if (w <= 0 || h <= 0) return false;
        art->setScale(width / w);
        if (art->height() > maxHeight) art->setScaleY(maxHeight / h);
        return true;
    }
};

}  // namespace kit
