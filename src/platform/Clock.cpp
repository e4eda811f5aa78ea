/*
 * Holds the pointer to the installed clock and routes each ScopedTimer's calls to whichever clock
 * is current.
 */
#include "platform/Clock.h"

#include "platform/QtClock.h"

namespace platform {
namespace {
Clock* g_installed = nullptr;
}

Clock& clock() {
    if (g_installed) return *g_installed;
    static QtClock real;
    return real;
}

void setClock(Clock* c) { g_installed = c; }

void ScopedTimer::start(int intervalMs, bool repeating, std::function<void()> callback) {
    // The old timer must go first, since overwriting its id would leave it running with no way to
    // cancel it.
    stop();
    m_id = clock().start(intervalMs, repeating, std::move(callback));
}

void ScopedTimer::stop() {
    if (m_id != 0) clock().cancel(m_id);
    m_id = 0;
}

bool ScopedTimer::isActive() const { return m_id != 0 && clock().isActive(m_id); }

}  // namespace platform
