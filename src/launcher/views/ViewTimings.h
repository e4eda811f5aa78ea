#pragma once

namespace launcher {

// Durations and steps of the launcher's animations.
struct ViewTimings {
    // The busy indicator turns by this many degrees at every display frame.
    static constexpr double preloaderDegreesPerFrame = 1;
};

}  // namespace launcher
