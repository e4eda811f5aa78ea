#pragma once

#include <QString>
#include <QtGlobal>

namespace platform {

// One playback of a sound; 0 is none.
using SoundChannelId = quint64;

// Short sound effects by symbol name. A symbol is assets/sounds/<symbol>.wav, compiled in as
// ":/sounds/<symbol>.wav" (see scripts/make-sounds.py). Playbacks overlap; each has its own channel.
// Nothing here reports failure to the caller: a sound that cannot play is silent and traced.
class SoundPlayer {
public:
    virtual ~SoundPlayer() = default;

    // Starts the sound once from its beginning at the volume (0..1, clamped). Returns its channel,
    // or 0 for an unknown symbol (traced once per symbol).
    virtual SoundChannelId play(const QString& symbol, double volume = 1.0) = 0;
    // Unknown and finished channels are ignored.
    virtual void setVolume(SoundChannelId channel, double volume) = 0;
    virtual void stop(SoundChannelId channel) = 0;
    virtual void stopAll() = 0;
    virtual bool isPlaying(SoundChannelId channel) const = 0;
    virtual bool hasSound(const QString& symbol) const = 0;
};

// The process's sound player: the Qt one unless a test installed another.
SoundPlayer& soundPlayer();
// Installs a player (tests); nullptr restores the real one. The caller keeps ownership. Returns
// the player installed before, so that a scoped fake can put it back.
SoundPlayer* setSoundPlayer(SoundPlayer* player);

}  // namespace platform
