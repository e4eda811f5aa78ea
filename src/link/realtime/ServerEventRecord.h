#pragma once

#include "link/realtime/ParamTable.h"

namespace link {

// What a module learns of one server event: the parameter table (the payload text under its
// payload format number) and the event code (0..255).
struct ServerEventRecord {
    ParamTable data;
    int code = 0;
};

}  // namespace link
