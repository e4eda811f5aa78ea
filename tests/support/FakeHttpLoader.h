#pragma once

#include <QMap>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>
#include <map>

#include "platform/net/HttpLoader.h"

namespace testing_support {

// An HttpLoader that answers only when the test says so: requests wait until deliver() (or
// respond()), so nothing completes inside get(). Served paths answer 200 with their body; a
// stalled path never answers; every other path answers 404. Installs itself as the process
// loader while alive.
class FakeHttpLoader : public platform::HttpLoader {
public:
    FakeHttpLoader();
    ~FakeHttpLoader() override;
    FakeHttpLoader(const FakeHttpLoader&) = delete;
    FakeHttpLoader& operator=(const FakeHttpLoader&) = delete;

    platform::HttpRequestId get(const QUrl& url,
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

private:
    struct Answer {
        platform::HttpResult result;
        bool stall = false;
    };
    struct Pending {
        QString path;
        std::function<void(const platform::HttpResult&)> done;
    };
    platform::HttpResult answerFor(const QString& path, bool* stalls) const;

    QMap<QString, Answer> m_answers;
    std::map<platform::HttpRequestId, Pending> m_pending;
    platform::HttpRequestId m_nextId = 1;
    QStringList m_requests;
};

}  // namespace testing_support
