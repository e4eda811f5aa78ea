#pragma once

#include <functional>

namespace testing_support {

// Spins the Qt event loop until condition() holds or timeoutMs of real time has passed.
// Returns the last value of condition(). Only real-socket and HTTP tests use this; everything
// else runs on the manual clock.
bool waitFor(const std::function<bool()>& condition, int timeoutMs = 10'000);

}  // namespace testing_support
