/*
 * Fetches a list of content files one after another and stores the usable ones in the cache. run
 * sets the list and calls next, which sends one request and returns; the answer reaches
 * finishItem, which moves m_index on and calls next again. m_running spans the whole list,
 * m_waiting a single request. When the index passes the end, the done callback runs.
 */
#include "launcher/loader/DownloadChain.h"

#include <QUrl>

#include "launcher/loader/ContentCache.h"
#include "platform/Trace.h"

namespace launcher {

DownloadChain::DownloadChain(platform::HttpLoader& http, ContentCache& cache, int timeoutMs)
    : m_http(http), m_cache(cache), m_timeoutMs(timeoutMs) {}

DownloadChain::~DownloadChain() {
    // The callback of a request still out holds this, so the request is aborted before the members
    // go.
    if (m_waiting) m_http.abort(m_request);
}

void DownloadChain::run(std::vector<Item> items, std::function<void()> done) {
    // The refused call's done callback is dropped without being called, and the running list is
    // left untouched.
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

// The loop repeats only for refused addresses; the first acceptable one sends its request and
// leaves. With a plain http address, a 404 and a good file, m_index goes 0, 1, 2, 3 and then done
// runs.
void DownloadChain::next() {
    while (m_index < m_items.size()) {
        const Item& item = m_items[m_index];
        const QUrl url(item.address, QUrl::StrictMode);
        // A relative address has no scheme and is refused here as well.
        if (!url.isValid() || url.scheme().toLower() != u"https" || url.host().isEmpty()) {
            // Content is taken over TLS only: a plain address could be read or changed on the way.
            platform::trace("launcher",
                            QStringLiteral("refused download address %1 for %2: not an https address")
                                .arg(item.address, item.cachePath));
            ++m_index;
            continue;
        }
        platform::HttpRequest request;
        request.url = url;
        request.maxBodyBytes = maxDownloadBytes;
        request.timeoutMs = m_timeoutMs;
        m_waiting = true;
        m_request = m_http.get(request, [this](const platform::HttpResult& result) {
            if (!m_waiting) return;
            finishItem(result);
        });
        return;
    }
    // The chain is idle and m_done is moved to a local before the call, so done may itself call
    // run, which assigns m_done anew.
    m_running = false;
    if (auto done = std::move(m_done)) done();
}

void DownloadChain::finishItem(const platform::HttpResult& result) {
    m_waiting = false;
    // The reference stays valid because m_items is replaced only by run, which refuses while the
    // chain is running.
    const Item& item = m_items[m_index];
    const bool success = result.ok && result.status >= 200 && result.status < 300;
    if (!success) {
        platform::trace("launcher", QStringLiteral("download of %1 failed (status %2): %3")
                                        .arg(item.address, QString::number(result.status), result.error));
    } else if (result.body.size() > maxDownloadBytes) {
        platform::trace("launcher", QStringLiteral("download of %1 refused: larger than %2 bytes")
                                        .arg(item.address, QString::number(maxDownloadBytes)));
    } else if (!ContentCheck::isUsable(item.kind, result.body)) {
        platform::trace("launcher", QStringLiteral("download of %1 refused: not %2; the cached file stays")
                                        .arg(item.address, item.kind == ContentCheck::Kind::Image
                                                               ? QStringLiteral("a whole image")
                                                               : QStringLiteral("UTF-8 text")));
    } else {
        // The result is not needed: the cache traces a failed write itself and the chain goes on
        // either way.
        m_cache.write(item.cachePath, result.body);
    }
    // Reached whatever the outcome, so a failed item is passed over, not retried.
    ++m_index;
    next();
}

}  // namespace launcher
