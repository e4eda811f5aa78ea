#pragma once

namespace bg {

// Move-time classes as the server numbers them.
class TimeTypes {
public:
    static constexpr int NORMAL = 1;
    static constexpr int SLOW = 2;
    static constexpr int BLITZ = 3;
};

}  // namespace bg
