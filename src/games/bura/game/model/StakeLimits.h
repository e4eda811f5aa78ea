#pragma once

namespace bura {

// A stake range in currency units; (0, 0) when no limit row matched.
struct StakeLimits {
    double minimum = 0;
    double maximum = 0;

    friend bool operator==(const StakeLimits&, const StakeLimits&) = default;
};

}  // namespace bura
