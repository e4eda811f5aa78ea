#pragma once

#include <QString>

#include <optional>

namespace launcher {

// Where an entry's content lives in the content cache, as paths relative to the cache root.
// Every piece comes from a document or an address, so every result is checked: a path that
// could leave the cache is refused (nullopt) and the caller refuses the entry.
class CachePaths {
public:
    // The last "/"-separated segment's text between its first and second "." ("icon.png" gives
    // "png", "icon.large.png" gives "large"); empty when the segment has no ".".
    static QString extensionOf(const QString& address);
    // The address's text between its first and second "locale" (to the end without a second);
    // nullopt when it holds no "locale".
    static std::optional<QString> localeRest(const QString& address);

    static std::optional<QString> iconPath(const QString& appName, const QString& extension);
    static std::optional<QString> bannerPath(const QString& appName, const QString& imageName,
                                             const QString& extension);
    static std::optional<QString> localePath(const QString& appName, const QString& rest);
    static std::optional<QString> sourceRoot(const QString& appName);

    // One directory name: not empty, ".", "..", and without "/", "\" or control characters.
    static bool isSafeSegment(const QString& segment);
    // Segments joined by "/", each safe; not absolute; at most 1024 characters.
    static bool isSafeRelativePath(const QString& path);

private:
    static std::optional<QString> checked(const QString& path);
};

}  // namespace launcher
