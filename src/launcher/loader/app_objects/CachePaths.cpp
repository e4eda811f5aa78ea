/*
 * Builds cache paths from names and address pieces and refuses unsafe ones. The path builders
 * first test each name as a single segment, then pass the joined path through checked(), which
 * tests every segment and the total length.
 */
#include "launcher/loader/app_objects/CachePaths.h"

#include <QStringList>

namespace launcher {

namespace {

constexpr qsizetype maxPathLength = 1024;

QString withExtension(const QString& base, const QString& extension) {
    return extension.isEmpty() ? base : base + u'.' + extension;
}

}  // namespace

QString CachePaths::extensionOf(const QString& address) {
    // Only the last segment counts, so dots in directories do not matter: "v1.2/icon.png" gives
    // "png".
    const QString segment = address.section(u'/', -1);
    const qsizetype first = segment.indexOf(u'.');
    if (first < 0) return {};
    const qsizetype second = segment.indexOf(u'.', first + 1);
    return second < 0 ? segment.mid(first + 1) : segment.mid(first + 1, second - first - 1);
}

std::optional<QString> CachePaths::localeRest(const QString& address) {
    static const QString marker = QStringLiteral("locale");
    const qsizetype first = address.indexOf(marker);
    if (first < 0) return std::nullopt;
    // For "source/locale/en.xml" the marker is at 7, so the rest starts at 13 and is "/en.xml";
    // localePath() puts it behind its own "/source/locale". The match is plain text:
    // "locales/en.xml" gives "s/en.xml".
    const qsizetype start = first + marker.size();
    const qsizetype second = address.indexOf(marker, start);
    return second < 0 ? address.mid(start) : address.mid(start, second - start);
}

std::optional<QString> CachePaths::iconPath(const QString& appName, const QString& extension) {
    // Needed besides checked(), which would accept a name such as "a/b" as two good segments.
    if (!isSafeSegment(appName)) return std::nullopt;
    return checked(appName + QStringLiteral("/images/") + withExtension(QStringLiteral("img"), extension));
}

std::optional<QString> CachePaths::bannerPath(const QString& appName, const QString& imageName,
                                              const QString& extension) {
    if (!isSafeSegment(appName) || !isSafeSegment(imageName)) return std::nullopt;
    return checked(appName + QStringLiteral("/images/lobbyButton/") + withExtension(imageName, extension));
}

std::optional<QString> CachePaths::localePath(const QString& appName, const QString& rest) {
    if (!isSafeSegment(appName)) return std::nullopt;
    // The rest may hold several segments, so it is tested only as part of the whole path; "/../x"
    // is refused there.
    return checked(appName + QStringLiteral("/source/locale") + rest);
}

std::optional<QString> CachePaths::sourceRoot(const QString& appName) {
    if (!isSafeSegment(appName)) return std::nullopt;
    return checked(appName + QStringLiteral("/source"));
}

bool CachePaths::isSafeSegment(const QString& segment) {
    if (segment.isEmpty() || segment == u"." || segment == u"..") return false;
    for (QChar c : segment) {
        if (c == u'/' || c == u'\\' || c.unicode() < 0x20 || c.unicode() == 0x7F) return false;
    }
    return true;
}

bool CachePaths::isSafeRelativePath(const QString& path) {
    if (path.isEmpty() || path.size() > maxPathLength) return false;
    // The split keeps empty parts, so a leading, trailing or doubled "/" yields an empty segment
    // and the path is refused: "/a" splits into "" and "a".
    for (const QString& segment : path.split(u'/')) {
        if (!isSafeSegment(segment)) return false;
    }
    return true;
}

std::optional<QString> CachePaths::checked(const QString& path) {
    if (!isSafeRelativePath(path)) return std::nullopt;
    return path;
}

}  // namespace launcher
