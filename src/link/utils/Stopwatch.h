#pragma once

#include <QString>

#include "link/utils/ModuleId.h"

namespace link {

// A tick counter over a 1 ms Timer, one per module (all static). Every poll that finds a new
// millisecond begun adds one, so count() is the number of delivered polls, not milliseconds;
// the lobbies' grids compare it with a threshold to tell a flick from a slow drag.
class Stopwatch {
public:
    Stopwatch() = delete;

    // Sets the count to 0 and starts the tick timer, creating it when there is none.
    static void start(ModuleId module);
    // Stops and drops the tick timer; the count keeps its value until the next start.
    static void stop(ModuleId module);
    static qint32 count(ModuleId module);
    static QString countInString(ModuleId module);

    // The count read as milliseconds: "[day:D, hour:H, min:M, sec:S, ms:MS, total ms:C]".
    static QString formatCount(qint32 count);
};

}  // namespace link
