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

void setSoundPlayer(SoundPlayer* player) {
    g_installed = player;
}

}  // namespace platform
