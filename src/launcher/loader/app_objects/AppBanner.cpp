#include "launcher/loader/app_objects/AppBanner.h"

#include "launcher/loader/ContentCache.h"
#include "launcher/loader/app_objects/AppIcon.h"
#include "platform/Trace.h"

namespace launcher {

void AppBanner::readFromCache(const ContentCache& cache) {
    m_faces = {};
    for (size_t face = 0; face < faceNames.size(); ++face) {
        for (const ContentItem& item : m_items) {
            if (item.name != faceNames[face]) continue;
            if (const auto bytes = cache.read(item.cachePath)) {
                m_faces[face] = AppIcon::decode(*bytes);
                if (m_faces[face].isNull()) {
                    platform::trace("launcher",
                                    QStringLiteral("banner image %1 is not an image").arg(item.cachePath));
                }
            }
            break;
        }
    }
    m_loaded = true;
    m_shown = m_active ? Face::Clicked : Face::Normal;
}

const QImage& AppBanner::image(Face face) const {
    const QImage& wanted = m_faces[static_cast<size_t>(face)];
    return wanted.isNull() ? m_faces[0] : wanted;
}

void AppBanner::setActive(bool active) {
    m_active = active;
    m_shown = active ? Face::Clicked : Face::Normal;
}

void AppBanner::pointerOver() {
    if (takesPointer()) m_shown = Face::Over;
}

void AppBanner::pointerOut() {
    if (takesPointer()) m_shown = Face::Normal;
}

void AppBanner::pointerDown() {
    if (takesPointer()) m_shown = Face::Clicked;
}

void AppBanner::pointerUp() {
    if (takesPointer()) m_shown = Face::Over;
}

void AppBanner::tap() {
    if (m_active || !hasImages()) return;
    if (m_onClick) m_onClick(m_entryName);
}

}  // namespace launcher
