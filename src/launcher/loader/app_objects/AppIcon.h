#pragma once

#include <QImage>

#include "launcher/loader/app_objects/ContentItem.h"

namespace launcher {

class ContentCache;

// An entry's icon for the icon panel, decoded from its cache file. The view draws image()
// smoothed; an entry without an icon, or whose file is missing or not an image, has a null
// image (traced) and still counts as read.
class AppIcon {
public:
    void setItem(ContentItem item) { m_item = std::move(item); }
    const ContentItem& item() const { return m_item; }

    void readFromCache(const ContentCache& cache);
    bool loaded() const { return m_loaded; }
    const QImage& image() const { return m_image; }

    // The image in the bytes, or a null image when they hold none (the bytes are only decoded).
    static QImage decode(const QByteArray& bytes);

private:
    ContentItem m_item;
    QImage m_image;
    bool m_loaded = false;
};

}  // namespace launcher
