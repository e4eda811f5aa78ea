#pragma once

#include <QSet>

#include <map>
#include <memory>

#include "platform/sound/SoundPlayer.h"

class QSoundEffect;

namespace platform {

// Plays each sound on a QSoundEffect of its own, dropped when it ends. At most 16 play at once;
// a 17th stops the oldest. A symbol's samples stay loaded after its first play (one idle effect
// per symbol holds them). Without an audio device the effects stay silent.
class QtSoundPlayer : public SoundPlayer {
public:
    QtSoundPlayer();
    ~QtSoundPlayer() override;
    QtSoundPlayer(const QtSoundPlayer&) = delete;
    QtSoundPlayer& operator=(const QtSoundPlayer&) = delete;

    SoundChannelId play(const QString& symbol, double volume = 1.0) override;
    void setVolume(SoundChannelId channel, double volume) override;
    void stop(SoundChannelId channel) override;
    void stopAll() override;
    bool isPlaying(SoundChannelId channel) const override;
    bool hasSound(const QString& symbol) const override;
    // Whether a symbol's samples are still being read (they load on a Qt thread).
    bool loadsPending() const;

private:
    void release(SoundChannelId channel);

    std::map<SoundChannelId, QSoundEffect*> m_channels;
    std::map<QString, QSoundEffect*> m_loaded;
    SoundChannelId m_next = 1;
    QSet<QString> m_reported;
};

}  // namespace platform
