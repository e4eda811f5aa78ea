#pragma once

#include <QString>

namespace launcher {

// The payload of "externalEvent": the `EVENT` record with its `EventName` (what happened) and
// `EventParams` (the launch link, empty for none). It passes in memory only.
struct EventRecord {
    QString EventName;
    QString EventParams;
};

}  // namespace launcher
