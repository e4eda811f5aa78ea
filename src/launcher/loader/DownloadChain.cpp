#include "launcher/loader/DownloadChain.h"

#include <QUrl>

#include "launcher/loader/ContentCache.h"
#include "platform/Trace.h"

namespace launcher {

DownloadChain::DownloadChain(platform::HttpLoader& http, ContentCache& cache, int timeoutMs)
    : m_http(http), m_cache(cache), m_timeoutMs(timeoutMs) {}

DownloadChain::~DownloadChain() {
    if (m_waiting) m_http.abort(m_request);
}

void DownloadChain::run(std::vector<Item> items, std::function<void()> done) {
    if (m_running) {
        platform::trace("launcher", QStringLiteral("download chain already running; request refused"));
        return;
    }
    m_items = std::move(items);
    m_index = 0;
    m_done = std::move(done);
    m_running = true;
    next();
}

void DownloadChain::next() {
    while (m_index < m_items.size()) {
        const Item& item = m_items[m_index];
        const QUrl url(item.address, QUrl::StrictMode);
        const QString scheme = url.scheme().toLower();
        if (!url.isValid() || (scheme != u"https" && scheme != u"http") || url.host().isEmpty()) {
            platform::trace(
                "launcher",
                QStringLiteral("refused download address %1 for %2").arg(item.address, item.cachePath));
            ++m_index;
            continue;
        }
        m_waiting = true;
        m_request = m_http.get(url, [this](const platform::HttpResult& result) {
            if (!m_waiting) return;
            finishItem(result);
        });
        if (m_waiting && m_timeoutMs > 0) {
            m_timeout.callLater(m_timeoutMs, [this] {
                if (!m_waiting) return;
                m_http.abort(m_request);
                platform::HttpResult timedOut;
                timedOut.error = QStringLiteral("time-out after %1 ms").arg(m_timeoutMs);
                finishItem(timedOut);
            });
        }
        return;
    }
    m_running = false;
    if (auto done = std::move(m_done)) done();
}

void DownloadChain::finishItem(const platform::HttpResult& result) {
    m_waiting = false;
    m_timeout.stop();
    const Item& item = m_items[m_index];
    const bool success = result.ok && result.status >= 200 && result.status < 300;
    if (!success) {
        platform::trace("launcher", QStringLiteral("download of %1 failed (status %2): %3")
                                        .arg(item.address)
                                        .arg(result.status)
                                        .arg(result.error));
    } else if (result.body.size() > maxDownloadBytes) {
        platform::trace("launcher", QStringLiteral("download of %1 refused: larger than %2 bytes")
                                        .arg(item.address)
                                        .arg(maxDownloadBytes));
    } else {
        m_cache.write(item.cachePath, result.body);
    }
    ++m_index;
    next();
}

}  // namespace launcher
