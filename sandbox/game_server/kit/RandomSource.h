#pragma once

#include <QtGlobal>

#include <optional>
#include <random>

namespace sandbox::kit {

// Dice, shuffles and the sandbox opponent's choices: the system's strong random source, or,
// with a seed (tests), a reproducible sequence.
class RandomSource {
public:
    explicit RandomSource(std::optional<quint64> seed = std::nullopt);

    // A whole number from 0 to bound - 1 (bound at least 1).
    int below(int bound);
    int die() { return below(6) + 1; }

private:
    std::optional<std::mt19937_64> m_seeded;
};

}  // namespace sandbox::kit
