#pragma once

#include "platform/Trace.h"

namespace fuzz_support {

// Bad input is what a fuzz run feeds; its trace lines would only bury libFuzzer's own report.
// Call first in every input; only the first call does anything.
inline void silenceTrace() {
    static const bool silenced = [] {
        platform::Trace::setEchoToStderr(false);
        return true;
    }();
    (void)silenced;
}

}  // namespace fuzz_support
