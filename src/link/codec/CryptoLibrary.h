#pragma once

namespace link {

// libgcrypt must be initialised once per process before its first use; every user of the
// cipher or the random source calls ensureInitialised() first.
class CryptoLibrary {
public:
    // Returns false when the installed library is too old to use (traced once).
    static bool ensureInitialised();
};

}  // namespace link
