/*
 * Plays wav resources through QSoundEffect, one object per playback. play checks the symbol, makes
 * sure an idle effect in m_loaded holds its samples, and starts a new effect in m_channels under a
 * fresh id. The end of a playback, whether by stop, by running out or by an error, goes through
 * release, which takes the entry out of m_channels. A channel therefore counts as playing exactly
 * while it is in that map.
 */
#include "platform/sound/QtSoundPlayer.h"

#include <QCoreApplication>
#include <QFile>
#include <QSoundEffect>
#include <QUrl>

#include <algorithm>

#include "platform/Trace.h"

namespace platform {
namespace {

constexpr size_t kMaxChannels = 16;

QString resourceOf(const QString& symbol) {
    return QStringLiteral(":/sounds/") + symbol + QStringLiteral(".wav");
}

// A separator or ".." in the symbol could name a resource outside :/sounds/, so such names count
// as unknown.
bool plausibleName(const QString& symbol) {
    return !symbol.isEmpty() && !symbol.contains(u'/') && !symbol.contains(u'\\') &&
           !symbol.contains(QStringLiteral(".."));
}

}  // namespace

QtSoundPlayer::QtSoundPlayer() = default;

QtSoundPlayer::~QtSoundPlayer() {
    // The process's player dies with the statics, possibly after the application object: then
    // the effects are left to the process's end.
    if (!QCoreApplication::instance()) return;
    for (auto& [id, effect] : m_channels) {
        // Disconnected before stop, because the handlers would call release and erase from the map
        // this loop walks.
        effect->disconnect();
        effect->stop();
        delete effect;
    }
    for (auto& [symbol, effect] : m_loaded) delete effect;
}

// Looks only at the idle effects in m_loaded; one that ended in Error no longer counts as pending.
bool QtSoundPlayer::loadsPending() const {
    for (const auto& [symbol, effect] : m_loaded)
        if (effect->status() == QSoundEffect::Loading || effect->status() == QSoundEffect::Null) return true;
    return false;
}

bool QtSoundPlayer::hasSound(const QString& symbol) const {
    return plausibleName(symbol) && QFile::exists(resourceOf(symbol));
}

SoundChannelId QtSoundPlayer::play(const QString& symbol, double volume) {
    if (!hasSound(symbol)) {
        if (!m_reported.contains(symbol)) {
            m_reported.insert(symbol);
            trace("sound", QStringLiteral("no sound \"%1\"").arg(symbol));
        }
        return 0;
    }
    const QUrl source(QStringLiteral("qrc") + resourceOf(symbol));
    if (!m_loaded.count(symbol)) {
        auto* keeper = new QSoundEffect;
        keeper->setSource(source);
        m_loaded[symbol] = keeper;
    }
    // Ids only grow and the map is ordered by them, so begin() is the oldest. With 16 entries the
    // oldest goes before the new one is added, and the map never exceeds 16.
    if (m_channels.size() >= kMaxChannels) stop(m_channels.begin()->first);
    const SoundChannelId id = m_next++;
    auto* effect = new QSoundEffect;
    m_channels[id] = effect;
    effect->setVolume(static_cast<float>(std::clamp(volume, 0.0, 1.0)));
    QObject::connect(effect, &QSoundEffect::statusChanged, effect, [this, id, effect, symbol] {
        if (effect->status() != QSoundEffect::Error) return;
        // The suffix keeps this entry apart from the one for a missing sound in the same set.
        if (!m_reported.contains(symbol + QStringLiteral("#error"))) {
            m_reported.insert(symbol + QStringLiteral("#error"));
            trace("sound",
                  QStringLiteral("sound \"%1\" cannot play (no audio output or a bad file)").arg(symbol));
        }
        release(id);
    });
    QObject::connect(effect, &QSoundEffect::playingChanged, effect, [this, id, effect] {
        if (!effect->isPlaying() && effect->status() == QSoundEffect::Ready) release(id);
    });
    // The handlers are connected first, so a failure raised inside these calls is still traced and
    // released. The effect pointer stays usable then, since release only schedules the deletion,
    // and the returned id names a channel that has already ended.
    effect->setSource(source);
    effect->play();
    return id;
}

void QtSoundPlayer::release(SoundChannelId channel) {
    auto it = m_channels.find(channel);
    if (it == m_channels.end()) return;
    QSoundEffect* effect = it->second;
    // Erased and disconnected before stop(), so that the signal stop() raises cannot come back
    // into release.
    m_channels.erase(it);
    effect->disconnect();
    effect->stop();
    // Deleted on the event loop: this may run inside the effect's own signal.
    effect->deleteLater();
}

void QtSoundPlayer::setVolume(SoundChannelId channel, double volume) {
    auto it = m_channels.find(channel);
    if (it != m_channels.end()) it->second->setVolume(static_cast<float>(std::clamp(volume, 0.0, 1.0)));
}

void QtSoundPlayer::stop(SoundChannelId channel) {
    release(channel);
}

void QtSoundPlayer::stopAll() {
    while (!m_channels.empty()) release(m_channels.begin()->first);
}

bool QtSoundPlayer::isPlaying(SoundChannelId channel) const {
    return m_channels.count(channel) != 0;
}

}  // namespace platform
