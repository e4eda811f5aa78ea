/*
 * Counts timer ticks in one slot per module and formats a count as a duration. The timer made by
 * start() adds to its slot through a listener, and stop() destroys the timer but leaves the number
 * to be read. Callers naming the same module share a slot, so a second start() takes a running
 * count back to 0.
 */
#include "link/utils/Stopwatch.h"

#include <array>
#include <memory>

#include "link/utils/Timer.h"

namespace link {

namespace {

struct TickCounter {
    std::unique_ptr<Timer> timer;
    qint32 count = 0;
};

std::array<TickCounter, kModuleCount> g_counters;

TickCounter& counterOf(ModuleId module) {
    return g_counters[static_cast<size_t>(moduleIndex(module))];
}

}  // namespace

void Stopwatch::start(ModuleId module) {
    TickCounter& counter = counterOf(module);
    if (!counter.timer) {
        counter.timer = std::make_unique<Timer>(1.0);
        // The reference stays valid because the slots are elements of a static array. The slot's
        // address is also the key by which stop() removes the listener.
        counter.timer->addEventListener(Timer::TIMER, &counter,
                                        [&counter](platform::Event&) { ++counter.count; });
    }
    counter.count = 0;
    counter.timer->start();
}

void Stopwatch::stop(ModuleId module) {
    TickCounter& counter = counterOf(module);
    if (!counter.timer) return;
    counter.timer->stop();
    counter.timer->removeEventListeners(&counter);
    counter.timer.reset();
}

qint32 Stopwatch::count(ModuleId module) {
    return counterOf(module).count;
}

QString Stopwatch::countInString(ModuleId module) {
    return formatCount(count(module));
}

QString Stopwatch::formatCount(qint32 count) {
    // For example, 3725042 gives ms 42, sec 5, min 2, hour 1 and day 0.
    const qint32 ms = count % 1000;
    qint32 rest = count / 1000;
    const qint32 sec = rest % 60;
    rest /= 60;
    const qint32 min = rest % 60;
    rest /= 60;
    const qint32 hour = rest % 24;
    const qint32 day = rest / 24;
    return QStringLiteral("[day:%1, hour:%2, min:%3, sec:%4, ms:%5, total ms:%6]")
        .arg(day)
        .arg(hour)
        .arg(min)
        .arg(sec)
        .arg(ms)
        .arg(count);
}

}  // namespace link
