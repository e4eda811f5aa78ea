/*
 * Fetches a JSON document over HTTP and posts it on the bus, either once or repeatedly. Both forms
 * build the request with requestFor and hand the reply to post. A poller needs init before start;
 * after that load and loaded call each other through the timer, so at a 5000 ms interval and an
 * 800 ms reply the loads begin about 5800 ms apart. Failures are traced and do not end the
 * polling.
 */
#include "games/domino_lobby/extra/Promotion.h"

#include <QUrl>

#include "link/codec/Json.h"
#include "platform/Trace.h"
#include "platform/bus/Facade.h"

namespace domlobby {

namespace {

// Returns nullopt, after a trace, for an address that does not parse strictly or has no host, such
// as a relative path; callers must check before they send.
std::optional<platform::HttpRequest> requestFor(const QString& url, const char* failure) {
    const QUrl address(url, QUrl::StrictMode);
    if (!address.isValid() || address.host().isEmpty()) {
        platform::trace("domlobby", QString::fromLatin1(failure) +
                                        QStringLiteral(" the service address is not set or not valid"));
        return std::nullopt;
    }
    platform::HttpRequest request;
    request.url = address;
    request.maxBodyBytes = Promotion::MAX_REPLY_BYTES;
    request.sameHostRedirects = true;
    return request;
}

// Posts the parsed reply; false (traced) when the request failed or the reply is no JSON.
bool post(const platform::HttpResult& result, const QString& notification, const char* failure) {
    if (!result.ok) {
        platform::trace("domlobby", QString::fromLatin1(failure) + result.error);
        return false;
    }
    // The false argument turns parse exceptions off, so malformed text comes back as a discarded
    // value, tested next.
    link::Json reply = link::Json::parse(result.body.toStdString(), nullptr, false);
    if (reply.is_discarded()) {
        platform::trace("domlobby", QString::fromLatin1(failure) + QStringLiteral(" the reply is no JSON"));
        return false;
    }
    // Listeners receive the body as link::Json and must cast to exactly that type.
    platform::Facade::getInstance().sendNotification(notification, std::move(reply));
    return true;
}

constexpr const char* kOnceFailure = "COULDN'T GET PROMOTIONS:";
constexpr const char* kPollFailure = "Loading promotions failed ";

}  // namespace

void Promotion::loadOnce(const QString& url, const QString& notification) {
    const auto request = requestFor(url, kOnceFailure);
    if (!request) return;
    // The name is captured by value because the reply may arrive after the caller's string is
    // gone.
    platform::httpLoader().get(*request, [notification](const platform::HttpResult& result) {
        post(result, notification, kOnceFailure);
    });
}

// The reply callback holds this, so a request under way must not outlive the poller.
Promotion::~Promotion() {
    dropRequest();
}

// An id of 0 means no request is under way, which makes repeated calls harmless.
void Promotion::dropRequest() {
    if (m_request) platform::httpLoader().abort(m_request);
    m_request = 0;
}

// The old request and timer go first, so no reply to the old address is posted under the new name.
void Promotion::init(const QString& url, int intervalMs, const QString& notification) {
    dropRequest();
    m_timer.stop();
    m_url = url;
    m_intervalMs = intervalMs;
    m_notification = notification;
    m_initialised = true;
    if (m_started) m_timer.callLater(m_intervalMs, [this] { load(); });
}

bool Promotion::start() {
    if (!m_initialised) {
        platform::trace("domlobby", QStringLiteral("Init method must be called before start!!!"));
        return false;
    }
    if (m_started) return true;
    // Set before the load because loaded arms the next round only while this flag is true.
    m_started = true;
    load();
    return true;
}

// Keeps the values from init, so start can follow again without another init.
void Promotion::stop() {
    m_started = false;
    m_timer.stop();
    dropRequest();
}

void Promotion::load() {
    m_timer.stop();
    const auto request = requestFor(m_url, kPollFailure);
    if (!request) {
        // A bad address does not end the polling; it is checked again after each interval until
        // init supplies another.
        m_timer.callLater(m_intervalMs, [this] { load(); });
        return;
    }
    m_request = platform::httpLoader().get(*request, [this](const platform::HttpResult& result) { loaded(result); });
}

void Promotion::loaded(const platform::HttpResult& result) {
    // The request is finished, so its id is cleared before post: a listener that calls stop from
    // the notification then aborts nothing.
    m_request = 0;
    post(result, m_notification, kPollFailure);
    // The flag is tested after post because a listener may have stopped the poller meanwhile.
    if (m_started) m_timer.callLater(m_intervalMs, [this] { load(); });
}

}  // namespace domlobby
