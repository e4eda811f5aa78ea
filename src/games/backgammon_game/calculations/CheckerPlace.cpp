/*
 * Keeps a stack of owned checkers together with the colour of the place. Colour changes go through
 * setColor, which also moves the place's entry in the shared tally, so writing m_color directly
 * would break the board's bear-off test.
 */
#include "games/backgammon_game/calculations/CheckerPlace.h"

namespace bg {

void CheckerPlace::setColor(unsigned color) {
    // Setting the same colour again must not touch the tally: the place is counted once, however
    // many checkers it holds.
    if (m_tally && color != m_color) {
        if (m_color <= 2) --m_tally[m_color];
        if (color <= 2) ++m_tally[color];
    }
    m_color = color;
}

void CheckerPlace::resetTo(int numCheckers, unsigned color) {
    m_checkers.clear();
    setColor(color);
    for (int i = 0; i < numCheckers; ++i) {
        auto checker = std::make_unique<Checker>();
        checker->index = m_index;
        checker->color = color;
        m_checkers.push_back(std::move(checker));
    }
}

void CheckerPlace::resetCheckers() {
    for (auto& checker : m_checkers) {
        checker->isHomeKiller = false;
        checker->index = m_index;
    }
}

Checker* CheckerPlace::getChecker() const {
    return m_checkers.empty() ? nullptr : m_checkers.back().get();
}

void CheckerPlace::addChecker(unsigned color, std::unique_ptr<Checker> checker) {
    // A missing checker (taken from an empty place) changes nothing: an empty place that took
    // the colour would block, or count as own, for the rules.
    if (!checker) return;
    setColor(color);
    m_checkers.push_back(std::move(checker));
}

std::unique_ptr<Checker> CheckerPlace::removeChecker() {
    if (m_checkers.empty()) {
        // An empty place can still carry a colour, for example after resetTo(0, color), so it is
        // cleared here too.
        setColor(0);
        return nullptr;
    }
    std::unique_ptr<Checker> top = std::move(m_checkers.back());
    m_checkers.pop_back();
    if (m_checkers.empty()) setColor(0);
    return top;
}

void CheckerPlace::removeAllCheckers() {
    m_checkers.clear();
    setColor(0);
}

}  // namespace bg
