#include "platform/display/StageLifecycle.h"

#include "platform/display/DisplayObject.h"
#include "platform/display/EventTypes.h"

namespace platform {
namespace {
char kOnceOnStageKey = 0;
}

void runOnceOnStage(DisplayObject& object, std::function<void()> action) {
    // A key already listening keeps its first listener, so a replacement goes out first.
    object.removeEventListener(eventTypes::addedToStage, &kOnceOnStageKey);
    if (object.stage()) {
        action();
        return;
    }
    object.addEventListener(eventTypes::addedToStage, &kOnceOnStageKey,
                            [&object, action = std::move(action)](Event&) {
                                // Copied first: removing the listener destroys this closure.
                                const std::function<void()> run = action;
                                object.removeEventListener(eventTypes::addedToStage, &kOnceOnStageKey);
                                run();
                            });
}

}  // namespace platform
