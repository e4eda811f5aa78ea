#pragma once

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>

class QIODevice;

namespace platform {

// Private files under one root directory (the app-storage directory unless a setting names
// another). Every path is relative to the root, with "/" between segments; a path that could
// leave the root or name it ambiguously (absolute, "..", ".", empty segments, backslashes) is
// refused with a trace line, and so is one that a symlink inside the root leads out of it
// (compared as canonical paths; the root itself may be a link). Nothing is written through a
// symlink: a link where a file is written is replaced by the file, and a folder link on its way
// that leads out of the root (or nowhere) by a real folder. Writes are whole or not at all.
class FileStorage {
public:
    // An empty rootDirectory means defaultRoot(). The root need not exist yet.
    explicit FileStorage(QString rootDirectory);

    // The app-storage directory of this platform.
    static QString defaultRoot();

    const QString& root() const { return m_root; }
    // The absolute path of a relative one, or nullopt (traced) when it would leave the root,
    // by its text or through a link on its way.
    std::optional<QString> resolve(const QString& relativePath) const;

    // nullopt when missing or unreadable (only the latter is traced).
    std::optional<QByteArray> read(const QString& relativePath) const;
    // Writes through a temporary file and renames it, so an abandoned write keeps the old file.
    // Missing parent folders are made. False, with a trace line, when anything fails.
    bool write(const QString& relativePath, const QByteArray& bytes);
    // The same for content produced in steps: produce writes into the device and returns false
    // (or throws) to abandon the write, which then keeps the old file.
    bool writeWith(const QString& relativePath, const std::function<bool(QIODevice&)>& produce);
    bool exists(const QString& relativePath) const;
    bool makeDirectories(const QString& relativePath);
    // Removes a file, or a folder with its content. Removing what is not there succeeds.
    bool remove(const QString& relativePath);

private:
    enum class Use { Read, Write, Remove };
    std::optional<QString> checked(const QString& relativePath, Use use) const;
    // Removes the first folder link on the path (its last segment too when lastIsFolder) that
    // leads out of the root or nowhere, so that the write makes a real folder in its place.
    void replaceLinkedFolders(const QString& relativePath, bool lastIsFolder);
    // The parent folder of the path exists now (made if need be) and lies inside the root.
    bool parentIsInside(const QString& relativePath, const QString& path) const;
    // The path with links resolved, or empty when the root does not exist yet.
    QString canonicalRoot() const;

    QString m_root;
};

}  // namespace platform
