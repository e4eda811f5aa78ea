#include "launcher/loader/app_objects/AppIcon.h"

#include "launcher/loader/ContentCache.h"
#include "platform/Trace.h"

namespace launcher {

QImage AppIcon::decode(const QByteArray& bytes) {
    QImage image;
    if (!bytes.isEmpty()) image.loadFromData(bytes);
    return image;
}

void AppIcon::readFromCache(const ContentCache& cache) {
    m_image = {};
    if (!m_item.cachePath.isEmpty()) {
        if (const auto bytes = cache.read(m_item.cachePath)) {
            m_image = decode(*bytes);
            if (m_image.isNull())
                platform::trace("launcher", QStringLiteral("icon %1 is not an image").arg(m_item.cachePath));
        }
    }
    m_loaded = true;
}

}  // namespace launcher
