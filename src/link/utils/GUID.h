#pragma once

#include <QString>

#include "link/utils/ModuleId.h"

namespace link {

// Makes the "CID" identifiers of launch links: 32 upper-case hex digits of a SHA-1 digest over
// the time, the runtime's capability text, a random number and a per-module counter, grouped
// 8-4-4-4-12. Not an RFC 4122 UUID: no version or variant digits are set.
class GUID {
public:
    GUID() = delete;

    static QString create(ModuleId module);

    // The text that create() hashes for the given parts (exposed for tests).
    static QString seedText(qint64 wallClockMs, const QString& capabilities, double random, qint64 counter);
    // Formats the SHA-1 digest of the seed's low bytes as the grouped identifier.
    static QString fromSeed(const QString& seed);
    // A fixed ASCII text describing device, operating system and runtime.
    static const QString& capabilities();
};

}  // namespace link
