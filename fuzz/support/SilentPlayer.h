#pragma once

#include "platform/sound/SoundPlayer.h"

namespace fuzz_support {

// Plays nothing: without an event loop a real effect would never be released.
class SilentPlayer : public platform::SoundPlayer {
public:
    platform::SoundChannelId play(const QString&, double) override { return 0; }
    void setVolume(platform::SoundChannelId, double) override {}
    void stop(platform::SoundChannelId) override {}
    void stopAll() override {}
    bool isPlaying(platform::SoundChannelId) const override { return false; }
    bool hasSound(const QString&) const override { return true; }
};

}  // namespace fuzz_support
