#pragma once

#include "kit/datagrid/GridConfig.h"

namespace bglobby {

// The games tab's open-table list: the creator, the table's type, stake and score, and the free
// seat with its play button. A tap on a row itself does nothing.
class ConfigOfGridTablesMobile {
public:
    ConfigOfGridTablesMobile() = delete;
    static kit::GridConfig config();
};

}  // namespace bglobby
