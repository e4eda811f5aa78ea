#pragma once

#include "games/backgammon_game/controller/ControllerOfUserTime.h"
#include "support/FuzzTrace.h"
#include "support/SilentPlayer.h"
#include "support/StillClock.h"

namespace fuzz_support {

// The session's runtime for one input at a time: no trace echo, timers kept but never fired,
// no sound. Call first in every input; only the first call does anything.
inline void installStillRuntime() {
    silenceTrace();
    static StillClock still;
    static SilentPlayer silent;
    static const bool installed = [] {
        platform::setClock(&still);
        platform::setSoundPlayer(&silent);
        bg::ControllerOfUserTime::instance().setTimerEndSound([] {});
        return true;
    }();
    (void)installed;
}

}  // namespace fuzz_support
