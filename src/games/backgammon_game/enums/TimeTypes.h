#pragma once

#include "kit/TimeTypes.h"

namespace bg {

// The move-time codes, shared with the lobby.
using TimeTypes = kit::TimeTypes;

}  // namespace bg
