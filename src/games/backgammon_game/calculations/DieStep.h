#pragma once

namespace bg {

// One single-die step of a move, or one received move, in local numbering. An `endingIndex` of 27
// is a step that bears the user's checker off; 26 the opponent's tray.
struct DieStep {
    int startingIndex = 0;
    int endingIndex = 0;

    bool operator==(const DieStep&) const = default;
};

}  // namespace bg
