#pragma once

namespace bg {

// The body of the pip count notification: `currnet` is true for the user's box.
struct PipsBody {
    bool currnet = false;
    int pips = 0;

    bool operator==(const PipsBody&) const = default;
};

}  // namespace bg
