/*
 * Gives out the installed sound player, or else a QtSoundPlayer built on first use; setSoundPlayer
 * swaps the installed pointer.
 */
#include "platform/sound/SoundPlayer.h"

#include "platform/sound/QtSoundPlayer.h"

namespace platform {
namespace {
SoundPlayer* g_installed = nullptr;
}

SoundPlayer& soundPlayer() {
    if (g_installed) return *g_installed;
    static QtSoundPlayer real;
    return real;
}

SoundPlayer* setSoundPlayer(SoundPlayer* player) {
    SoundPlayer* const previous = g_installed;
    g_installed = player;
    return previous;
}

}  // namespace platform
