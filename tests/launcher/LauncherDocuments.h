#pragma once

#include <QByteArray>
#include <QColor>
#include <QString>

namespace launcher_test {

// Server documents and content for launcher tests. Addresses start with base
// ("https://host:port"); paths are those served by the fake loader or the HTTPS server.
struct LauncherDocuments {
    static QByteArray png(QColor color);

    // The backgammon entry: icon, three banner images, two locale files, content keys lobby
    // and game, the flashvars lists of the example, and window items routing "openGame" and
    // "openHistory" to game and "backToLobby" to lobby.
    static QString backgammonEntry(const QString& base,
                                   const QString& appName = QStringLiteral("Backgammon"));
    // The domino entry: icon only, content key lobby (DominoLobby), Lang from the language.
    static QString dominoEntry(const QString& base);
    // A config document: version, defaultApp, showButtonsInApp, Yoffset, a language and a pass
    // of its own, and the entries.
    static QByteArray serverDocument(const QString& version, const QString& entries,
                                     const QString& defaultApp = QStringLiteral("Backgammon"));

    // Content of the paths the two entries name.
    static QByteArray localeKa();
    static QByteArray localeEn();
    static QStringList contentPaths();
    static QByteArray contentFor(const QString& path);
};

}  // namespace launcher_test
