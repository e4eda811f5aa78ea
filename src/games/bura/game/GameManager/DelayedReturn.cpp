#include "games/bura/game/GameManager/DelayedReturn.h"

namespace bura {

DelayedReturn& DelayedReturn::instance() {
    // Never destroyed: a timer going with the static objects would reach for the clock after it.
    static DelayedReturn* const pending = new DelayedReturn();
    return *pending;
}

}  // namespace bura
