#pragma once

#include <memory>

namespace link {
class GameResourcesManager;
}
namespace platform {
class MovieClip;
}

namespace kit {

// The tables' yellow "back to the lobby" button: the narrow yellow art with its caption bound to the
// module's text store, in button mode. What a click does stays the module's.
std::shared_ptr<platform::MovieClip> makeLobbyButton(link::GameResourcesManager& texts);

}  // namespace kit
