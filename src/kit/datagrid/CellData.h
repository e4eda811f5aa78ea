#pragma once

#include "link/codec/Json.h"

namespace kit {

// What a row gives each of its cell skins: the cell's current size, the column's design width
// (fixed when the grid is built), the column's share, the row's position and the row record's
// entry for the column (null when the record lacks it).
struct CellData {
    double cellWidth = 0;
    double cellHeight = 0;
    double initCellWidth = 0;
    double percentage = 0;
    int id = 0;
    link::Json data;
};

}  // namespace kit
