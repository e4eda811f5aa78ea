#pragma once

#include "games/backgammon_game/model/VOofChecker.h"

namespace bg {

// Checker animations last this long (stack layout, alpha changes, moves).
inline constexpr double CHECKER_ANIMATION_SECONDS = 0.2;

// What the board logic asks of one checker view. The table view's checker implements it; the
// logic never draws, it only asks for the animations.
class ICheckerView {
public:
    virtual ~ICheckerView() = default;

    virtual VOofChecker& checkerData() = 0;
    virtual const VOofChecker& checkerData() const = 0;
    // The measured height, 0 until the artwork has been drawn on the stage.
    virtual double measuredHeight() const = 0;
    // Where the view stands now on the x axis.
    virtual double presentX() const = 0;
    // Animates y to the value over the given time (0 sets it at once).
    virtual void slideYTo(double y, double seconds) = 0;
    virtual void fadeTo(double alpha, double seconds) = 0;
};

}  // namespace bg
