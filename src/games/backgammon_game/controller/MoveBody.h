#pragma once

#include <QString>

#include <optional>

namespace bg {

// The body of a move: a move request to the board controller (with the highlight entry's
// `action` after a drop, which nothing reads), and the board view's move and alpha notifications
// (with the mover's colour; a hit's body has none).
struct MoveBody {
    int startingIndex = 0;
    int endingIndex = 0;
    std::optional<unsigned> color;
    QString action;

    bool operator==(const MoveBody&) const = default;
};

}  // namespace bg
