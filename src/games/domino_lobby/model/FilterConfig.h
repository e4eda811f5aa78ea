#pragma once

#include <QString>

#include <array>

namespace domlobby {

// The stake ranges of the tables screen's limit tabs, in tab order.
class FilterConfig {
public:
    struct Limit {
        QString label;  // a resource key, except the plain text "100 +"
        double minLimit = -1;
        double maxLimit = -1;
    };

    static const std::array<Limit, 4>& limits();
    // The tab chosen when the screen opens; its bounds are those of a new Filter.
    static constexpr int DEFAULT_INDEX = 3;
};

}  // namespace domlobby
