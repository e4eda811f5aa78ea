#pragma once

#include <QImage>

#include "platform/display/ColorTransform.h"
#include "platform/display/Filters.h"

namespace platform {

// The pixel work behind filters and colour transforms, on ARGB32 premultiplied images.
class FilterEffects {
public:
    // Pixels a filter may paint beyond the drawn area, at the given stage-to-device scale.
    static int padding(const Filter& filter, double scale);
    static int padding(const FilterList& filters, double scale);
    // Applies the filter in place; the image must already hold the padding.
    static void apply(QImage& image, const Filter& filter, double scale);
    static void applyColorTransform(QImage& image, const ColorTransform& transform);
    // Box blur of the alpha channel (Format_Alpha8) or of all channels (premultiplied ARGB32).
    static void boxBlur(QImage& image, double blurX, double blurY, int passes);
};

}  // namespace platform
