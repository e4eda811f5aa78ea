#pragma once

#include <QString>

#include <functional>
#include <vector>

#include "launcher/loader/ContentCheck.h"
#include "platform/net/HttpLoader.h"

namespace launcher {

class ContentCache;

// One entry's downloads, one request at a time: each address is fetched over HTTPS as bytes
// and replaces its cache file once the bytes pass the check of their kind. A failed, refused,
// oversized, unusable or timed-out download is traced and skipped, leaving the cached file as
// it was, so the chain always reaches its end. The loader bounds the body and times the
// request from when it goes out.
class DownloadChain {
public:
    struct Item {
        QString address;
        QString cachePath;
        ContentCheck::Kind kind = ContentCheck::Kind::Image;
    };

    static constexpr qsizetype maxDownloadBytes = 16 * 1024 * 1024;

    DownloadChain(platform::HttpLoader& http, ContentCache& cache, int timeoutMs);
    ~DownloadChain();
    DownloadChain(const DownloadChain&) = delete;
    DownloadChain& operator=(const DownloadChain&) = delete;

    // Runs the items in order, then done (at once when there are none). Not re-entrant: a
    // second run while one is going is refused with a trace line.
    void run(std::vector<Item> items, std::function<void()> done);
    bool isRunning() const { return m_running; }

private:
    void next();
    void finishItem(const platform::HttpResult& result);

    platform::HttpLoader& m_http;
    ContentCache& m_cache;
    int m_timeoutMs = 0;
    std::vector<Item> m_items;
    size_t m_index = 0;
    std::function<void()> m_done;
    bool m_running = false;
    bool m_waiting = false;
    platform::HttpRequestId m_request = 0;
};

}  // namespace launcher
