#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace platform {
class FileStorage;
}

namespace launcher {

// The content cache: the app-storage directory through FileStorage. Documents name cache files
// by absolute path (Path + "/" + relative path); every such path is checked to lie inside the
// cache before it is read or written.
class ContentCache {
public:
    explicit ContentCache(platform::FileStorage& storage);

    // `Path` of ConfigManager: the root's absolute path with every "\" turned into "/".
    const QString& path() const { return m_path; }
    QString absolute(const QString& relativePath) const { return m_path + u'/' + relativePath; }
    // The relative path of a cache path, or nullopt (traced) when it lies outside the cache.
    std::optional<QString> relativeOf(const QString& cachePath) const;
    // A cache path of an entry as this cache names it. A saved path may lie under another root
    // (the storage folder copied, moved or reached through a link): its part from the entry's
    // own folder on ("<appName>/images/..." or "<appName>/source/...") is taken under this
    // root. Nullopt (traced) when the path is neither inside the cache nor of that form.
    std::optional<QString> rebased(const QString& cachePath, const QString& appName) const;

    // The file's path on disk, for readers that take only part of it; nullopt (traced) when it
    // lies outside the cache. The file need not exist.
    std::optional<QString> localFile(const QString& cachePath) const;
    // Missing, unreadable or outside the cache: nullopt with a trace line.
    std::optional<QByteArray> read(const QString& cachePath) const;
    // Creates the directories, then replaces the file whole. False (traced) on any failure.
    bool write(const QString& cachePath, const QByteArray& bytes);

    std::optional<QByteArray> readRelative(const QString& relativePath) const;
    bool existsRelative(const QString& relativePath) const;
    bool writeRelative(const QString& relativePath, const QByteArray& bytes);

private:
    platform::FileStorage& m_storage;
    QString m_path;
};

}  // namespace launcher
