/*
 * Keeps a stack of shared checker views, the back of the vector being the top, and works out where
 * each one stands. Layout takes its step from the top view's height and the place's room. It
 * writes the target into the checker's data first and then asks the view to slide there, so the
 * data runs ahead of the animation.
 */
#include "games/backgammon_game/model/ModelOfCheckerPlace.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace bg {

ModelOfCheckerPlace::ModelOfCheckerPlace() : ModelOfCheckerPlace(-1, VOofCheckerPlace(-1, {}, {})) {}

ModelOfCheckerPlace::ModelOfCheckerPlace(int index, VOofCheckerPlace checkerPlaceData)
    : platform::Proxy(NAME), m_index(index), m_checkerPlaceData(checkerPlaceData) {}

void ModelOfCheckerPlace::addChecker(std::shared_ptr<ICheckerView> checker) {
    if (checker) m_checkers.push_back(std::move(checker));
}

std::shared_ptr<ICheckerView> ModelOfCheckerPlace::removeChecker() {
    if (m_checkers.empty()) return nullptr;
    // Moving the pointer out before pop_back() keeps the view alive for the caller.
    std::shared_ptr<ICheckerView> top = std::move(m_checkers.back());
    m_checkers.pop_back();
    arrangeCheckersY();
    return top;
}

ICheckerView* ModelOfCheckerPlace::getChecker() const {
    return m_checkers.empty() ? nullptr : m_checkers.back().get();
}

ICheckerView& ModelOfCheckerPlace::getCheckerAt(int i) const {
    if (i < 0 || i >= numCheckers()) {
        throw std::out_of_range("Provided Index - " + std::to_string(i) + " is out of bounds");
    }
    return *m_checkers[static_cast<size_t>(i)];
}

void ModelOfCheckerPlace::resetCheckers() {
    for (auto& checker : m_checkers) checker->checkerData().setIsAbleToPlay(true);
}

void ModelOfCheckerPlace::arrangeCheckersY() {
    const int n = numCheckers();
    // An empty stack must leave here, as back() below needs an element.
    if (n == 0 || isTray(m_index)) return;
    // A view not yet drawn measures 0; it is laid out at the size its place was made for.
    double h = m_checkers.back()->measuredHeight();
    if (h <= 0) h = m_checkerPlaceData.checkerDimentions().height();
    const double room = m_checkerPlaceData.stackRoom();
    // The single-checker case avoids dividing by zero. With h 40 and room 200, three checkers get
    // min(40, 120 / 2) = 40, and five get min(40, 120 / 4) = 30.
    const double step = n == 1 ? h : std::min(h, (room - 2 * h) / (n - 1));
    const double offset = stackDirection(m_index) * step;
    const double anchorY = m_checkerPlaceData.placeCoordinates().y();
    for (int slot = 0; slot < n; ++slot) {
        // Bars are slotted in reverse: with three checkers, slot 0 takes position 2, the top.
        const int position = isBar(m_index) ? n - 1 - slot : slot;
        ICheckerView& view = *m_checkers[static_cast<size_t>(position)];
        const QPointF at(view.presentX(), anchorY + slot * offset);
        view.checkerData().setCurrentCoordinates(at);
        view.checkerData().setDestinationCoordinates(at);
        view.slideYTo(at.y(), CHECKER_ANIMATION_SECONDS);
    }
}

void ModelOfCheckerPlace::changeCheckerAlpha(double alpha, int lowerRange, int higherRange) {
    // A range past the stack is dropped whole, not clipped, while a negative lower end is raised
    // to 0.
    if (higherRange > numCheckers()) return;
    for (int i = std::max(0, lowerRange); i < higherRange; ++i) {
        m_checkers[static_cast<size_t>(i)]->fadeTo(alpha, CHECKER_ANIMATION_SECONDS);
    }
}

}  // namespace bg
