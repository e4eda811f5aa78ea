/*
 * Drives the launcher from its start through configuration, downloads and module starts to later
 * invokes, with a fake HTTP loader, a manual clock and real files in a temporary folder. A test
 * first sets what the server answers, then starts a run; nothing is answered until deliver is
 * called, so the state in between can be checked. Several runs in one test share storage and
 * server and so act as restarts. Results are read from the recorded screen and view, the fake
 * modules, the saved document, the request list and the captured trace.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <sys/resource.h>
#include <csignal>

#include "LauncherDocuments.h"
#include "LauncherRun.h"
#include "launcher/loader/AppLoader.h"
#include "launcher/loader/ConfigDocument.h"
#include "launcher/loader/ConfigManager.h"
#include "launcher/loader/ContentCache.h"
#include "launcher/loader/XmlText.h"
#include "launcher/loader/app_objects/AppLocales.h"
#include "launcher/loader/app_objects/AppObject.h"
#include "platform/Trace.h"
#include "platform/storage/FileStorage.h"
#include "support/FakeHttpLoader.h"
#include "support/ManualClock.h"

namespace {

using launcher::ConfigDocument;
using launcher::Flashvars;
using launcher_test::FakeModule;
using launcher_test::LauncherDocuments;
using launcher_test::LauncherRun;

const QString base = QStringLiteral("https://content.test");
const QString serverPath = QStringLiteral("/promotions/MOBILE_PROD/apps3.properties");
const QString configFile = QStringLiteral("_config.properties");

class LauncherFlowTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(workspace.isValid()); }

    // Holds plain pointers to the fixture's members, which outlive the runs created inside a test.
    launcher::LauncherEnvironment environment() {
        launcher::LauncherEnvironment environment;
        environment.storage = &storage;
        environment.http = &http;
        environment.serverDocumentUrl = QUrl(base + serverPath);
        return environment;
    }
    // Serves the files of both entries even if the given entries name fewer, so a request count of
    // 0 means the launcher did not ask. A path not served is answered with status 404.
    void serveAll(const QString& version, const QString& entries, const QString& defaultApp = "Backgammon") {
        http.serve(serverPath, LauncherDocuments::serverDocument(version, entries, defaultApp));
        for (const QString& path : LauncherDocuments::contentPaths())
            http.serve(path, LauncherDocuments::contentFor(path));
    }
    QString bothEntries() const {
        return LauncherDocuments::backgammonEntry(base) + LauncherDocuments::dominoEntry(base);
    }
    // For tests with nothing to check between the start and the server's answer.
    void startRun(LauncherRun& run, const QStringList& arguments = {}) {
        run.start(environment(), arguments);
        http.deliver();
    }
    // Reads and parses the file anew at each call. Nodes taken from the result belong to it, so a
    // test that keeps one must keep the document as well.
    ConfigDocument savedDocument() {
        QString error;
        const auto bytes = storage.read(configFile);
        EXPECT_TRUE(bytes.has_value());
        auto document = ConfigDocument::fromLocalFile(bytes.value_or(QByteArray()), &error);
        EXPECT_TRUE(document.has_value()) << error.toStdString();
        // After a reported failure the test gets a usable document and can go on to its other
        // checks.
        return document ? std::move(*document) : ConfigDocument::defaultDocument();
    }
    // The saved document names files by absolute path, so expectations have to be absolute too.
    QString cachePath(const QString& relative) const {
        return QDir(cacheRoot).absolutePath() + u'/' + relative;
    }
    // Compared as whole text, so the languages must stand in the order of the backgammon entry,
    // ka_GE first.
    static QString bothLocales() {
        return launcher::AppLocales::document({{"ka_GE", QString::fromUtf8(LauncherDocuments::localeKa())},
                                               {"en_US", QString::fromUtf8(LauncherDocuments::localeEn())}});
    }

    testing_support::ManualClock clock;
    testing_support::FakeHttpLoader http;
    // The cache lies one folder down, so a path that leaves it still lands in this test's folder.
    QTemporaryDir workspace;
    // The order of these members matters: the root is made from workspace, and storage from the
    // root.
    const QString cacheRoot = workspace.path() + QStringLiteral("/cache");
    platform::FileStorage storage{cacheRoot};
};

TEST_F(LauncherFlowTest, FirstStartMergesNewerServerDocumentAndOpensDefaultEntry) {
    serveAll("2", bothEntries());
    LauncherRun run;
    // Started without startRun so that the state before the server's answer can be checked.
    run.start(environment(), {"user=player1/session=aaaa-bbbb"});
    // The default document is on disk before any answer arrives.
    EXPECT_EQ(storage.read(configFile), ConfigDocument::defaultDocument().toLocalFile());
    EXPECT_EQ(run.screen.view(), nullptr);
    EXPECT_EQ(run.screen.log, QStringList({"prepareStage", "addPreloader", "addNoConnectionBox"}));

    // Collects the trace from here on, for the check further down that neither a pass nor the
    // session key shows up in it.
    platform::TraceCapture capture;
    // One call is enough for the whole chain: answering the document leads to the content
    // requests, and these are answered as well before the view appears.
    http.deliver();
    ASSERT_NE(run.screen.view(), nullptr);
    EXPECT_EQ(run.screen.log.count("createMainView"), 1);

    const ConfigDocument saved = savedDocument();
    const QByteArray savedXml = saved.toXml();
    EXPECT_EQ(saved.version(), QStringLiteral("2"));
    // Searching for the open tag also catches an element with attributes, and it covers the
    // entry's own pass, whose text does not contain "secret".
    EXPECT_FALSE(savedXml.contains("<pass")) << savedXml.constData();
    EXPECT_FALSE(savedXml.contains("secret"));
    // Nothing was remembered at a first start, so "null" is saved and not the server's ru_RU.
    EXPECT_EQ(launcher::XmlText::childText(saved.root(), "language"), QStringLiteral("null"));
    EXPECT_EQ(launcher::XmlText::childText(saved.root(), "autologin"), QStringLiteral("null"));
    EXPECT_EQ(launcher::XmlText::childText(saved.root(), "UserName"), QStringLiteral("null"));
    ASSERT_EQ(saved.apps().size(), 2u);
    const pugi::xml_node entry = saved.apps()[0];
    // The addresses of downloaded files are replaced by their places in the cache, so a later
    // start needs only the saved document to find them.
    EXPECT_EQ(launcher::XmlText::childText(entry, "bannerURL"), cachePath("Backgammon/images/img.png"));
    EXPECT_EQ(launcher::XmlText::text(entry.child("appLobbyIcon").child("over")),
              cachePath("Backgammon/images/lobbyButton/over.png"));
    EXPECT_EQ(launcher::XmlText::text(entry.child("languages").child("ka_GE")),
              cachePath("Backgammon/source/locale/ka_GE/resources.properties"));
    // The root is no file to download; its address becomes the entry's source folder.
    EXPECT_EQ(launcher::XmlText::text(entry.child("flashVars").child("root")),
              cachePath("Backgammon/source"));
    // An entry without a root among its virtualFlashVars gets none added.
    EXPECT_FALSE(entry.child("virtualFlashVars").child("root"));

    for (const QString& path : LauncherDocuments::contentPaths())
        EXPECT_EQ(http.requestCount(path), 1) << path.toStdString();
    EXPECT_EQ(storage.read("Backgammon/images/lobbyButton/clicked.png"), LauncherDocuments::png(Qt::blue));
    EXPECT_EQ(storage.read("Backgammon/source/locale/en_US/resources.properties"),
              LauncherDocuments::localeEn());
    EXPECT_EQ(storage.read("Domino/images/img.png"), LauncherDocuments::png(Qt::yellow));

    FakeModule* lobby = run.module("BackgammonLobby");
    ASSERT_NE(lobby, nullptr);
    ASSERT_EQ(lobby->calls.size(), 1u);
    EXPECT_EQ(lobby->calls[0].kind, QStringLiteral("firstInit"));
    // Compared as a whole, so an extra key fails too: neither root nor pass from flashVars may
    // appear. The user and session come from the argument, Lang is the default although the server
    // document says ru_RU, and GameServerPort is the entry's fixed text.
    const Flashvars expected{{"UserName", "player1"},
                             {"SessionKey", "aaaa-bbbb"},
                             {"Lang", "ka_GE"},
                             {"GameServerPort", "4530"},
                             {"yOffset", "63"},
                             {"platform", "3"},
                             {"appPlatform", "1"},
                             {"launcher", "Mobile 1.1.8 Android"},
                             {"appLocales", bothLocales()}};
    EXPECT_EQ(lobby->calls[0].flashvars, expected);
    EXPECT_TRUE(lobby->onDisplay);

    launcher_test::RecordingView& view = run.view();
    EXPECT_EQ(view.shownEntry, QStringLiteral("Backgammon"));
    EXPECT_EQ(view.shownSize, QSize(1024, 600));
    // The order is part of the check: the icon panel is filled and shown first, and only then is
    // the view cleared for the default entry.
    EXPECT_EQ(view.log, QStringList({"showButtonsInApp true", "setInfo ka_GE", "setCallBacks", "setGameIcons",
                                     "activateView appsPanel", "setAppBanners", "setOnResize",
                                     "activateView none", "addAppObject Backgammon", "resize 1920x1080"}));
    // The active game is the content key within the entry, not the entry's name.
    EXPECT_EQ(run.main->appLoader()->activeGame(), QStringLiteral("lobby"));
    EXPECT_TRUE(run.main->appLoader()->getAppByName("Backgammon")->image().available());
    EXPECT_TRUE(run.main->appLoader()->getAppByName("Backgammon")->banner().hasImages());
    EXPECT_FALSE(capture.contains("secret"));
    EXPECT_FALSE(capture.contains("aaaa-bbbb"));

    // Modules opened after the first layout get the side bar's width; the language comes through "lang".
    view.tapFlag("en_US");
    view.tapIcon("Domino");
    FakeModule* domino = run.module("DominoLobby");
    ASSERT_NE(domino, nullptr);
    EXPECT_EQ(domino->calls.at(0).flashvars.value("yOffset"), QStringLiteral("120"));
    EXPECT_EQ(domino->calls.at(0).flashvars.value("Lang"), QStringLiteral("en_US"));
    // The domino entry names no locale files, so its module gets an empty list rather than a
    // missing value.
    EXPECT_EQ(domino->calls.at(0).flashvars.value("appLocales"), QStringLiteral("<locales></locales>"));
    EXPECT_FALSE(lobby->onDisplay);
}

TEST_F(LauncherFlowTest, NextStartReadsOnlyFromTheCache) {
    serveAll("2", bothEntries());
    LauncherRun first;
    startRun(first);
    const auto savedBefore = storage.read(configFile);
    // The request list grows over all runs of a test. Cutting it at this count leaves the requests
    // of the second run.
    const int requestsBefore = static_cast<int>(http.requests().size());

    LauncherRun second;
    startRun(second);
    // The server document is asked for at each start; with the same version, nothing else is.
    EXPECT_EQ(http.requests().mid(requestsBefore), QStringList({serverPath}));
    EXPECT_EQ(storage.read(configFile), savedBefore);
    ASSERT_NE(second.screen.view(), nullptr);
    FakeModule* lobby = second.module("BackgammonLobby");
    ASSERT_NE(lobby, nullptr);
    // The locale texts now come from cached files and must equal the downloaded ones.
    EXPECT_EQ(lobby->calls.at(0).flashvars.value("appLocales"), bothLocales());
    EXPECT_TRUE(second.main->appLoader()->getAppByName("Backgammon")->banner().hasImages());
    EXPECT_EQ(second.main->appLoader()->configManager().Path(), QDir(cacheRoot).absolutePath());
}

TEST_F(LauncherFlowTest, ServerVersionNotGreaterAsTextChangesNothing) {
    serveAll("9", bothEntries());
    LauncherRun first;
    startRun(first);
    const auto savedBefore = storage.read(configFile);
    const int requestsBefore = static_cast<int>(http.requests().size());

    // As text "10" is less than "9", so this document must be ignored although it differs in its
    // entries and its default.
    http.serve(serverPath, LauncherDocuments::serverDocument("10", LauncherDocuments::dominoEntry(base), ""));
    LauncherRun second;
    startRun(second);
    EXPECT_EQ(http.requests().mid(requestsBefore), QStringList({serverPath}));
    EXPECT_EQ(storage.read(configFile), savedBefore);
    // Still the two entries and the default of version 9, not the single entry offered now.
    EXPECT_EQ(second.main->appLoader()->appConfigs().size(), 2u);
    EXPECT_EQ(second.main->appLoader()->defaultApp(), QStringLiteral("Backgammon"));
}

TEST_F(LauncherFlowTest, ServerDocumentIsFetchedAgainAfterAPause) {
    http.fail(serverPath);
    LauncherRun run;
    platform::TraceCapture capture;
    startRun(run);
    // A failed fetch shows the message box and leaves the launcher without a view, waiting for the
    // next try.
    EXPECT_EQ(run.screen.noConnectionShown, 1);
    EXPECT_TRUE(run.screen.noConnectionVisible);
    EXPECT_EQ(run.screen.view(), nullptr);
    EXPECT_TRUE(capture.contains("connection refused"));
    const auto defaultFile = storage.read(configFile);

    // The second try does get an answer, but an unusable one, which must count as a failure just
    // like a refused connection.
    http.serve(serverPath, "this is <not xml");
    // The pause lasts 5000 milliseconds: one short of it nothing is sent, and the last one sends
    // the request.
    clock.advance(4999);
    EXPECT_EQ(http.requestCount(serverPath), 1);
    clock.advance(1);
    http.deliver();
    EXPECT_EQ(http.requestCount(serverPath), 2);
    EXPECT_EQ(run.screen.noConnectionShown, 2);
    EXPECT_TRUE(capture.contains("not XML"));
    // A broken answer must not touch the local file.
    EXPECT_EQ(storage.read(configFile), defaultFile);

    serveAll("1", bothEntries());
    clock.advance(5000);
    http.deliver();
    ASSERT_NE(run.screen.view(), nullptr);
    EXPECT_EQ(run.screen.log.count("createMainView"), 1);
    // Once a document was accepted, no further fetch may follow, even a minute later; the count
    // stays at three.
    clock.advance(60000);
    http.deliver();
    EXPECT_EQ(http.requestCount(serverPath), 3);

    run.main->onInvoke({});
    EXPECT_FALSE(run.screen.noConnectionVisible);
}

TEST_F(LauncherFlowTest, NeverEndingFetchesTimeOut) {
    serveAll("1", bothEntries());
    // A stalled request is never answered, so only the time-out can end it.
    http.stall(serverPath);
    LauncherRun run;
    startRun(run);
    // After 30 seconds the document request is given up and handled like a lost connection.
    clock.advance(30000);
    EXPECT_EQ(run.screen.noConnectionShown, 1);

    http.serve(serverPath, LauncherDocuments::serverDocument("1", bothEntries()));
    http.stall("/banners/bg_over.png");
    // The usual pause before the next try. This time the document arrives, but one image does not.
    clock.advance(5000);
    http.deliver();
    // The view waits for all downloads, even for a single missing image.
    EXPECT_EQ(run.screen.view(), nullptr);

    platform::TraceCapture capture;
    // A content download that times out is not a lost connection: the launcher goes on without the
    // file.
    clock.advance(30000);
    http.deliver();
    ASSERT_NE(run.screen.view(), nullptr);
    EXPECT_TRUE(capture.contains("time-out"));
    // The timed-out requests are gone and do not linger.
    EXPECT_EQ(http.pending(), 0u);
}

TEST_F(LauncherFlowTest, RoutesModuleEventsBetweenModulesOfOneEntry) {
    serveAll("2", bothEntries());
    LauncherRun run;
    startRun(run, {"user=player1&session=aaaa-bbbb"});
    FakeModule* lobby = run.module("BackgammonLobby");
    ASSERT_NE(lobby, nullptr);
    ASSERT_TRUE(lobby->onDisplay);

    // The event name picks the content key through the entry's window items, here "game". The part
    // after "?" becomes flashvars and wins over the entry's values, so the port is 4531 and not
    // 4530.
    lobby->events.dispatchEvent(
        "openGame",
        "Backgammon.html?SessionKey=aaaa-bbbb&GameServerIP=10.0.0.1&GameServerPort=4531&"
        "Status=1&UserName=player1&TableId=7&Lang=en_US&CID=X");
    FakeModule* game = run.module("BackgammonGame");
    ASSERT_NE(game, nullptr);
    ASSERT_EQ(game->calls.size(), 1u);
    EXPECT_EQ(game->calls[0].kind, QStringLiteral("firstInit"));
    const Flashvars& vars = game->calls[0].flashvars;
    EXPECT_EQ(vars.value("TableId"), QStringLiteral("7"));
    EXPECT_EQ(vars.value("Lang"), QStringLiteral("en_US"));
    EXPECT_EQ(vars.value("GameServerPort"), QStringLiteral("4531"));
    EXPECT_EQ(vars.value("CID"), QStringLiteral("X"));
    EXPECT_TRUE(game->onDisplay);
    // One module is on display at a time; opening the table takes the lobby away.
    EXPECT_FALSE(lobby->onDisplay);
    EXPECT_EQ(run.main->appLoader()->activeGame(), QStringLiteral("game"));

    platform::TraceCapture capture;
    game->events.backToLobby();
    EXPECT_TRUE(capture.contains("dispatching backToLobby event!!!"));
    ASSERT_EQ(lobby->calls.size(), 2u);
    // The lobby module already exists, so it is started again with initialize and not with
    // firstInit.
    EXPECT_EQ(lobby->calls[1].kind, QStringLiteral("initialize"));
    // Flashvars are built anew for each opening: the en_US and the TableId sent along with the
    // table do not stick.
    EXPECT_EQ(lobby->calls[1].flashvars.value("Lang"), QStringLiteral("ka_GE"));
    EXPECT_FALSE(lobby->calls[1].flashvars.contains("TableId"));
    EXPECT_TRUE(lobby->onDisplay);
    EXPECT_FALSE(game->onDisplay);

    // Neither name is in the entry's lists. The second differs from "openGame" only in its
    // capital, so names must match exactly.
    lobby->events.dispatchEvent("tournamentInfo", "x?TableId=1");
    lobby->events.dispatchEvent("OpenGame", "x?TableId=1");
    EXPECT_EQ(game->calls.size(), 1u);
    EXPECT_TRUE(lobby->onDisplay);

    // This name is listed with openGame in one window item, so it leads to the same module, which
    // is reused.
    lobby->events.dispatchEvent("openHistory", "BackgammonHistory.html?TableId=9");
    ASSERT_EQ(game->calls.size(), 2u);
    EXPECT_EQ(game->calls[1].kind, QStringLiteral("initialize"));
    EXPECT_EQ(game->calls[1].flashvars.value("TableId"), QStringLiteral("9"));
    game->events.backToLobby();
    ASSERT_TRUE(lobby->onDisplay);

    // Unlike backToLobby this leaves the entry altogether and returns to the icon panel.
    lobby->events.gotoLobby();
    EXPECT_FALSE(lobby->onDisplay);
    EXPECT_EQ(run.view().activeView, QStringLiteral("appsPanel"));
    EXPECT_FALSE(run.view().viewerVisible);

    // Nothing is shown now, so module events reach no one.
    game->events.backToLobby();
    lobby->events.dispatchEvent("openGame", "x?TableId=1");
    EXPECT_FALSE(lobby->onDisplay);
    EXPECT_FALSE(game->onDisplay);
    EXPECT_EQ(run.view().container.moduleCount(), 0u);
}

// A table with an icon of its own: its return to the lobby opens the lobby as the lobby's icon does,
// with the lobby entry's flashvars, not the table entry's.
TEST_F(LauncherFlowTest, BackToLobbyFromATablesOwnIconOpensTheLobbyOfTheLobbysIcon) {
    // A second entry with the same content keys, but opening its table directly and using another
    // port. The port is what shows later whose flashvars a module was given.
    QString table = LauncherDocuments::backgammonEntry(base, "BackgammonTable");
    table.replace("<launcher>lobby</launcher>", "<launcher>game</launcher>");
    table.replace("<GameServerPort>4530</GameServerPort>", "<GameServerPort>4540</GameServerPort>");
    serveAll("2", LauncherDocuments::backgammonEntry(base) + table);
    LauncherRun run;
    startRun(run, {"user=player1&session=aaaa-bbbb"});
    FakeModule* lobby = run.module("BackgammonLobby");
    ASSERT_NE(lobby, nullptr);
    run.view().tapIcon("BackgammonTable");
    FakeModule* game = run.module("BackgammonGame");
    ASSERT_NE(game, nullptr);
    ASSERT_TRUE(game->onDisplay);
    EXPECT_EQ(game->calls.back().flashvars.value("GameServerPort"), QStringLiteral("4540"));

    // The table entry has a lobby key of its own. The way back must still lead to the entry whose
    // launcher is the lobby.
    game->events.backToLobby();
    EXPECT_EQ(run.view().shownEntry, QStringLiteral("Backgammon"));
    EXPECT_EQ(run.module("BackgammonLobby"), lobby) << "the icon's lobby, not a second one";
    ASSERT_TRUE(lobby->onDisplay);
    EXPECT_EQ(lobby->calls.back().flashvars.value("GameServerPort"), QStringLiteral("4530"));

    // From the lobby's own table the way back is the same lobby, as before.
    lobby->events.dispatchEvent("openGame", "x?TableId=7");
    ASSERT_EQ(run.view().shownEntry, QStringLiteral("Backgammon"));
    run.module("BackgammonGame")->events.backToLobby();
    EXPECT_TRUE(lobby->onDisplay);
    EXPECT_EQ(lobby->calls.back().flashvars.value("GameServerPort"), QStringLiteral("4530"));
}

TEST_F(LauncherFlowTest, EventNameAfterCommaAndSpaceDoesNotMatch) {
    QString entry = LauncherDocuments::backgammonEntry(base);
    // The list is split at commas and blanks are kept, so the second name becomes " openHistory"
    // and no event matches it.
    entry.replace("openGame,openHistory", "openGame, openHistory");
    serveAll("2", entry);
    LauncherRun run;
    startRun(run);
    FakeModule* lobby = run.module("BackgammonLobby");
    ASSERT_NE(lobby, nullptr);
    lobby->events.dispatchEvent("openHistory", "h?TableId=1");
    EXPECT_EQ(run.module("BackgammonGame"), nullptr);
    // The name before the comma is unaffected, and an event without an address still opens the
    // module.
    lobby->events.dispatchEvent("openGame", "");
    EXPECT_NE(run.module("BackgammonGame"), nullptr);
}

TEST_F(LauncherFlowTest, ThrowingDefaultModuleLeavesTheIconPanel) {
    serveAll("2", bothEntries());
    LauncherRun run;
    // Has to be set before the start, as the default module is created while the run loads.
    run.throwOnFirstInit.insert("BackgammonLobby");
    platform::TraceCapture capture;
    startRun(run);
    ASSERT_NE(run.screen.view(), nullptr);
    // A failed start must not leave an empty viewer: the user gets the icons back and no entry
    // counts as shown.
    EXPECT_EQ(run.view().activeView, QStringLiteral("appsPanel"));
    EXPECT_TRUE(run.view().shownEntry.isEmpty());
    EXPECT_TRUE(
        capture.contains("firstInit of content key \"lobby\" of \"Backgammon\" failed: firstInit broke"));
    EXPECT_TRUE(run.main->appLoader()->activeGame().isEmpty());

    // The failure is confined to that entry; another one opens normally.
    run.view().tapIcon("Domino");
    EXPECT_EQ(run.view().shownEntry, QStringLiteral("Domino"));
}

TEST_F(LauncherFlowTest, EntryNamedToLeaveTheCacheIsRefused) {
    // An entry's name becomes a folder in the cache, so "../x" would put its files beside the
    // cache.
    serveAll("2", LauncherDocuments::backgammonEntry(base, "../x") + LauncherDocuments::dominoEntry(base));
    LauncherRun run;
    platform::TraceCapture capture;
    startRun(run);
    ASSERT_NE(run.screen.view(), nullptr);
    EXPECT_TRUE(capture.contains("app entry \"../x\" refused"));
    ASSERT_EQ(run.main->appLoader()->appConfigs().size(), 1u);
    EXPECT_EQ(run.main->appLoader()->appConfigs()[0]->appName(), QStringLiteral("Domino"));
    // The refused entry is not saved either, so it does not come back at the next start.
    EXPECT_EQ(savedDocument().apps().size(), 1u);
    EXPECT_FALSE(QFileInfo::exists(workspace.path() + "/x"));
    // Refused before anything is downloaded for it.
    EXPECT_EQ(http.requestCount("/icons/backgammon.png"), 0);
    // The default entry is "Backgammon" and no entry carries that name now, so the icon panel is
    // shown.
    EXPECT_EQ(run.view().activeView, QStringLiteral("appsPanel"));
}

TEST_F(LauncherFlowTest, LocalEntryPointingOutsideTheCacheIsRefused) {
    // The first path has nothing to do with the cache. The second begins inside it but climbs out
    // by "..", which comparing only the beginning of the path would miss.
    QString entry = QStringLiteral(
                        "<a><appName>Evil</appName><bannerURL>/etc/passwd</bannerURL></a>"
                        "<b><appName>Fine</appName><languages><ka_GE>%1</ka_GE></languages></b>")
                        .arg(cachePath("Fine/../../outside/r.properties"));
    const QByteArray local = LauncherDocuments::serverDocument("5", entry, "");
    ASSERT_TRUE(storage.write(configFile, local.toBase64()));
    // Same version and no entries, so nothing from the server can fill the list and hide the
    // refusals.
    http.serve(serverPath, LauncherDocuments::serverDocument("5", "", ""));
    LauncherRun run;
    platform::TraceCapture capture;
    startRun(run);
    ASSERT_NE(run.screen.view(), nullptr);
    EXPECT_TRUE(run.main->appLoader()->appConfigs().empty());
    EXPECT_TRUE(capture.contains("app entry \"Evil\" refused"));
    EXPECT_TRUE(capture.contains("app entry \"Fine\" refused"));
}

TEST_F(LauncherFlowTest, EmptyAppsWithGreaterVersionStartsWithEmptyIconPanel) {
    serveAll("2", bothEntries());
    LauncherRun first;
    startRun(first);
    // An empty list with a greater version is a valid instruction to remove all entries, not a
    // failure to recover from.
    http.serve(serverPath, LauncherDocuments::serverDocument("3", ""));
    LauncherRun second;
    startRun(second);
    ASSERT_NE(second.screen.view(), nullptr);
    EXPECT_TRUE(second.view().icons.empty());
    EXPECT_EQ(second.view().activeView, QStringLiteral("appsPanel"));
    EXPECT_TRUE(savedDocument().apps().empty());
    EXPECT_EQ(savedDocument().version(), QStringLiteral("3"));
    // The remembered language of the old local document is carried over ("null" as saved).
    EXPECT_EQ(launcher::XmlText::childText(savedDocument().root(), "language"), QStringLiteral("null"));
}

TEST_F(LauncherFlowTest, FailedDownloadDoesNotHoldTheStartAndTheNextStartRepairsIt) {
    serveAll("2", bothEntries());
    // Set after serveAll, so it replaces the good answer for this one file.
    http.fail("/bg/locale/en_US/resources.properties", "remote host closed the connection");
    LauncherRun first;
    platform::TraceCapture capture;
    startRun(first);
    ASSERT_NE(first.screen.view(), nullptr);
    EXPECT_TRUE(capture.contains("remote host closed the connection"));
    FakeModule* lobby = first.module("BackgammonLobby");
    ASSERT_NE(lobby, nullptr);
    // The module starts with the locale that did arrive.
    EXPECT_EQ(lobby->calls.at(0).flashvars.value("appLocales"),
              launcher::AppLocales::document({{"ka_GE", QString::fromUtf8(LauncherDocuments::localeKa())}}));
    // A failed download leaves no file behind, and that gap is what lets the next start notice it.
    EXPECT_FALSE(storage.exists("Backgammon/source/locale/en_US/resources.properties"));

    http.serve("/bg/locale/en_US/resources.properties", LauncherDocuments::localeEn());
    LauncherRun second;
    startRun(second);
    // Counts run over all starts: one failed and one repeated request here, while the file that
    // was already cached was asked for once. The repair happens although the server's version has
    // not changed.
    EXPECT_EQ(http.requestCount("/bg/locale/en_US/resources.properties"), 2);
    EXPECT_EQ(http.requestCount("/bg/locale/ka_GE/resources.properties"), 1);
    EXPECT_EQ(second.module("BackgammonLobby")->calls.at(0).flashvars.value("appLocales"), bothLocales());

    LauncherRun third;
    startRun(third);
    // With the file in place, the third start asks for nothing more.
    EXPECT_EQ(http.requestCount("/bg/locale/en_US/resources.properties"), 2);
}

TEST_F(LauncherFlowTest, BrokenCachedImageIsFetchedAgain) {
    serveAll("2", bothEntries());
    LauncherRun first;
    startRun(first);
    // The file exists but is no picture, so its presence alone must not be taken as cached.
    ASSERT_TRUE(storage.write("Backgammon/images/img.png", "not an image"));

    LauncherRun second;
    startRun(second);
    EXPECT_EQ(http.requestCount("/icons/backgammon.png"), 2);
    EXPECT_TRUE(second.main->appLoader()->getAppByName("Backgammon")->image().available());

    // When the server keeps serving something that is no image, the entry loads without icon.
    http.serve("/icons/backgammon.png", "still not an image");
    // Broken once more, since the second run had put a good image there.
    ASSERT_TRUE(storage.write("Backgammon/images/img.png", "not an image"));
    LauncherRun third;
    platform::TraceCapture capture;
    startRun(third);
    ASSERT_NE(third.screen.view(), nullptr);
    // The start still succeeds, and the bad bytes are not offered as an icon.
    EXPECT_FALSE(third.main->appLoader()->getAppByName("Backgammon")->image().available());
    EXPECT_TRUE(capture.contains("is not an image"));
}

// An address is outside text: a "%2e" in it stays as it is and takes no later value.
TEST_F(LauncherFlowTest, TraceLinesQuoteAddressesAsTheyStand) {
    QString entry = LauncherDocuments::dominoEntry(base);
    // The changed path is not among those served, so its download ends with 404 and the address
    // gets into a trace line. If the line were built by chained QString::arg calls, the "%2" in it
    // could be taken for a place to fill.
    entry.replace(QStringLiteral("/icons/domino.png"), QStringLiteral("/icons/dom%2eino.png"));
    serveAll("2", entry);
    LauncherRun run;
    platform::TraceCapture capture;
    startRun(run);
    ASSERT_NE(run.screen.view(), nullptr);
    EXPECT_TRUE(
        capture.contains("download of " + base + "/icons/dom%2eino.png failed (status 404): not found"))
        << capture.lines().join("\n").toStdString();
}

// Copies a folder with everything below it and stops at the first failure. QFile::copy creates no
// folders and does not overwrite, so the target should not hold any of the files yet.
bool copyTree(const QString& from, const QString& to) {
    if (!QDir().mkpath(to)) return false;
    // Hidden files are included so that the copy is complete.
    QDirIterator it(from, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString source = it.next();
        const QString target = to + u'/' + QDir(from).relativeFilePath(source);
        const bool ok = it.fileInfo().isDir() ? QDir().mkpath(target) : QFile::copy(source, target);
        if (!ok) return false;
    }
    return true;
}

// The saved document names absolute cache paths; the same storage reached by another path keeps
// every entry, reads its files where they now are and fetches nothing again.
TEST_F(LauncherFlowTest, StorageReachedByAnotherPathKeepsEveryEntry) {
    serveAll("2", bothEntries());
    {
        // The block ends this run before its storage is copied, linked or moved.
        LauncherRun first;
        startRun(first);
    }
    enum class Way { Copy, Link, Move };
    // Move has to be last, because it takes away the folder the other two start from. It is also
    // the one case where the old absolute paths no longer exist.
    for (const Way way : {Way::Copy, Way::Link, Way::Move}) {
        SCOPED_TRACE(static_cast<int>(way));
        QTemporaryDir elsewhere;
        ASSERT_TRUE(elsewhere.isValid());
        // A name not yet in use, as both link and rename need one.
        const QString root = elsewhere.path() + QStringLiteral("/storage");
        switch (way) {
            case Way::Copy:
                ASSERT_TRUE(copyTree(cacheRoot, root));
                break;
            case Way::Link:
                ASSERT_TRUE(QFile::link(cacheRoot, root));
                break;
            case Way::Move:
                ASSERT_TRUE(QDir().rename(cacheRoot, root));
                break;
        }
        platform::FileStorage reached(root);
        launcher::LauncherEnvironment env = environment();
        env.storage = &reached;
        // Taken anew in each round, since the requests of earlier rounds stay in the list.
        const int requestsBefore = static_cast<int>(http.requests().size());
        LauncherRun run;
        platform::TraceCapture capture;
        run.start(env);
        http.deliver();

        ASSERT_NE(run.screen.view(), nullptr);
        EXPECT_FALSE(capture.contains("refused"));
        // Even with another root the files count as cached, so only the server document is
        // requested.
        EXPECT_EQ(http.requests().mid(requestsBefore), QStringList({serverPath}));
        ASSERT_EQ(run.view().icons.size(), 2u);
        for (const launcher::AppObject* entry : run.view().icons)
            EXPECT_TRUE(entry->image().available()) << entry->appName().toStdString();
        EXPECT_TRUE(run.main->appLoader()->getAppByName("Backgammon")->banner().hasImages());
        EXPECT_EQ(run.module("BackgammonLobby")->calls.at(0).flashvars.value("appLocales"), bothLocales());
        // The root in the entry's XML must follow the new place. After a copy or link the old
        // folder still works, so a stale path would show only here.
        EXPECT_EQ(launcher::XmlText::text(run.main->appLoader()
                                              ->getAppByName("Backgammon")
                                              ->localXML()
                                              .child("flashVars")
                                              .child("root")),
                  run.main->appLoader()->cache().absolute("Backgammon/source"));
    }
}

// Entries of the local document that cannot be read at all are rebuilt from the server
// document, even one of the same version, so the panel is not left empty.
TEST_F(LauncherFlowTest, UnreadableLocalEntriesAreRebuiltFromTheServerDocument) {
    // The path lies in another root and has no "Backgammon" folder, so there is nothing from which
    // it could be mapped to this cache.
    const QString entry = QStringLiteral(
        "<app><appName>Backgammon</appName><bannerURL>/gone/icon.png</bannerURL>"
        "</app>");
    ASSERT_TRUE(storage.write(configFile, LauncherDocuments::serverDocument("5", entry).toBase64()));
    // An equal version would normally change nothing; here it must still be used, since no local
    // entry is left.
    serveAll("5", bothEntries());
    LauncherRun run;
    platform::TraceCapture capture;
    startRun(run);
    ASSERT_NE(run.screen.view(), nullptr);
    EXPECT_TRUE(capture.contains("rebuilt from the server document"));
    // Both of the server's entries appear, not just the one the local document had.
    ASSERT_EQ(run.view().icons.size(), 2u);
    EXPECT_EQ(http.requestCount("/icons/backgammon.png"), 1);
    EXPECT_TRUE(run.main->appLoader()->getAppByName("Domino")->image().available());
    EXPECT_EQ(savedDocument().apps().size(), 2u);

    // The rebuilt document reads whole at the next start: nothing is fetched again.
    const int requestsBefore = static_cast<int>(http.requests().size());
    LauncherRun second;
    startRun(second);
    EXPECT_EQ(http.requests().mid(requestsBefore), QStringList({serverPath}));
    EXPECT_EQ(second.view().icons.size(), 2u);
}

TEST_F(LauncherFlowTest, UnreadableLocalFileGivesTheDefaultDocument) {
    // Left by no earlier run: the percent signs and blanks keep it from decoding at all.
    ASSERT_TRUE(storage.write(configFile, "%%% not base64 %%%"));
    serveAll("1", bothEntries());
    LauncherRun run;
    platform::TraceCapture capture;
    run.start(environment());
    EXPECT_TRUE(capture.contains("local configuration _config.properties: not Base64"));
    // The bad file is replaced at once, before the server has answered.
    EXPECT_EQ(storage.read(configFile), ConfigDocument::defaultDocument().toLocalFile());
    http.deliver();
    ASSERT_NE(run.screen.view(), nullptr);
    // The default document has version "0", so the server's "1" is greater and is taken over.
    EXPECT_EQ(savedDocument().version(), QStringLiteral("1"));
}

TEST_F(LauncherFlowTest, FailedSaveLeavesThePreviousFileWhole) {
    serveAll("2", bothEntries());
    LauncherRun first;
    startRun(first);
    const auto before = storage.read(configFile);
    ASSERT_TRUE(before.has_value());

    // A newer document far larger than the file size the process may write.
    QByteArray large = LauncherDocuments::serverDocument("3", bothEntries());
    // Adds 200 KiB to the document, well over the 64 KiB limit set below, and Base64 makes it
    // about a third longer still.
    large.replace("<bannerView>ignored</bannerView>",
                  "<bannerView>" + QByteArray(200 * 1024, 'x') + "</bannerView>");
    LauncherRun second;
    // Started before the limit is lowered, so that only the handling of the answer runs under it.
    second.start(environment());
    rlimit previous{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &previous), 0);
    // Passing the file size limit raises SIGXFSZ, which by default ends the process. Ignored, it
    // lets the write fail with an error the launcher can handle.
    auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limited = previous;
    // Only the soft limit is lowered, so the process may raise it again afterwards.
    limited.rlim_cur = 64 * 1024;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
    platform::TraceCapture capture;
    platform::HttpResult result;
    result.ok = true;
    result.status = 200;
    result.body = large;
    // Answers just this one request, so the save is attempted while the limit holds; the remaining
    // requests wait for deliver.
    const bool answered = http.respond(serverPath, result);
    // Limit and handler are restored before the next ASSERT, which could leave the test and pass
    // them on to the tests that follow in this process.
    setrlimit(RLIMIT_FSIZE, &previous);
    std::signal(SIGXFSZ, previousHandler);
    ASSERT_TRUE(answered);
    http.deliver();

    EXPECT_TRUE(capture.contains("local configuration not saved"));
    // A failed save must leave the earlier file byte for byte as it was.
    EXPECT_EQ(storage.read(configFile), before);
    // The start goes on with the document in memory.
    ASSERT_NE(second.screen.view(), nullptr);
}

TEST_F(LauncherFlowTest, InvokeDuringLoadingIsHandedOverWhenLoaded) {
    serveAll("2", bothEntries());
    LauncherRun run;
    run.start(environment(), {"user=early"});
    // Arrives while the document is still awaited, so there is no view yet and it can only be
    // kept.
    run.main->onInvoke({"user=late&session=s-2"});
    EXPECT_EQ(run.screen.view(), nullptr);
    http.deliver();
    FakeModule* lobby = run.module("BackgammonLobby");
    ASSERT_NE(lobby, nullptr);
    // A single start with the values of the last invoke; the earlier one is replaced and not
    // started first.
    ASSERT_EQ(lobby->calls.size(), 1u);
    EXPECT_EQ(lobby->calls[0].flashvars.value("UserName"), QStringLiteral("late"));
    EXPECT_EQ(lobby->calls[0].flashvars.value("SessionKey"), QStringLiteral("s-2"));
}

TEST_F(LauncherFlowTest, LaterInvokes) {
    serveAll("2", bothEntries());
    LauncherRun run;
    startRun(run, {"user=one"});
    FakeModule* lobby = run.module("BackgammonLobby");
    ASSERT_NE(lobby, nullptr);

    // Without an argument while a module was created: only the user info changes.
    run.main->onInvoke({});
    EXPECT_EQ(lobby->calls.size(), 1u);
    // Values are not carried over: an invoke without an argument puts the user back to the default
    // name.
    EXPECT_EQ(run.main->invokeValues().userName, QStringLiteral("MobileUser"));

    // With an argument: the default entry's module replaces the shown one (itself here).
    run.main->onInvoke({"user=two"});
    ASSERT_EQ(lobby->calls.size(), 2u);
    // An invoke with an argument is a fresh start, so firstInit is used even though a lobby module
    // was started before.
    EXPECT_EQ(lobby->calls[1].kind, QStringLiteral("firstInit"));
    EXPECT_EQ(lobby->calls[1].flashvars.value("UserName"), QStringLiteral("two"));
    EXPECT_TRUE(lobby->onDisplay);
    // The old module leaves the display before the new one enters, even when both are the same
    // object.
    EXPECT_EQ(lobby->log.mid(lobby->log.size() - 2), QStringList({"removed", "added"}));
    EXPECT_EQ(run.main->appLoader()->getAppByName("Backgammon")->content().pool("lobby")->size(), 2u);

    // An invoke naming another entry opens it.
    run.main->onInvoke({"defaultGame=Domino"});
    EXPECT_EQ(run.view().shownEntry, QStringLiteral("Domino"));
    EXPECT_FALSE(lobby->onDisplay);
}

TEST_F(LauncherFlowTest, LaterInvokeWithoutDefaultEntryShowsTheIconPanel) {
    // The empty text means that the document names no default entry.
    serveAll("2", bothEntries(), "");
    LauncherRun run;
    startRun(run);
    EXPECT_EQ(run.view().activeView, QStringLiteral("appsPanel"));
    run.view().tapIcon("Backgammon");
    FakeModule* lobby = run.module("BackgammonLobby");
    // Checks the pointer first, so a module that was never created fails here and does not crash
    // the test.
    ASSERT_TRUE(lobby && lobby->onDisplay);

    // With an argument but no default entry there is nothing to open, so the shown module has to
    // give way to the icons.
    run.main->onInvoke({"user=x"});
    EXPECT_FALSE(lobby->onDisplay);
    EXPECT_EQ(run.view().activeView, QStringLiteral("appsPanel"));

    // A name without an entry ends the same way as no name at all: the icon panel stays and the
    // module is not brought back.
    run.main->onInvoke({"defaultGame=NoSuchEntry"});
    EXPECT_EQ(run.view().activeView, QStringLiteral("appsPanel"));
    EXPECT_FALSE(lobby->onDisplay);
}

}  // namespace
