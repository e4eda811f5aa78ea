#pragma once

#include <QString>

#include <memory>

namespace platform {
class Sprite;
}

namespace launcher {

// The launcher's artwork symbols (SVG files under assets/art/) and the named parts its views
// address. Change a name here, change the SVG's element id too.
struct LauncherArt {
    static inline const QString frontPage = QStringLiteral("frontPage");
    static inline const QString mainView = QStringLiteral("mainView");
    static inline const QString header = QStringLiteral("header");
    static inline const QString center = QStringLiteral("center");
    static inline const QString footer = QStringLiteral("footer");
    static inline const QString appView = QStringLiteral("appView");
    static inline const QString bar = QStringLiteral("bar");
    static inline const QString lobby = QStringLiteral("lobby");
    static inline const QString cashier = QStringLiteral("cashier");
    static inline const QString background = QStringLiteral("bg");

    static inline const QString lobbylangBar = QStringLiteral("lobbylangBar");
    static inline const QString marker = QStringLiteral("choosed");
    static inline const QString shine = QStringLiteral("shine");
    // One twinkle of the flag bar, a clip played at each place "part1" .. "part12" of "shine".
    static inline const QString langShine = QStringLiteral("langShine");

    static inline const QString preloader = QStringLiteral("preloader");
    static inline const QString noConnection = QStringLiteral("noConnection");

    // A new instance of the symbol; a missing one is the library's visible placeholder.
    static std::shared_ptr<platform::Sprite> create(const QString& symbol);
};

}  // namespace launcher
