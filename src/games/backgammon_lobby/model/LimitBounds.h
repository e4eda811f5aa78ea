#pragma once

#include "link/limits/ProcessLimitTable.h"

namespace bglobby {

// Which series length a stake allows, from the latest join-lobby reply: each parse replaces the
// table. Amounts may come as numbers or as text holding one.
class LimitBounds : public link::ProcessLimitTable<LimitBounds> {
public:
    static link::LimitTable::Settings settings();
};

}  // namespace bglobby
