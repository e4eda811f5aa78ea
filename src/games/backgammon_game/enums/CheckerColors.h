#pragma once

namespace bg {

// Colours of checkers and places. The user plays either colour; the opponent has the other one.
struct CheckerColors {
    static constexpr unsigned EMPTY = 0;
    static constexpr unsigned WHITE = 1;
    static constexpr unsigned BLACK = 2;
};

}  // namespace bg
