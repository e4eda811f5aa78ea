/*
 * Builds the configuration a test server hands out and the files it refers to, all in memory. The
 * entry functions give XML pieces with the base address filled in, serverDocument wraps them in a
 * complete document, and contentPaths with contentFor supply each file the entries name. The paths
 * are written in the entries and again in contentPaths, and contentFor picks by parts of them, so
 * a changed path has to be changed in all these places.
 */
#include "LauncherDocuments.h"

#include <QBuffer>
#include <QImage>
#include <QStringList>

namespace launcher_test {

QByteArray LauncherDocuments::png(QColor color) {
    QImage image(4, 4, QImage::Format_ARGB32);
    image.fill(color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    // QImage::save needs a device open for writing; the buffer then fills bytes directly.
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

QString LauncherDocuments::backgammonEntry(const QString& base, const QString& appName) {
    // Tests alter this text by replacing exact parts, such as "openGame,openHistory" or the
    // launcher and GameServerPort elements. QString::replace does nothing when the part is not
    // found, so a change in spelling here would silently undo those tests. The pass is there to
    // prove that it never gets into the saved document.
    return QStringLiteral(R"(<app>
  <appName>%2</appName>
  <launcher>lobby</launcher>
  <bannerURL>%1/icons/backgammon.png</bannerURL>
  <appLobbyIcon><normal>%1/banners/bg_normal.png</normal><over>%1/banners/bg_over.png</over>
    <clicked>%1/banners/bg_clicked.png</clicked></appLobbyIcon>
  <appSources count="2"><lobby>BackgammonLobby</lobby><game>BackgammonGame</game></appSources>
  <languages><ka_GE>%1/bg/locale/ka_GE/resources.properties</ka_GE>
    <en_US>%1/bg/locale/en_US/resources.properties</en_US></languages>
  <flashVars><root>%1/bg/</root><UserName field="user"/><SessionKey field="sess"/><pass>hunter2</pass></flashVars>
  <virtualFlashVars><UserName field="user"/><SessionKey field="sess"/><Lang field="lang"/>
    <GameServerPort>4530</GameServerPort></virtualFlashVars>
  <additionalWindows>
    <window><events>openGame,openHistory</events><params><content>game</content><width>800</width></params></window>
    <window><events>backToLobby</events><params><content>lobby</content></params></window>
  </additionalWindows>
  <width>1024</width><height>600</height>
  <showButtons>true</showButtons>
</app>)")
        .arg(base, appName);
}

QString LauncherDocuments::dominoEntry(const QString& base) {
    // Leaves out languages, lobby images and flashVars, so it also serves as the case of an entry
    // without these optional parts.
    return QStringLiteral(R"(<app>
  <appName>Domino</appName>
  <launcher>lobby</launcher>
  <bannerURL>%1/icons/domino.png</bannerURL>
  <appSources><lobby>DominoLobby</lobby></appSources>
  <virtualFlashVars><UserName field="user"/><Lang field="lang"/></virtualFlashVars>
</app>)")
        .arg(base);
}

QByteArray LauncherDocuments::serverDocument(const QString& version, const QString& entries,
                                             const QString& defaultApp) {
    // The three values go in with one arg call, which fills all places in a single pass. Chained
    // calls would search the inserted entries again and damage an address containing "%2e". The
    // language ru_RU differs from the default ka_GE, so a test can see if the server's choice
    // slips through.
    return QStringLiteral(R"(<?xml version="1.0" encoding="utf-8"?>
<config>
  <version>%1</version>
  <defaultApp>%3</defaultApp>
  <showButtonsInApp>true</showButtonsInApp>
  <multiWindow>false</multiWindow>
  <Yoffset>40</Yoffset>
  <language>ru_RU</language>
  <pass>server-secret</pass>
  <bannerView>ignored</bannerView>
  <apps>%2</apps>
</config>)")
        .arg(version, entries, defaultApp)
        .toUtf8();
}

QByteArray LauncherDocuments::localeKa() {
    // Two Georgian letters, then "&" and "<b>": the text needs correct UTF-8 handling and escaping
    // once it is put into XML.
    return QByteArray("words.connectingToServer=\xe1\x83\x99\xe1\x83\x90\r\nwords.rules=Tom & Jerry <b>\r\n");
}

QByteArray LauncherDocuments::localeEn() {
    return QByteArray("words.connectingToServer=Connecting\r\nerrors.x=a > b\r\n");
}

QStringList LauncherDocuments::contentPaths() {
    return {"/icons/backgammon.png",
            "/banners/bg_normal.png",
            "/banners/bg_over.png",
            "/banners/bg_clicked.png",
            "/bg/locale/ka_GE/resources.properties",
            "/bg/locale/en_US/resources.properties",
            "/icons/domino.png"};
}

QByteArray LauncherDocuments::contentFor(const QString& path) {
    // The first match decides. Each kind of image has its own colour, so a test can tell which
    // file landed where; red is left for the backgammon icon and the normal lobby image.
    if (path.endsWith(u"ka_GE/resources.properties")) return localeKa();
    if (path.endsWith(u"en_US/resources.properties")) return localeEn();
    if (path.contains(u"over")) return png(Qt::green);
    if (path.contains(u"clicked")) return png(Qt::blue);
    if (path.contains(u"domino")) return png(Qt::yellow);
    return png(Qt::red);
}

}  // namespace launcher_test
