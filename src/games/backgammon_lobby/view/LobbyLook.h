#pragma once

#include <functional>

#include "kit/RadioSkin1.h"
#include "kit/datagrid/GridSettings.h"
#include "kit/datagrid/OrangeButton.h"

namespace link {
class GameResourcesManager;
}

namespace bglobby {

// The lobby's settings for the shared screen pieces: its text store, the owner its tweens are
// grouped under (the lobby's root, so that leaving the lobby kills its tweens and no others),
// and the sizes that differ from the table's.
class LobbyLook {
public:
    LobbyLook() = delete;

    static link::GameResourcesManager& texts();
    // Calls react whenever the texts change or finish loading, until the owner's listeners are
    // removed from texts(): labels measured before their words and font came are measured again.
    static void followTexts(const void* owner, std::function<void()> react);
    // Between the filters' labels: half a label high or more, so that labels drawn smaller to fit
    // still read apart ("5.00", "5.01").
    static constexpr double filterGap = 40;
    // The lobby's root; set by the main screen when it is built.
    static void setTweenOwner(const void* owner);
    static const void* tweenOwner();

    static kit::GridSettings grid();
    static kit::OrangeButtonSettings orangeButton();
    static kit::RadioSkin1Settings bar();
};

}  // namespace bglobby
