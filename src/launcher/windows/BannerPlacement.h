#pragma once

#include <QPointF>

namespace launcher {

// The payload of "externalEvent_BannerPlacement": where the banner strip goes and its scale.
struct BannerPlacement {
    QPointF pos;
    double scale = 1.0;
};

}  // namespace launcher
