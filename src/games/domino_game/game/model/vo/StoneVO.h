#pragma once

#include <array>
#include <memory>

namespace dom {

// One stone, on the line of play or in a hand. Records are shared by reference with the views,
// which tell stones apart by identity, not by pips.
class StoneVO {
public:
    int sideA = 0;
    int sideB = 0;
    int position = 0;     // Constants::STONE_CENTER, _LEFT/_TOP or _RIGHT/_BOTTOM
    int orientation = 0;  // Constants::ORIENTATION_HORIZONTAL or _VERTICAL
    bool isCenter = false;
    bool isDouble = false;
    bool hiden = false;
    bool flipped = false;
    // The spinner's neighbours: 0 top, 1 right, 2 bottom, 3 left.
    std::array<std::shared_ptr<StoneVO>, 4> ConnectedStones{};

    StoneVO() = default;
    StoneVO(int a, int b) : sideA(a), sideB(b) {}
};

using StonePtr = std::shared_ptr<StoneVO>;

}  // namespace dom
