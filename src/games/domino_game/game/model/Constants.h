#pragma once

namespace dom {

// Codes of a stone's orientation, position and touching side, and of the stone styles.
class Constants {
public:
    static constexpr int HORISONTAL = 1;
    static constexpr int VERTICAL = 2;
    static constexpr int BLACK_AND_WHITE = 1;
    static constexpr int COLORED = 2;
    static constexpr int STONE_CENTER = 0;
    static constexpr int STONE_TOP = 1;
    static constexpr int STONE_BOTTOM = 2;
    static constexpr int STONE_LEFT = 1;
    static constexpr int STONE_RIGHT = 2;
    static constexpr int ORIENTATION_HORIZONTAL = 1;
    static constexpr int ORIENTATION_VERTICAL = 2;
    static constexpr int SIDE_A = 1;
    static constexpr int SIDE_B = 2;
};

}  // namespace dom
