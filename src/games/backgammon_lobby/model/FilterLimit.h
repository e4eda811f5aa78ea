#pragma once

#include <QString>

namespace bglobby {

// One stake radio of the games tab: a label and the stake range it filters (-1, -1: any stake).
struct FilterLimit {
    QString label;
    double maxLimit = -1;
    double minLimit = -1;
};

}  // namespace bglobby
