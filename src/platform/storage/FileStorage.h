#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace platform {

// Private files under one root directory (the app-storage directory unless a setting names
// another). Every path is relative to the root; a path that would leave the root (absolute,
// "..", empty segments) is refused with a trace line. Writes are whole or not at all.
class FileStorage {
public:
    explicit FileStorage(QString rootDirectory);

    // The app-storage directory of this platform.
    static QString defaultRoot();

    const QString& root() const { return m_root; }
    // The absolute path of a relative one, or nullopt when it would leave the root.
    std::optional<QString> resolve(const QString& relativePath) const;

    std::optional<QByteArray> read(const QString& relativePath) const;
    // Writes through a temporary file and renames it, so an abandoned write keeps the old file.
    bool write(const QString& relativePath, const QByteArray& bytes);
    bool exists(const QString& relativePath) const;
    bool makeDirectories(const QString& relativePath);
    bool remove(const QString& relativePath);

private:
    QString m_root;
};

}  // namespace platform
