#pragma once

#include <QString>

namespace link {
class GameResourcesManager;
}

namespace kit {

// What a module gives its grids: its text store (header titles and cell texts), the owner its
// tweens are grouped under (so that leaving the module kills only its own), and its trace name.
struct GridSettings {
    link::GameResourcesManager* texts = nullptr;
    const void* tweenOwner = nullptr;
    const char* traceCategory = "kit";
};

}  // namespace kit
