#pragma once

#include <QString>

namespace link {

// What differs between the modules' link clients: whether the module keeps a `core` (the
// most recently constructed client, made on demand), and whether making one on demand is traced.
struct UniCoreSettings {
    QString module;  // names the module's `core` slot, e.g. "BackgammonGame"
    bool hasCore = true;
    bool traceCoreCreation = true;
};

}  // namespace link
