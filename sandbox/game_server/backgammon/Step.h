#pragma once

namespace sandbox::backgammon {

// One die step in the mover's own numbering: from 1..24 or 25 (the bar), to 1..24 or 0
// (borne off), the die it used and whether it hit a lone opposing checker.
struct Step {
    int from = 0;
    int to = 0;
    int die = 0;
    bool hit = false;

    bool operator==(const Step&) const = default;
};

}  // namespace sandbox::backgammon
