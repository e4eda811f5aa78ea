#pragma once

#include <QMap>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>
#include <map>

#include "platform/Clock.h"
#include "platform/net/HttpLoader.h"

namespace testing_support {

// An HttpLoader that answers only when the test says so: requests wait until deliver() (or
// respond()), so nothing completes inside get(). Served paths answer 200 with their body; a
// stalled path never answers; every other path answers 404. Like the real loader it refuses a
// body longer than the request allows and times a request out on the process clock (every
// request counts as under way at once). Installs itself as the process loader while alive.
class FakeHttpLoader : public platform::HttpLoader {
public:
    FakeHttpLoader();
    ~FakeHttpLoader() override;
    FakeHttpLoader(const FakeHttpLoader&) = delete;
    FakeHttpLoader& operator=(const FakeHttpLoader&) = delete;

    using platform::HttpLoader::get;
    platform::HttpRequestId get(const platform::HttpRequest& request,
                                std::function<void(const platform::HttpResult&)> done) override;
    void abort(platform::HttpRequestId id) override;
    bool setTrustedCaFile(const QString&) override { return true; }
    void setTimeoutMs(int) override {}

    // Answers for a URL's path (query ignored).
    void serve(const QString& path, const QByteArray& body);
    void fail(const QString& path, const QString& error = QStringLiteral("connection refused"));
    void stall(const QString& path);
    void forget(const QString& path);

    // Answers every waiting request, and those they start, until none is left that can be
    // answered. Returns the number answered.
    int deliver();
    // Answers the oldest waiting request of this path with result; false when none waits.
    bool respond(const QString& path, const platform::HttpResult& result);

    size_t pending() const { return m_pending.size(); }
    // Paths requested so far, in order.
    const QStringList& requests() const { return m_requests; }
    int requestCount(const QString& path) const { return static_cast<int>(m_requests.count(path)); }
    // The last request made for a path (a default one when none was).
    platform::HttpRequest lastRequest(const QString& path) const { return m_lastRequests.value(path); }

private:
    struct Answer {
        platform::HttpResult result;
        bool stall = false;
    };
    struct Pending {
        QString path;
        qint64 maxBodyBytes = 0;
        platform::TimerId timer = 0;
        std::function<void(const platform::HttpResult&)> done;
    };
    platform::HttpResult answerFor(const Pending& pending, bool* stalls) const;
    void finish(std::map<platform::HttpRequestId, Pending>::iterator it, const platform::HttpResult& result);

    QMap<QString, Answer> m_answers;
    std::map<platform::HttpRequestId, Pending> m_pending;
    platform::HttpRequestId m_nextId = 1;
    QStringList m_requests;
    QMap<QString, platform::HttpRequest> m_lastRequests;
};

}  // namespace testing_support
