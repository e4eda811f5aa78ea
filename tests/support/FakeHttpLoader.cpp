#include "support/FakeHttpLoader.h"

namespace testing_support {

FakeHttpLoader::FakeHttpLoader() {
    platform::setHttpLoader(this);
}

FakeHttpLoader::~FakeHttpLoader() {
    platform::setHttpLoader(nullptr);
}

platform::HttpRequestId FakeHttpLoader::get(const QUrl& url,
                                            std::function<void(const platform::HttpResult&)> done) {
    const platform::HttpRequestId id = m_nextId++;
    m_requests.append(url.path());
    m_pending.emplace(id, Pending{url.path(), std::move(done)});
    return id;
}

void FakeHttpLoader::abort(platform::HttpRequestId id) {
    m_pending.erase(id);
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

void FakeHttpLoader::stall(const QString& path) {
    Answer answer;
    answer.stall = true;
    m_answers[path] = answer;
}

void FakeHttpLoader::forget(const QString& path) {
    m_answers.remove(path);
}

platform::HttpResult FakeHttpLoader::answerFor(const QString& path, bool* stalls) const {
    const auto found = m_answers.find(path);
    if (found == m_answers.end()) {
        *stalls = false;
        platform::HttpResult missing;
        missing.status = 404;
        missing.error = QStringLiteral("not found");
        return missing;
    }
    *stalls = found->stall;
    return found->result;
}

int FakeHttpLoader::deliver() {
    int answered = 0;
    for (bool progress = true; progress;) {
        progress = false;
        for (auto it = m_pending.begin(); it != m_pending.end(); ++it) {
            bool stalls = false;
            const platform::HttpResult result = answerFor(it->second.path, &stalls);
            if (stalls) continue;
            auto done = std::move(it->second.done);
            m_pending.erase(it);
            ++answered;
            done(result);
            progress = true;
            break;  // the completion may have added or aborted requests
        }
    }
    return answered;
}

bool FakeHttpLoader::respond(const QString& path, const platform::HttpResult& result) {
    for (auto it = m_pending.begin(); it != m_pending.end(); ++it) {
        if (it->second.path != path) continue;
        auto done = std::move(it->second.done);
        m_pending.erase(it);
        done(result);
        return true;
    }
    return false;
}

}  // namespace testing_support
