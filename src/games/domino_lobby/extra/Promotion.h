#pragma once

#include <QString>

namespace domlobby {

// One GET of a promotion service document; the parsed JSON reply is posted under the caller's
// notification name. A failed request or a reply that is no JSON posts nothing (traced).
class Promotion {
public:
    Promotion() = delete;

    // Replies larger than this are refused.
    static constexpr qint64 MAX_REPLY_BYTES = 1 << 20;

    static void loadOnce(const QString& url, const QString& notification);
};

}  // namespace domlobby
