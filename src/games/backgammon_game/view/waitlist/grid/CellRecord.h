#pragma once

#include <QString>

namespace bg {

// What one cell of a join offer's row shows; every cell carries the offering player's name.
struct CellRecord {
    QString userName;
    QString color = {};
    QString text = {};
    bool changed = false;
    QString rules = {};
    int score = 0;
    bool isView = false;
};

}  // namespace bg
