#pragma once

#include <QByteArray>
#include <QStringList>
#include <QUrl>

#include <map>

#include "platform/net/HttpLoader.h"

namespace testing_support {

// An HTTP loader whose requests wait until the test answers them; installs itself as the
// process loader for its lifetime.
class ScriptedHttpLoader : public platform::HttpLoader {
public:
    ScriptedHttpLoader() { platform::setHttpLoader(this); }
    ~ScriptedHttpLoader() override { platform::setHttpLoader(nullptr); }

    using platform::HttpLoader::get;
    platform::HttpRequestId get(const platform::HttpRequest& request,
                                std::function<void(const platform::HttpResult&)> done) override {
        const QUrl& url = request.url;
        const platform::HttpRequestId id = m_next++;
        m_pending[id] = Pending{url, std::move(done)};
        m_requested << url.toString();
        return id;
    }
    void abort(platform::HttpRequestId id) override { m_pending.erase(id); }
    bool setTrustedCaFile(const QString&) override { return true; }
    void setTimeoutMs(int) override {}

    // Every URL asked for, in order.
    const QStringList& requested() const { return m_requested; }
    size_t pendingCount() const { return m_pending.size(); }

    // Answers the oldest pending request for the URL; false when there is none.
    bool respond(const QString& url, const QByteArray& body) { return finish(url, {true, 200, body, {}}); }
    bool fail(const QString& url, int status = 404) {
        return finish(url, {false, status, {}, QStringLiteral("HTTP %1").arg(status)});
    }

private:
    struct Pending {
        QUrl url;
        std::function<void(const platform::HttpResult&)> done;
    };
    bool finish(const QString& url, const platform::HttpResult& result) {
        for (auto it = m_pending.begin(); it != m_pending.end(); ++it) {
            if (it->second.url.toString() != url) continue;
            auto done = std::move(it->second.done);
            m_pending.erase(it);
            done(result);
            return true;
        }
        return false;
    }

    platform::HttpRequestId m_next = 1;
    std::map<platform::HttpRequestId, Pending> m_pending;
    QStringList m_requested;
};

}  // namespace testing_support
