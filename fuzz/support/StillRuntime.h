#pragma once

#include "support/FuzzTrace.h"
#include "support/SilentPlayer.h"
#include "support/StillClock.h"

namespace fuzz_support {

// One input's runtime: no trace echo, timers kept but never fired, no sound. Call first in every
// input; only the first call installs the clock and the player.
inline void installStillRuntime() {
    silenceTrace();
    static StillClock still;
    static SilentPlayer silent;
    static const bool installed = [] {
        platform::setClock(&still);
        platform::setSoundPlayer(&silent);
        return true;
    }();
    (void)installed;
}

}  // namespace fuzz_support
