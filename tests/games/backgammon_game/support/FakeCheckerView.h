/*
 * Stands in for a drawn checker without running any animation. A slide takes effect at once and a
 * fade is only noted, so a test can read the final position right after the call and check the
 * requested targets and durations afterwards.
 */
#pragma once

#include <vector>

#include "games/backgammon_game/model/ICheckerView.h"

namespace bgtest {

// A checker view that stands where it is told and records the animations asked of it.
class FakeCheckerView : public bg::ICheckerView {
public:
    explicit FakeCheckerView(unsigned color, double height = 70) : m_data(color), m_height(height) {}

    bg::VOofChecker& checkerData() override { return m_data; }
    const bg::VOofChecker& checkerData() const override { return m_data; }
    double measuredHeight() const override { return m_height; }
    double presentX() const override { return x; }
    // Jumps straight to the end position, so y never holds a value in between.
    void slideYTo(double toY, double seconds) override {
        y = toY;
        slides.push_back({toY, seconds});
    }
    void fadeTo(double alpha, double seconds) override { fades.push_back({alpha, seconds}); }

    // The target is a y coordinate in slides and an alpha value in fades.
    struct Animation {
        double to = 0;
        double seconds = 0;
    };
    double x = 0;
    double y = 0;
    std::vector<Animation> slides;
    std::vector<Animation> fades;

private:
    bg::VOofChecker m_data;
    double m_height;
};

}  // namespace bgtest
