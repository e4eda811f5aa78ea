#pragma once

namespace platform {

// What every drawing call of one frame shares.
class RenderContext {
public:
    // Device pixels per stage unit (filters and cached art scale with it).
    double outputScale = 1;
};

}  // namespace platform
