#pragma once

#include "games/backgammon_game/controller/ControllerOfUserTime.h"
#include "support/StillRuntime.h"

namespace fuzz_support {

// The backgammon session's runtime for one input at a time: the still runtime, and a clock's
// end sound that plays nothing. Call first in every input.
inline void installBackgammonStillRuntime() {
    installStillRuntime();
    static const bool silenced = [] {
        bg::ControllerOfUserTime::instance().setTimerEndSound([] {});
        return true;
    }();
    (void)silenced;
}

}  // namespace fuzz_support
