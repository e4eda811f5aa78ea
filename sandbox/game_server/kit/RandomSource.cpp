/*
 * Draws from a Mersenne Twister engine when a seed was given and from the system generator
 * otherwise; a bound of 1 or less gives 0 without using a draw.
 */
#include "kit/RandomSource.h"

#include <QRandomGenerator>

namespace sandbox::kit {

RandomSource::RandomSource(std::optional<quint64> seed) {
    if (seed) m_seeded.emplace(*seed);
}

int RandomSource::below(int bound) {
    if (bound <= 1) return 0;
    if (m_seeded) return static_cast<int>(std::uniform_int_distribution<int>(0, bound - 1)(*m_seeded));
    return static_cast<int>(QRandomGenerator::system()->bounded(bound));
}

}  // namespace sandbox::kit
