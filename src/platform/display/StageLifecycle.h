#pragma once

#include <functional>

namespace platform {

class DisplayObject;

// Runs the action once: at once when the object stands on a stage, else when it is first added
// to one. One pending action per object; a later call replaces one that has not run yet.
void runOnceOnStage(DisplayObject& object, std::function<void()> action);

}  // namespace platform
