#pragma once

#include <QString>

#include <memory>
#include <vector>

#include "platform/display/Sprite.h"

namespace platform {
class MovieClip;
}

namespace bg {

// A group of dice rolled in from the group's origin: each shown die fades in, sheds a vertical
// blur, turns to a random angle and lands near its resting point. Clips are made one per face up
// front and more when a roll needs a face twice; they are kept and reused, never taken out of the
// group, only faded. Takes no pointer input.
class Dice : public platform::Sprite {
public:
    static constexpr int DEFAULT_RISE = -600;
    static constexpr double DEFAULT_TIME = 0.5;
    static constexpr double DIE_SPACING = 180;
    static constexpr double DIE_STAGGER = 0.1;
    static constexpr double MAX_LANDING_OFFSET = 50;

    Dice();
    ~Dice() override;

    // Faces outside 1..6 are skipped with a trace line.
    void DiceRoll(const std::vector<int>& values, int rise = DEFAULT_RISE, double time = DEFAULT_TIME);
    void HideDices(double time = DEFAULT_TIME);

    // The clips picked by the last roll, in the order of its values.
    const std::vector<std::shared_ptr<platform::MovieClip>>& shownDice() const { return m_shown; }
    // Every clip made so far, in the order made.
    const std::vector<std::shared_ptr<platform::MovieClip>>& clips() const { return m_clips; }
    // The face a clip shows.
    int faceOf(const platform::MovieClip* clip) const;
    static QString symbolOf(int face) { return QStringLiteral("dice_%1").arg(face); }

private:
    std::shared_ptr<platform::MovieClip> makeClip(int face);

    std::shared_ptr<platform::Sprite> m_container;
    std::vector<std::shared_ptr<platform::MovieClip>> m_clips;
    std::vector<int> m_faces;  // face of m_clips[i]
    std::vector<std::shared_ptr<platform::MovieClip>> m_shown;
};

}  // namespace bg
