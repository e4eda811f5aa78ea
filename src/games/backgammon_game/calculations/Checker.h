#pragma once

namespace bg {

// One checker of the virtual board. Moves keep the same object, so its home-killer flag travels
// with it; `index` names the place that created or last reset it, not where it stands now.
struct Checker {
    bool isHomeKiller = false;
    unsigned color = 0;
    int index = -1;
};

}  // namespace bg
