#pragma once

namespace link {

// The game modules that carry their own copy of a shared service (text store, sound set, GUID
// counter, tick counter). Each value gets its own singleton and its own settings.
enum class ModuleId { BackgammonGame, BackgammonLobby, DominoGame, DominoLobby, Bura };

inline constexpr int kModuleCount = 5;

constexpr int moduleIndex(ModuleId module) {
    return static_cast<int>(module);
}

}  // namespace link
