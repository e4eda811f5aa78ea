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
    if (path.startsWith(QLatin1Char('/')) || QDir::isAbsolutePath(path) ||
        (path.size() >= 2 && path.at(1) == QLatin1Char(':')))
        return QStringLiteral("absolute path");
    for (const QStringView segment : QStringView(path).split(QLatin1Char('/'))) {
        if (segment.isEmpty()) return QStringLiteral("empty path segment");
        if (segment == u"..") return QStringLiteral("\"..\" in path");
        if (segment == u".") return QStringLiteral("\".\" in path");
    }
    return {};
}

}  // namespace

FileStorage::FileStorage(QString rootDirectory)
    : m_root(QDir::cleanPath(QDir(rootDirectory.isEmpty() ? defaultRoot() : rootDirectory).absolutePath())) {}

QString FileStorage::defaultRoot() {
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

std::optional<QString> FileStorage::resolve(const QString& relativePath) const {
    const QString refusal = refusalOf(relativePath);
    if (!refusal.isEmpty()) {
        trace("storage", QStringLiteral("refused path \"%1\": %2").arg(relativePath, refusal));
        return std::nullopt;
    }
    return m_root + QLatin1Char('/') + relativePath;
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
    if (file.error() != QFileDevice::NoError) {
        trace("storage", QStringLiteral("cannot read %1: %2").arg(relativePath, file.errorString()));
        return std::nullopt;
    }
    return bytes;
}

bool FileStorage::write(const QString& relativePath, const QByteArray& bytes) {
    return writeWith(relativePath, [&bytes](QIODevice& out) { return out.write(bytes) == bytes.size(); });
}

bool FileStorage::writeWith(const QString& relativePath, const std::function<bool(QIODevice&)>& produce) {
    const auto path = resolve(relativePath);
    if (!path) return false;
    const QString parent = QFileInfo(*path).absolutePath();
    if (!QDir().mkpath(parent)) {
        trace("storage", QStringLiteral("cannot make the folder of %1").arg(relativePath));
        return false;
    }
    QSaveFile file(*path);
    if (!file.open(QIODevice::WriteOnly)) {
        trace("storage", QStringLiteral("cannot write %1: %2").arg(relativePath, file.errorString()));
        return false;
    }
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
    const auto path = resolve(relativePath);
    if (!path) return false;
    if (QDir().mkpath(*path)) return true;
    trace("storage", QStringLiteral("cannot make folder %1").arg(relativePath));
    return false;
}

bool FileStorage::remove(const QString& relativePath) {
    const auto path = resolve(relativePath);
    if (!path) return false;
    const QFileInfo info(*path);
    if (!info.exists() && !info.isSymLink()) return true;
    const bool removed =
        info.isDir() && !info.isSymLink() ? QDir(*path).removeRecursively() : QFile::remove(*path);
    if (!removed) trace("storage", QStringLiteral("cannot remove %1").arg(relativePath));
    return removed;
}

}  // namespace platform
