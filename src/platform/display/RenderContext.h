#pragma once

class QRegion;

namespace platform {

// What every drawing call of one frame shares.
class RenderContext {
public:
    // Device pixels per stage unit (filters and cached art scale with it).
    double outputScale = 1;
    // Only what meets this device area is drawn (a window repainting part of itself); null: all.
    const QRegion* area = nullptr;
};

}  // namespace platform
