#pragma once

#include <QString>

#include "link/realtime/ParamTable.h"

namespace link {

// What a module learns of one operation response: the answered operation code (0..255), the
// parameter table (the payload text under its payload format number), the server's return code
// (signed 16-bit, 0 is success) and its debug text ("" when the response carries none).
struct ResponseRecord {
    int code = 0;
    ParamTable data;
    int rCode = 0;
    QString dMes;
};

}  // namespace link
