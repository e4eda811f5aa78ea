#include "link/codec/CryptoLibrary.h"

#include <gcrypt.h>

#include "platform/Trace.h"

namespace link {

bool CryptoLibrary::ensureInitialised() {
    static const bool ready = [] {
        if (gcry_control(GCRYCTL_INITIALIZATION_FINISHED_P)) return true;  // someone else did it
        if (!gcry_check_version(GCRYPT_VERSION)) {
            platform::trace("codec", QStringLiteral("libgcrypt %1 or newer needed").arg(GCRYPT_VERSION));
            return false;
        }
        // Keys live only for the length of one call; locked secure memory would need privileges.
        gcry_control(GCRYCTL_DISABLE_SECMEM, 0);
        gcry_control(GCRYCTL_INITIALIZATION_FINISHED, 0);
        return true;
    }();
    return ready;
}

}  // namespace link
