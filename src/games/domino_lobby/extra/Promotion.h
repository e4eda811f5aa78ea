#pragma once

#include <QString>

#include "platform/Clock.h"
#include "platform/net/HttpLoader.h"

namespace domlobby {

// GETs of the promotion service's documents; the parsed JSON reply is posted under the caller's
// notification name. A failed request or a reply that is no JSON posts nothing (traced). The
// one-shot form is what the lobby uses; an instance polls: each load follows one interval after
// the previous reply or failure, until stop.
class Promotion {
public:
    // Replies larger than this are refused.
    static constexpr qint64 MAX_REPLY_BYTES = 1 << 20;

    static void loadOnce(const QString& url, const QString& notification);

    Promotion() = default;
    ~Promotion();
    Promotion(const Promotion&) = delete;
    Promotion& operator=(const Promotion&) = delete;

    // A second init drops the request under way and takes the new values (a started poller
    // loads again one interval later).
    void init(const QString& url, int intervalMs, const QString& notification);
    // False, with the trace line "Init method must be called before start!!!", before init;
    // otherwise loads at once unless already started.
    bool start();
    void stop();
    bool started() const { return m_started; }

private:
    void load();
    void loaded(const platform::HttpResult& result);
    void dropRequest();

    QString m_url;
    int m_intervalMs = 0;
    QString m_notification;
    bool m_initialised = false;
    bool m_started = false;
    platform::HttpRequestId m_request = 0;
    platform::ScopedTimer m_timer;
};

}  // namespace domlobby
