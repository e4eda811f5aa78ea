#pragma once

#include <algorithm>
#include <optional>

#include "platform/display/TextField.h"

namespace kit {

// Draws a one-line label whose text is wider than room smaller, a pixel at a time, down to
// smallestShare of its size (a long translation in a fixed place). With fullSize the label
// starts again from that size, so that it grows back when its room grew.
inline void fitTextToWidth(platform::TextField& label, double room, double smallestShare = 0.6,
                           std::optional<double> fullSize = std::nullopt) {
    platform::TextFormat format = label.defaultTextFormat();
    if (!format.size || room <= 0) return;
    if (fullSize && *fullSize != *format.size) {
        format.size = *fullSize;
        label.setDefaultTextFormat(format);
        label.setTextFormat(format);
    }
    const double smallest = std::max(1.0, *format.size * smallestShare);
    while (label.textWidth() > room && *format.size - 1 >= smallest) {
        format.size = *format.size - 1;
        label.setDefaultTextFormat(format);
        label.setTextFormat(format);
    }
}

}  // namespace kit
