#pragma once

#include <map>

namespace domlobby {

// The table-list filter of one limit-tab choice. -1 stands for no bound; the bounds are in
// currency units.
struct Filter {
    double minLimit = -1;
    double maxLimit = -1;
    std::map<int, double> points;  // nothing fills it
    int isAvailble = 0;
};

}  // namespace domlobby
