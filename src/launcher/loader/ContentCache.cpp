/*
 * Translates the absolute cache paths used in documents into paths relative to the storage root,
 * and does the file access through FileStorage. read, write and localFile pass through relativeOf
 * first, while the Relative methods hand their path to the storage unchecked, so their callers
 * must supply a proper relative path. rebased is the step for paths saved under another root.
 */
#include "launcher/loader/ContentCache.h"

#include <QDir>

#include "launcher/loader/app_objects/CachePaths.h"
#include "platform/Trace.h"
#include "platform/storage/FileStorage.h"

namespace launcher {

// Trailing slashes are cut because the other methods append their own; a lone "/" is kept. A root
// of "C:\data\cache" becomes "C:/data/cache".
ContentCache::ContentCache(platform::FileStorage& storage)
    : m_storage(storage),
      m_path(QDir::toNativeSeparators(QDir(storage.root()).absolutePath()).replace(u'\\', u'/')) {
    while (m_path.size() > 1 && m_path.endsWith(u'/')) m_path.chop(1);
}

std::optional<QString> ContentCache::relativeOf(const QString& cachePath) const {
    // The slash belongs to the prefix: with root "/data/cache", the path "/data/cache2/a" must not
    // match.
    const QString prefix = m_path + u'/';
    if (cachePath.startsWith(prefix)) {
        const QString relative = cachePath.mid(prefix.size());
        if (CachePaths::isSafeRelativePath(relative)) return relative;
    }
    platform::trace("launcher",
                    QStringLiteral("refused cache path outside the content cache: %1").arg(cachePath));
    return std::nullopt;
}

std::optional<QString> ContentCache::rebased(const QString& cachePath, const QString& appName) const {
    const QString prefix = m_path + u'/';
    QString relative;
    if (cachePath.startsWith(prefix)) {
        relative = cachePath.mid(prefix.size());
    } else if (CachePaths::isSafeSegment(appName)) {
        // With root "/new" and app "shop", "/old/shop/images/a.png" matches at index 4, the rest
        // is "images/a.png", and the result is "/new/shop/images/a.png".
        const QString folder = u'/' + appName + u'/';
        // The search resumes one character on, not after the match, because the closing slash may
        // open the next one: in "/shop/shop/images/a" the match at 0 fails and the one at 5 fits.
        for (qsizetype at = cachePath.indexOf(folder); at >= 0; at = cachePath.indexOf(folder, at + 1)) {
            const QString rest = cachePath.mid(at + folder.size());
            if (rest.startsWith(u"images/") || rest.startsWith(u"source/") || rest == u"source") {
                relative = cachePath.mid(at + 1);
                break;
            }
        }
    }
    // A match is not enough: the part cut out must still pass the same check as in relativeOf. It
    // is empty when nothing matched.
    if (!CachePaths::isSafeRelativePath(relative)) {
        platform::trace("launcher",
                        QStringLiteral("refused cache path outside the content cache: %1").arg(cachePath));
        return std::nullopt;
    }
    return absolute(relative);
}

std::optional<QString> ContentCache::localFile(const QString& cachePath) const {
    const auto relative = relativeOf(cachePath);
    if (!relative) return std::nullopt;
    return m_storage.resolve(*relative);
}

std::optional<QByteArray> ContentCache::read(const QString& cachePath) const {
    const auto relative = relativeOf(cachePath);
    if (!relative) return std::nullopt;
    return readRelative(*relative);
}

bool ContentCache::write(const QString& cachePath, const QByteArray& bytes) {
    const auto relative = relativeOf(cachePath);
    // A refused path stops here and does not reach the storage.
    return relative && writeRelative(*relative, bytes);
}

std::optional<QByteArray> ContentCache::readRelative(const QString& relativePath) const {
    // Asked separately so that the trace can tell a missing file from an unreadable one; the
    // caller gets nullopt for both.
    if (!m_storage.exists(relativePath)) {
        platform::trace("launcher", QStringLiteral("cache file %1 is missing").arg(relativePath));
        return std::nullopt;
    }
    auto bytes = m_storage.read(relativePath);
    if (!bytes) platform::trace("launcher", QStringLiteral("cannot read cache file %1").arg(relativePath));
    return bytes;
}

bool ContentCache::existsRelative(const QString& relativePath) const {
    return m_storage.exists(relativePath);
}

bool ContentCache::writeRelative(const QString& relativePath, const QByteArray& bytes) {
    if (!m_storage.write(relativePath, bytes)) {
        platform::trace("launcher", QStringLiteral("cannot write cache file %1").arg(relativePath));
        return false;
    }
    return true;
}

}  // namespace launcher
