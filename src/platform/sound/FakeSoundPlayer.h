#pragma once

#include <QStringList>

#include <map>
#include <optional>
#include <vector>

#include "platform/sound/SoundPlayer.h"

namespace platform {

// A sound player for tests: records what is played and keeps each channel's volume until the
// test ends the sound (finish) or the code stops it. Installs itself as the process's player for
// its lifetime and puts the one before back when it goes. Every symbol is known unless knownSymbols is set.
class FakeSoundPlayer : public SoundPlayer {
public:
    struct Channel {
        QString symbol;
        double volume = 0;
        bool playing = false;
    };

    FakeSoundPlayer();
    ~FakeSoundPlayer() override;
    FakeSoundPlayer(const FakeSoundPlayer&) = delete;
    FakeSoundPlayer& operator=(const FakeSoundPlayer&) = delete;

    SoundChannelId play(const QString& symbol, double volume = 1.0) override;
    void setVolume(SoundChannelId channel, double volume) override;
    void stop(SoundChannelId channel) override;
    void stopAll() override;
    bool isPlaying(SoundChannelId channel) const override;
    bool hasSound(const QString& symbol) const override;

    // The sound ends by itself.
    void finish(SoundChannelId channel);
    // Symbols in the order they were played.
    const QStringList& played() const { return m_played; }
    const Channel* channel(SoundChannelId id) const;
    SoundChannelId lastChannel() const { return m_next - 1; }
    int stopAllCount() const { return m_stopAll; }
    std::optional<QStringList> knownSymbols;

private:
    SoundPlayer* m_previous = nullptr;
    std::map<SoundChannelId, Channel> m_channels;
    SoundChannelId m_next = 1;
    QStringList m_played;
    int m_stopAll = 0;
};

}  // namespace platform
