/*
 * Keeps the cached images of a three-state button and decides which one shows. The items must be
 * set before readFromCache, which keeps paths and header sizes. decodeFaces later turns those into
 * pixels. A face's non-empty size marks it as usable in all later steps, and pointer handling
 * depends on the size of "normal".
 */
#include "launcher/loader/app_objects/AppBanner.h"

#include "launcher/loader/ContentCache.h"
#include "launcher/loader/ContentCheck.h"
#include "launcher/loader/app_objects/AppIcon.h"
#include "platform/Trace.h"

namespace launcher {

void AppBanner::readFromCache(const ContentCache& cache) {
    // The pointer is kept for decodeFaces, so the cache must outlive its use here.
    m_cache = &cache;
    m_faces = {};
    m_paths = {};
    m_sizes = {};
    for (size_t face = 0; face < faceNames.size(); ++face) {
        for (const ContentItem& item : m_items) {
            if (item.name != faceNames[face]) continue;
            if (const auto file = cache.localFile(item.cachePath)) {
                if (const auto size = ContentCheck::imageHeader(*file)) {
                    m_paths[face] = item.cachePath;
                    m_sizes[face] = *size;
                } else {
                    platform::trace(
                        "launcher",
                        QStringLiteral("banner image %1 is not an image or is missing").arg(item.cachePath));
                }
            }
            // The first item with the face's name decides, even when its file is missing or fails
            // the header check; a later duplicate is not tried.
            break;
        }
    }
    m_loaded = true;
    m_shown = m_active ? Face::Clicked : Face::Normal;
}

void AppBanner::decodeFaces() {
    if (!m_cache) return;
    for (size_t face = 0; face < m_faces.size(); ++face) {
        // Skips faces that failed the header check and those already decoded, so repeated calls do
        // no extra work.
        if (m_sizes[face].isEmpty() || !m_faces[face].isNull()) continue;
        if (const auto bytes = m_cache->read(m_paths[face])) m_faces[face] = AppIcon::decode(*bytes);
        if (m_faces[face].isNull()) {
            platform::trace("launcher", QStringLiteral("banner image %1 does not decode").arg(m_paths[face]));
            // Not tried again; without "normal" the banner shows nothing and takes no pointer.
            m_sizes[face] = {};
        }
    }
}

const QImage& AppBanner::image(Face face) const {
    const QImage& wanted = m_faces[static_cast<size_t>(face)];
    // The fallback may itself be null, before decoding or when "normal" is unusable.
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

// The pointer is still on the banner after a release, so "over" shows, not "normal".
void AppBanner::pointerUp() {
    if (takesPointer()) m_shown = Face::Over;
}

void AppBanner::tap() {
    if (m_active || !hasImages()) return;
    if (m_onClick) m_onClick(m_entryName);
}

}  // namespace launcher
