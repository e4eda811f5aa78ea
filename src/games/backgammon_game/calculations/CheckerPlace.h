#pragma once

#include <memory>
#include <vector>

#include "games/backgammon_game/calculations/Checker.h"

namespace bg {

// One place of the virtual board: a stack of checkers of one colour, the last added on top.
// Whoever moves a hit checker takes it away before the hitting checker arrives.
class CheckerPlace {
public:
    // `colourTally` (when given) counts, per colour 0..2, the places of a band that have that
    // colour; the place keeps its own entry up to date. The board tallies places 7..25.
    explicit CheckerPlace(int index, int* colourTally = nullptr) : m_index(index), m_tally(colourTally) {}
    CheckerPlace(const CheckerPlace&) = delete;
    CheckerPlace& operator=(const CheckerPlace&) = delete;

    // Empties the place, sets its colour and pushes numCheckers fresh checkers of that colour.
    void resetTo(int numCheckers = 0, unsigned color = 0);
    // Clears the home-killer flag and gives every checker this place's index again.
    void resetCheckers();

    // The top checker, or nullptr when the place is empty.
    Checker* getChecker() const;
    // Gives the place the colour and pushes the checker; a null checker leaves the place as it was.
    void addChecker(unsigned color, std::unique_ptr<Checker> checker);
    // Pops the top checker (nullptr when empty); the colour becomes 0 once the place is empty.
    std::unique_ptr<Checker> removeChecker();
    void removeAllCheckers();

    int numCheckers() const { return static_cast<int>(m_checkers.size()); }
    unsigned color() const { return m_color; }
    int index() const { return m_index; }

private:
    void setColor(unsigned color);

    int m_index;
    int* m_tally;
    unsigned m_color = 0;
    std::vector<std::unique_ptr<Checker>> m_checkers;
};

}  // namespace bg
