/*
 * Judges a cached icon by its header and puts off decoding its pixels. readFromCache() notes the
 * cache and the header's size; decodeImage() later reads the bytes from that same cache, which
 * must therefore outlive the icon.
 */
#include "launcher/loader/app_objects/AppIcon.h"

#include "launcher/loader/ContentCache.h"
#include "launcher/loader/ContentCheck.h"
#include "platform/Trace.h"

namespace launcher {

QImage AppIcon::decode(const QByteArray& bytes) {
    QImage image;
    if (!bytes.isEmpty()) image.loadFromData(bytes);
    return image;
}

void AppIcon::readFromCache(const ContentCache& cache) {
    m_cache = &cache;
    // Cleared first, so a repeated read that fails does not leave available() true from an earlier
    // file.
    m_size = {};
    if (!m_item.cachePath.isEmpty()) {
        if (const auto file = cache.localFile(m_item.cachePath)) {
            if (const auto size = ContentCheck::imageHeader(*file))
                m_size = *size;
            else
                platform::trace(
                    "launcher",
                    QStringLiteral("icon %1 is not an image or is missing").arg(m_item.cachePath));
        }
    }
    m_loaded = true;
}

QImage AppIcon::decodeImage() const {
    if (!m_cache || !available()) return {};
    QImage image;
    if (const auto bytes = m_cache->read(m_item.cachePath)) image = decode(*bytes);
    if (image.isNull())
        platform::trace("launcher", QStringLiteral("icon %1 does not decode").arg(m_item.cachePath));
    return image;
}

}  // namespace launcher
