/*
 * Runs one HTTP request at a time and turns its result into an event; m_request is 0 while none is
 * running.
 */
#include "link/resources/ResourceLoader.h"

namespace link {

ResourceLoader::~ResourceLoader() {
    // The request's callback captures this, so it must not run after the loader is gone.
    if (m_request != 0) platform::httpLoader().abort(m_request);
}

void ResourceLoader::load(const QUrl& url) {
    if (m_request != 0) platform::httpLoader().abort(m_request);
    m_url = url;
    m_request =
        platform::httpLoader().get(url, [this](const platform::HttpResult& result) { finished(result); });
}

void ResourceLoader::finished(const platform::HttpResult& result) {
    // Cleared before dispatching, so a listener that calls load() again does not abort the
    // finished request.
    m_request = 0;
    if (!result.ok) {
        const QString reason =
            result.error.isEmpty() ? QStringLiteral("HTTP status %1").arg(result.status) : result.error;
        dispatchEvent(IO_ERROR, reason);
        return;
    }
    m_data = QString::fromUtf8(result.body);
    dispatchEvent(COMPLETE);
}

}  // namespace link
