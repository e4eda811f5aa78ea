/*
 * Keeps channels in a map instead of making sound: play adds an entry, and stop, stopAll and
 * finish only clear its playing flag, so a test can still read the symbol and the last volume
 * through channel().
 */
#include "platform/sound/FakeSoundPlayer.h"

#include <algorithm>

namespace platform {

FakeSoundPlayer::FakeSoundPlayer() : m_previous(setSoundPlayer(this)) {}

FakeSoundPlayer::~FakeSoundPlayer() {
    setSoundPlayer(m_previous);
}

bool FakeSoundPlayer::hasSound(const QString& symbol) const {
    return !knownSymbols || knownSymbols->contains(symbol);
}

SoundChannelId FakeSoundPlayer::play(const QString& symbol, double volume) {
    // An unknown symbol uses up no id and is not added to m_played.
    if (!hasSound(symbol)) return 0;
    const SoundChannelId id = m_next++;
    m_channels[id] = Channel{symbol, std::clamp(volume, 0.0, 1.0), true};
    m_played << symbol;
    return id;
}

void FakeSoundPlayer::setVolume(SoundChannelId channel, double volume) {
    auto it = m_channels.find(channel);
    // A stopped channel keeps the volume it had when it stopped.
    if (it != m_channels.end() && it->second.playing) it->second.volume = std::clamp(volume, 0.0, 1.0);
}

void FakeSoundPlayer::stop(SoundChannelId channel) {
    auto it = m_channels.find(channel);
    if (it != m_channels.end()) it->second.playing = false;
}

void FakeSoundPlayer::stopAll() {
    ++m_stopAll;
    for (auto& [id, c] : m_channels) c.playing = false;
}

bool FakeSoundPlayer::isPlaying(SoundChannelId channel) const {
    auto it = m_channels.find(channel);
    return it != m_channels.end() && it->second.playing;
}

void FakeSoundPlayer::finish(SoundChannelId channel) {
    stop(channel);
}

const FakeSoundPlayer::Channel* FakeSoundPlayer::channel(SoundChannelId id) const {
    // Entries are never erased, so the returned pointer stays valid as long as the player lives.
    auto it = m_channels.find(id);
    return it == m_channels.end() ? nullptr : &it->second;
}

}  // namespace platform
