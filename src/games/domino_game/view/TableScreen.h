#pragma once

namespace platform {
class DisplayObject;
}

namespace dom {

// Builds the table screen once on the module's root: the stretched background, the design
// container fitted to the stage, the table and match-flow mediators over it, and the session's
// hooks into them.
class TableScreen {
public:
    TableScreen() = delete;

    static void build(platform::DisplayObject* root);
    // Groups every tween and delayed call of the table, so a removal can end them all.
    static const void* tweenOwner();
    // The table as the module leaves it: its tweens and delayed calls ended, the views cleared
    // and the table model's players and flags back to a new table's.
    static void reset();
};

}  // namespace dom
