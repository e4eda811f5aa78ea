/*
 * Reads, writes and removes files below m_root. A path first passes refusalOf, which looks only at
 * its text, and then checked, which compares canonical paths on disk to catch links that lead out.
 * Writing has more steps, and their order matters: replaceLinkedFolders removes an outward folder
 * link that checked would otherwise refuse, parentIsInside makes the folders, and a QSaveFile
 * takes the bytes. Failures come back as false or nullopt.
 */
#include "platform/storage/FileStorage.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

#include "platform/Trace.h"

namespace platform {
namespace {

// Why a relative path is refused, or empty when it is acceptable.
QString refusalOf(const QString& path) {
    if (path.isEmpty()) return QStringLiteral("empty path");
    if (path.contains(QLatin1Char('\\'))) return QStringLiteral("backslash in path");
    if (path.contains(QChar(0))) return QStringLiteral("NUL in path");
    // The test of the second character catches drive paths such as "C:/x" where the platform does
    // not call them absolute. It also refuses a plain name like "a:b".
    if (path.startsWith(QLatin1Char('/')) || QDir::isAbsolutePath(path) ||
        (path.size() >= 2 && path.at(1) == QLatin1Char(':')))
        return QStringLiteral("absolute path");
    // Empty parts are kept by split, so "a//b" and "a/" are both refused for an empty segment.
    for (const QStringView segment : QStringView(path).split(QLatin1Char('/'))) {
        if (segment.isEmpty()) return QStringLiteral("empty path segment");
        if (segment == u"..") return QStringLiteral("\"..\" in path");
        if (segment == u".") return QStringLiteral("\".\" in path");
    }
    return {};
}

// The slash is part of the comparison: with the root /data/app, /data/app/x is inside but
// /data/application is not. A root or path that does not exist has an empty canonical path and is
// never inside.
bool isInside(const QString& canonicalPath, const QString& canonicalRoot) {
    if (canonicalRoot.isEmpty()) return false;
    if (canonicalPath == canonicalRoot) return true;
    return canonicalPath.startsWith(
        canonicalRoot.endsWith(QLatin1Char('/')) ? canonicalRoot : canonicalRoot + QLatin1Char('/'));
}

void traceRefused(const QString& relativePath, const QString& reason) {
    trace("storage", QStringLiteral("refused path \"%1\": %2").arg(relativePath, reason));
}

}  // namespace

// The root is made absolute and clean once, so a later change of the working directory does not
// move the storage, and paths can be built and cut by the root's length.
FileStorage::FileStorage(QString rootDirectory)
    : m_root(QDir::cleanPath(QDir(rootDirectory.isEmpty() ? defaultRoot() : rootDirectory).absolutePath())) {}

QString FileStorage::defaultRoot() {
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

std::optional<QString> FileStorage::resolve(const QString& relativePath) const {
    return checked(relativePath, Use::Read);
}

// Resolved anew on each call, because the root may be made after this object.
QString FileStorage::canonicalRoot() const {
    return QFileInfo(m_root).canonicalFilePath();
}

std::optional<QString> FileStorage::checked(const QString& relativePath, Use use) const {
    const QString refusal = refusalOf(relativePath);
    if (!refusal.isEmpty()) {
        traceRefused(relativePath, refusal);
        return std::nullopt;
    }
    const QString path = m_root + QLatin1Char('/') + relativePath;
    // The nearest part of the path that exists decides where it leads: what lies below it is
    // made as plain folders. A read follows a link at the path itself; a write replaces such a
    // link and a removal removes it, so for those only the folders on the way count.
    const QString root = canonicalRoot();
    QString at = use == Use::Read ? path : QFileInfo(path).path();
    // Walks up to the first part that exists. With the root /r and only /r/a present, a read of
    // a/b/c.txt looks at /r/a/b/c.txt, /r/a/b and then /r/a, while a write starts at /r/a/b. The
    // walk stops at the root's length, so the root itself is not tested and a root not yet made
    // passes.
    while (at.size() > m_root.size()) {
        const QFileInfo info(at);
        if (info.exists()) {
            if (!isInside(info.canonicalFilePath(), root)) {
                traceRefused(relativePath, QStringLiteral("a link leads it out of the storage folder"));
                return std::nullopt;
            }
            break;
        }
        // exists() follows links and is false for a dangling one, so the link has to be asked for
        // separately. Only a Read starts at the path itself; for the other uses a dangling link
        // found here is always a folder on the way.
        if (info.isSymLink()) {
            if (at == path) break;  // a dangling link read is a missing file
            traceRefused(relativePath, QStringLiteral("a link on its way leads nowhere"));
            return std::nullopt;
        }
        at = info.path();
    }
    return path;
}

// Repeats the containment check that checked made, now that the folders exist and their canonical
// paths can be taken.
bool FileStorage::parentIsInside(const QString& relativePath, const QString& path) const {
    const QString parent = QFileInfo(path).path();
    if (!QDir().mkpath(parent)) {
        trace("storage", QStringLiteral("cannot make the folder of %1").arg(relativePath));
        return false;
    }
    if (!isInside(QFileInfo(parent).canonicalFilePath(), canonicalRoot())) {
        traceRefused(relativePath, QStringLiteral("a link leads it out of the storage folder"));
        return false;
    }
    return true;
}

std::optional<QByteArray> FileStorage::read(const QString& relativePath) const {
    const auto path = resolve(relativePath);
    if (!path) return std::nullopt;
    QFile file(*path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (file.exists())
            trace("storage", QStringLiteral("cannot read %1: %2").arg(relativePath, file.errorString()));
        return std::nullopt;
    }
    QByteArray bytes = file.readAll();
    // readAll returns what it got before an error, so without this test a partly read file would
    // pass for a whole one.
    if (file.error() != QFileDevice::NoError) {
        trace("storage", QStringLiteral("cannot read %1: %2").arg(relativePath, file.errorString()));
        return std::nullopt;
    }
    return bytes;
}

bool FileStorage::write(const QString& relativePath, const QByteArray& bytes) {
    // A short write counts as a failure and abandons the file. An empty array writes 0 of 0 bytes
    // and succeeds, leaving an empty file.
    return writeWith(relativePath, [&bytes](QIODevice& out) { return out.write(bytes) == bytes.size(); });
}

void FileStorage::replaceLinkedFolders(const QString& relativePath, bool lastIsFolder) {
    if (!refusalOf(relativePath).isEmpty()) return;  // checked() traces it
    const QString root = canonicalRoot();
    if (root.isEmpty()) return;
    const QStringList segments = relativePath.split(QLatin1Char('/'));
    QString at = m_root;
    // For a/b/c.txt this looks at a and a/b, and at c.txt too only when lastIsFolder is set. The
    // first missing segment ends the search, since nothing can exist below it.
    for (qsizetype i = 0; i < segments.size() - (lastIsFolder ? 0 : 1); ++i) {
        at += QLatin1Char('/') + segments.at(i);
        const QFileInfo info(at);
        if (!info.isSymLink()) {
            if (!info.exists()) return;
            continue;
        }
        // A link that stays inside the root is kept and followed.
        if (info.exists() && isInside(info.canonicalFilePath(), root)) continue;
        // Only the link goes; what it points to is left as it is.
        if (!QFile::remove(at)) {
            trace("storage", QStringLiteral("cannot replace the link %1 by a folder").arg(at.mid(m_root.size() + 1)));
            return;
        }
        // One removal is enough: with the link gone nothing exists below this segment, so no
        // further link can follow.
        trace("storage", QStringLiteral("%1 was a link; it is replaced by a folder").arg(at.mid(m_root.size() + 1)));
        return;
    }
}

bool FileStorage::writeWith(const QString& relativePath, const std::function<bool(QIODevice&)>& produce) {
    replaceLinkedFolders(relativePath, false);
    const auto path = checked(relativePath, Use::Write);
    if (!path || !parentIsInside(relativePath, *path)) return false;
    // QSaveFile would write to the link's target.
    if (QFileInfo(*path).isSymLink()) {
        if (!QFile::remove(*path)) {
            trace("storage", QStringLiteral("cannot replace the link %1 by a file").arg(relativePath));
            return false;
        }
        trace("storage", QStringLiteral("%1 was a link; it is replaced by a file").arg(relativePath));
    }
    QSaveFile file(*path);
    if (!file.open(QIODevice::WriteOnly)) {
        trace("storage", QStringLiteral("cannot write %1: %2").arg(relativePath, file.errorString()));
        return false;
    }
    // Stays false when produce throws, so an exception takes the same way out as a returned false
    // and does not reach the caller.
    bool produced = false;
    try {
        produced = produce(file);
    } catch (const std::exception& e) {
        trace("storage",
              QStringLiteral("writing %1 threw: %2").arg(relativePath, QString::fromUtf8(e.what())));
    } catch (...) {
        trace("storage", QStringLiteral("writing %1 threw").arg(relativePath));
    }
    if (!produced) {
        file.cancelWriting();
        file.commit();  // discards the temporary file; the old one stays
        trace("storage", QStringLiteral("write of %1 abandoned; the old file is kept").arg(relativePath));
        return false;
    }
    // Also fails when an earlier write into the file failed, even if produce returned true.
    if (!file.commit()) {
        trace("storage", QStringLiteral("cannot write %1: %2").arg(relativePath, file.errorString()));
        return false;
    }
    return true;
}

bool FileStorage::exists(const QString& relativePath) const {
    const auto path = resolve(relativePath);
    return path && QFileInfo::exists(*path);
}

bool FileStorage::makeDirectories(const QString& relativePath) {
    replaceLinkedFolders(relativePath, true);
    // Checked as a Read because the last segment is itself a folder to be followed: a link there
    // that leads to a folder inside the root is accepted.
    const auto path = checked(relativePath, Use::Read);
    if (!path) return false;
    if (!QDir().mkpath(*path)) {
        trace("storage", QStringLiteral("cannot make folder %1").arg(relativePath));
        return false;
    }
    if (isInside(QFileInfo(*path).canonicalFilePath(), canonicalRoot())) return true;
    traceRefused(relativePath, QStringLiteral("a link leads it out of the storage folder"));
    return false;
}

// The root itself cannot be removed this way, as an empty path and "." are both refused.
bool FileStorage::remove(const QString& relativePath) {
    const auto path = checked(relativePath, Use::Remove);
    if (!path) return false;
    const QFileInfo info(*path);
    // The second test keeps a dangling link from passing for a missing file, so that it is removed
    // as well.
    if (!info.exists() && !info.isSymLink()) return true;
    // A link to a folder is removed as a file, which leaves the folder it points to and its
    // content alone.
    const bool removed =
        info.isDir() && !info.isSymLink() ? QDir(*path).removeRecursively() : QFile::remove(*path);
    if (!removed) trace("storage", QStringLiteral("cannot remove %1").arg(relativePath));
    return removed;
}

}  // namespace platform
