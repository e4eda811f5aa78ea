/*
 * Keeps one QTimer per started id in m_timers. A timeout goes to fire(), which looks the id up
 * again and runs the callback, and a one-shot leaves the map through cancel() before its callback
 * runs. Timeouts need a running Qt event loop.
 */
#include "platform/QtClock.h"

#include <QDateTime>
#include <QTimer>

#include <exception>

#include "platform/Trace.h"

namespace platform {

QtClock::QtClock() { m_sinceStart.start(); }

QtClock::~QtClock() {
    for (auto& [id, entry] : m_timers) delete entry.timer;
}

// Wraps to negative values after 2^31 - 1 ms, about 24.8 days.
qint32 QtClock::getTimer() const { return static_cast<qint32>(static_cast<quint32>(m_sinceStart.elapsed())); }

qint64 QtClock::wallClockMs() const { return QDateTime::currentMSecsSinceEpoch(); }

TimerId QtClock::start(int intervalMs, bool repeating, std::function<void()> callback) {
    const TimerId id = m_nextId++;
    auto* timer = new QTimer;
    timer->setTimerType(Qt::PreciseTimer);
    timer->setSingleShot(!repeating);
    // Zero and negative intervals become 1 ms; a QTimer at 0 would fire on each pass of the event
    // loop.
    timer->setInterval(std::max(1, intervalMs));
    QObject::connect(timer, &QTimer::timeout, [this, id] { fire(id); });
    m_timers[id] = Entry{timer, repeating, std::move(callback)};
    timer->start();
    return id;
}

void QtClock::cancel(TimerId id) {
    auto it = m_timers.find(id);
    if (it == m_timers.end()) return;
    it->second.timer->stop();
    // fire() can get here from inside this timer's own timeout signal, so the object is deleted
    // later, from the event loop.
    it->second.timer->deleteLater();
    m_timers.erase(it);
}

bool QtClock::isActive(TimerId id) const { return m_timers.count(id) != 0; }

void QtClock::fire(TimerId id) {
    auto it = m_timers.find(id);
    if (it == m_timers.end()) return;
    // Copy: the callback may cancel its own timer.
    std::function<void()> callback = it->second.callback;
    if (!it->second.repeating) cancel(id);
    try {
        callback();
    } catch (const std::exception& e) {
        trace("clock", QStringLiteral("timer callback failed: %1").arg(QString::fromUtf8(e.what())));
    } catch (...) {
        trace("clock", QStringLiteral("timer callback failed with an unknown exception"));
    }
}

}  // namespace platform
