/*
 * Starts sound effects and steers the volume of the newest playback. m_current names that playback
 * and is 0 until one has started; the switches and updateVolume() store their setting and then
 * apply it through updateSound(). A fade is tied to the playback it was started for, so it goes on
 * after a newer effect has become current.
 */
#include "link/utils/SChannel.h"

#include <algorithm>
#include <array>
#include <memory>

#include "link/utils/SoundEffect.h"
#include "platform/tween/Tweens.h"

namespace link {

namespace {
// Playback starts without any volume applied, as the platform's playbacks do by default.
constexpr double kPlaybackVolume = 1.0;

// Channel 3 gives "volume:3", so the fades of different playbacks on one target have different
// names.
QString fadeProperty(platform::SoundChannelId channel) {
    return QStringLiteral("volume:%1").arg(channel);
}
}  // namespace

SChannel& SChannel::instance(ModuleId module) {
    static std::array<std::unique_ptr<SChannel>, kModuleCount> channels;
    auto& channel = channels[static_cast<size_t>(moduleIndex(module))];
    if (!channel) channel = std::make_unique<SChannel>();
    return *channel;
}

SChannel::~SChannel() {
    // Running fades capture this in their callbacks and must end before the object does.
    platform::tweens().killTweensOf(this);
}

void SChannel::setCurrentVolume(double volume) {
    if (m_current == 0) return;
    m_currentVolume = volume;
    platform::soundPlayer().setVolume(m_current, volume);
}

void SChannel::playSound(const SoundEffect& sound, double fade) {
    if (m_soundOn) {
        // An empty effect cannot start: nothing happens, not even the volume step.
        if (sound.isEmpty()) return;
        m_current = platform::soundPlayer().play(sound.symbol(), kPlaybackVolume);
        m_currentVolume = kPlaybackVolume;
    }
    if (fade > 0) {
        if (m_current == 0) return;
        // A fade shorter than the lead starts at once rather than at a negative delay.
        platform::TweenVars options;
        // A fade of 2 seconds waits 1.6 seconds; one of 0.3 waits 0.
        options.delay = std::max(0.0, fade - kFadeLeadSeconds);
        const platform::SoundChannelId channel = m_current;
        platform::tweens().value(
            this, fadeProperty(channel), m_currentVolume, kFadeVolume, kFadeSeconds,
            [this, channel](double v) {
                // Once a newer effect is current, the older fade must not overwrite its recorded
                // volume.
                if (channel == m_current) m_currentVolume = v;
                platform::soundPlayer().setVolume(channel, v);
            },
            options);
        return;
    }
    updateSound();
}

void SChannel::updateSound() {
    // m_volume is kept while sound is off, so switching on again restores it.
    setCurrentVolume(m_soundOn ? m_volume : 0.0);
}

void SChannel::toggleVolume() {
    m_soundOn = !m_soundOn;
    updateSound();
}

void SChannel::toggleVolume2(bool enable) {
    m_soundOn = enable;
    updateSound();
}

void SChannel::updateVolume(double vol) {
    m_volume = vol;
    updateSound();
}

void SChannel::stopSound() {
    if (m_current != 0) platform::soundPlayer().stop(m_current);
    updateSound();
}

}  // namespace link
