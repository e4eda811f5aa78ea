#pragma once

#include <QImage>
#include <QSize>

#include "launcher/loader/app_objects/ContentItem.h"

namespace launcher {

class ContentCache;

// An entry's icon for the icon panel. Reading it from the cache only checks the file's header
// (a known image format of sane size), so a document of many entries costs no decoding at
// start; the panel decodes the pixels of the icons it is about to show. An entry without an
// icon, or whose file is missing or no image, is not available (traced) and still counts as read.
class AppIcon {
public:
    void setItem(ContentItem item) { m_item = std::move(item); }
    const ContentItem& item() const { return m_item; }

    void readFromCache(const ContentCache& cache);
    bool loaded() const { return m_loaded; }
    bool available() const { return !m_size.isEmpty(); }
    // The size the file's header names; empty when not available.
    QSize size() const { return m_size; }
    // Reads and decodes the cached file; a null image (traced) when it holds none after all.
    QImage decodeImage() const;

    // The image in the bytes, or a null image when they hold none (the bytes are only decoded).
    static QImage decode(const QByteArray& bytes);

private:
    ContentItem m_item;
    const ContentCache* m_cache = nullptr;
    QSize m_size;
    bool m_loaded = false;
};

}  // namespace launcher
