/*
 * Parks each HTTP request in a map under a rising id until a test, or the request's own timeout,
 * completes it. Answers are kept by path and looked up at delivery, so a test may set or change
 * one after the request was made. Time-outs, deliver() and respond() all end in finish(), which
 * runs the completion once; abort() drops the request without running it.
 */
#include "support/FakeHttpLoader.h"

namespace testing_support {

FakeHttpLoader::FakeHttpLoader() {
    platform::setHttpLoader(this);
}

FakeHttpLoader::~FakeHttpLoader() {
    // Keeps the process loader from pointing at a destroyed object.
    platform::setHttpLoader(nullptr);
}

platform::HttpRequestId FakeHttpLoader::get(const platform::HttpRequest& request,
                                            std::function<void(const platform::HttpResult&)> done) {
    const platform::HttpRequestId id = m_nextId++;
    const QString path = request.url.path();
    m_requests.append(path);
    m_lastRequests[path] = request;
    Pending pending{path, request.maxBodyBytes, 0, std::move(done)};
    if (request.timeoutMs > 0) {
        // The timer holds the id and not an iterator, and looks the request up again when it
        // fires. A timeout of zero or less sets no timer.
        pending.timer = platform::clock().callLater(request.timeoutMs, [this, id, ms = request.timeoutMs] {
            auto it = m_pending.find(id);
            if (it == m_pending.end()) return;
            // This timer is already firing, so clearing it keeps finish() from cancelling it.
            it->second.timer = 0;
            platform::HttpResult timedOut;
            timedOut.error = QStringLiteral("time-out after %1 ms").arg(ms);
            finish(it, timedOut);
        });
    }
    m_pending.emplace(id, std::move(pending));
    return id;
}

// An id that is unknown or already completed is ignored.
void FakeHttpLoader::abort(platform::HttpRequestId id) {
    auto it = m_pending.find(id);
    if (it == m_pending.end()) return;
    if (it->second.timer != 0) platform::clock().cancel(it->second.timer);
    m_pending.erase(it);
}

void FakeHttpLoader::finish(std::map<platform::HttpRequestId, Pending>::iterator it,
                            const platform::HttpResult& result) {
    if (it->second.timer != 0) platform::clock().cancel(it->second.timer);
    // The completion is moved out and the entry erased before the call, because the completion may
    // itself call get() or abort() and change the map.
    auto done = std::move(it->second.done);
    m_pending.erase(it);
    done(result);
}

void FakeHttpLoader::serve(const QString& path, const QByteArray& body) {
    Answer answer;
    answer.result.ok = true;
    answer.result.status = 200;
    answer.result.body = body;
    m_answers[path] = answer;
}

void FakeHttpLoader::fail(const QString& path, const QString& error) {
    Answer answer;
    answer.result.error = error;
    m_answers[path] = answer;
}

// Only deliver() passes over a stalled request; a timeout, respond() or abort() can still end it.
void FakeHttpLoader::stall(const QString& path) {
    Answer answer;
    answer.stall = true;
    m_answers[path] = answer;
}

// The path goes back to answering 404, also when it was stalled.
void FakeHttpLoader::forget(const QString& path) {
    m_answers.remove(path);
}

platform::HttpResult FakeHttpLoader::answerFor(const Pending& pending, bool* stalls) const {
    const auto found = m_answers.find(pending.path);
    if (found == m_answers.end()) {
        *stalls = false;
        platform::HttpResult missing;
        missing.status = 404;
        missing.error = QStringLiteral("not found");
        return missing;
    }
    *stalls = found->stall;
    // A body of exactly the limit passes: with 10 allowed, 10 bytes are served and 11 refused.
    // Zero means no limit.
    if (pending.maxBodyBytes > 0 && found->result.body.size() > pending.maxBodyBytes) {
        platform::HttpResult refused;
        refused.status = found->result.status;
        refused.error = QStringLiteral("body passed the %1 bytes allowed").arg(pending.maxBodyBytes);
        return refused;
    }
    return found->result;
}

int FakeHttpLoader::deliver() {
    int answered = 0;
    // Starts again from the lowest id after each answer and stops when a full pass finds only
    // stalled requests. If 1 is stalled and completing 2 starts 3, then 2 and 3 are answered and
    // the result is 2.
    for (bool progress = true; progress;) {
        progress = false;
        for (auto it = m_pending.begin(); it != m_pending.end(); ++it) {
            bool stalls = false;
            const platform::HttpResult result = answerFor(it->second, &stalls);
            if (stalls) continue;
            ++answered;
            finish(it, result);
            progress = true;
            break;  // the completion may have added or aborted requests
        }
    }
    return answered;
}

// Bypasses the stored answers and the body limit. Ids rise, so the first match in the map is the
// oldest.
bool FakeHttpLoader::respond(const QString& path, const platform::HttpResult& result) {
    for (auto it = m_pending.begin(); it != m_pending.end(); ++it) {
        if (it->second.path != path) continue;
        finish(it, result);
        return true;
    }
    return false;
}

}  // namespace testing_support
