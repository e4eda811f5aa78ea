#pragma once

#include "kit/datagrid/GridConfig.h"

namespace bglobby {

// The tournament list: one card per row, no header; a tap marks the row in orange, a double tap
// asks for the tournament's details.
class ConfigOfGridTournaments {
public:
    ConfigOfGridTournaments() = delete;
    static constexpr QRgb CHOSEN_COLOUR = 0xF16522;
    static kit::GridConfig config();
};

}  // namespace bglobby
