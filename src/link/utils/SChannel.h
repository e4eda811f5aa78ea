#pragma once

#include <QString>

#include "link/utils/ModuleId.h"
#include "platform/sound/SoundPlayer.h"

namespace link {

class SoundEffect;

// A module's sound channel: starts effects and applies one volume to the playback started last
// (the current channel). Effects overlap; starting one never stops or touches the one before.
// Nothing here reports an error; an effect that cannot play is silent.
class SChannel {
public:
    static constexpr double kDefaultVolume = 0.5;
    // A fade moves the current channel's volume to this over kFadeSeconds, starting
    // kFadeLeadSeconds before the fade time (at once when the fade is shorter).
    static constexpr double kFadeVolume = 0.1;
    static constexpr double kFadeSeconds = 1.8;
    static constexpr double kFadeLeadSeconds = 0.4;

    // The module's channel, made on first use.
    static SChannel& instance(ModuleId module);

    SChannel() = default;
    ~SChannel();
    SChannel(const SChannel&) = delete;
    SChannel& operator=(const SChannel&) = delete;

    // With sound on, starts the effect from its beginning as the new current channel. A fade above 0
    // lets it play at full volume, then tweens it to kFadeVolume; otherwise the stored volume is
    // applied. With sound off nothing starts and the current channel is silenced.
    void playSound(const SoundEffect& sound, double fade = 0);
    void toggleVolume();
    void toggleVolume2(bool enable);
    void updateVolume(double vol);
    void stopSound();

    bool soundEnabled() const { return m_soundOn; }
    double volume() const { return m_volume; }
    platform::SoundChannelId currentChannel() const { return m_current; }

private:
    // Applies the stored volume (0 while sound is off) to the current channel.
    void updateSound();
    void setCurrentVolume(double volume);

    platform::SoundChannelId m_current = 0;
    double m_currentVolume = 0;
    bool m_soundOn = true;
    double m_volume = kDefaultVolume;
};

}  // namespace link
