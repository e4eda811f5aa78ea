#pragma once

#include <QString>

namespace link {

// What differs between the modules' link clients: whether the module keeps a `core` (the
// most recently constructed client, made on demand), whether making one on demand is traced,
// and how long the link may stay silent while pinging before it counts as lost (0: never).
struct UniCoreSettings {
    static constexpr int kSilenceLimitDefaultMs = 15000;

    QString module;  // names the module's `core` slot, e.g. "BackgammonGame"
    bool hasCore = true;
    bool traceCoreCreation = true;
    int silenceLimitMs = kSilenceLimitDefaultMs;
};

}  // namespace link
