/*
 * Runs whole launcher starts against a local HTTPS content server and checks what was requested,
 * what reached the disk and what the started module was given. The fixture owns the server,
 * loader, clock and storage while each LauncherRun only borrows them, so two runs in one test act
 * as two app starts over the same stored files. A server document has to be in place before a run
 * starts, and results are read only after a wait has seen the main view or the no-connection box.
 */
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "LauncherDocuments.h"
#include "LauncherRun.h"
#include "launcher/loader/AppLoader.h"
#include "launcher/loader/app_objects/AppLocales.h"
#include "launcher/loader/app_objects/AppObject.h"
#include "platform/Trace.h"
#include "platform/net/QtHttpLoader.h"
#include "platform/storage/FileStorage.h"
#include "support/HttpsServer.h"
#include "support/ManualClock.h"
#include "support/WaitFor.h"

namespace {

using launcher_test::LauncherDocuments;
using launcher_test::LauncherRun;

const QString serverPath = QStringLiteral("/promotions/MOBILE_PROD/apps3.properties");
const QString enLocale = QStringLiteral("/bg/locale/en_US/resources.properties");

// The whole start against a local content server over real TLS, trusting its CA by setting.
class LauncherHttpsTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(server.isListening()) << server.error().toStdString();
        ASSERT_TRUE(directory.isValid());
        ASSERT_TRUE(loader.setTrustedCaFile(server.caFile()));
        // Paths such as enLocale begin with a slash, so trailing slashes are cut here; otherwise
        // base + enLocale would hold a double slash and match neither the served path nor the
        // traced address.
        base = server.url("").toString();
        while (base.endsWith(u'/')) base.chop(1);
        // Content files are served for each test, but the server document is not: a test picks its
        // own, valid or broken.
        for (const QString& path : LauncherDocuments::contentPaths())
            server.setFile(path, LauncherDocuments::contentFor(path));
    }
    void serveDocument(const QString& version) {
        server.setFile(serverPath,
                       LauncherDocuments::serverDocument(version, LauncherDocuments::backgammonEntry(base) +
                                                                      LauncherDocuments::dominoEntry(base)));
    }
    // Returns false when the wait runs out before a main view exists. Capturing run by reference
    // is fine because the condition is only used while this call is waiting.
    bool startAndWait(LauncherRun& run, const QStringList& arguments = {}) {
        launcher::LauncherEnvironment environment;
        environment.storage = &storage;
        environment.http = &loader;
        environment.serverDocumentUrl = server.url(serverPath);
        run.start(environment, arguments);
        return testing_support::waitFor([&run] { return run.screen.view() != nullptr; }, 20'000);
    }
    static QString bothLocales() {
        return launcher::AppLocales::document({{"ka_GE", QString::fromUtf8(LauncherDocuments::localeKa())},
                                               {"en_US", QString::fromUtf8(LauncherDocuments::localeEn())}});
    }

    testing_support::ManualClock clock;
    testing_support::HttpsServer server;
    platform::QtHttpLoader loader;
    // Has to stay above storage, whose initializer reads directory.path(). Reverse destruction
    // also means the folder is removed after storage is gone.
    QTemporaryDir directory;
    platform::FileStorage storage{directory.path()};
    QString base;
};

TEST_F(LauncherHttpsTest, FirstStartDownloadsThenNextStartReadsTheCache) {
    serveDocument("2");
    LauncherRun first;
    ASSERT_TRUE(startAndWait(first, {"user=player1&session=aaaa-bbbb"}));
    for (const QString& path : LauncherDocuments::contentPaths())
        EXPECT_EQ(server.requestCount(path), 1) << path.toStdString();
    EXPECT_EQ(storage.read("Backgammon/images/lobbyButton/normal.png"), LauncherDocuments::png(Qt::red));
    auto* lobby = first.module("BackgammonLobby");
    ASSERT_NE(lobby, nullptr);
    EXPECT_EQ(lobby->calls.at(0).flashvars.value("UserName"), QStringLiteral("player1"));
    EXPECT_EQ(lobby->calls.at(0).flashvars.value("appLocales"), bothLocales());
    // A loader that did not accept the server's CA would show up here as failed handshakes.
    EXPECT_EQ(server.failedHandshakes(), 0);

    // Marks where the second start begins: with 12 requests so far, mid(12) returns just those
    // made from here on.
    const int requestsBefore = static_cast<int>(server.requests().size());
    LauncherRun second;
    ASSERT_TRUE(startAndWait(second));
    // The server document is fetched again at each start, while an unchanged version leaves the
    // content to come from storage.
    EXPECT_EQ(server.requests().mid(requestsBefore), QStringList({serverPath}));
    EXPECT_EQ(second.module("BackgammonLobby")->calls.at(0).flashvars.value("appLocales"), bothLocales());
}

TEST_F(LauncherHttpsTest, TruncatedDownloadIsRepairedAtTheNextStart) {
    serveDocument("2");
    server.setTruncate(enLocale, 10);
    LauncherRun first;
    // Has to exist before the start, or the failed download would be traced with nothing capturing
    // it.
    platform::TraceCapture capture;
    ASSERT_TRUE(startAndWait(first));
    EXPECT_TRUE(capture.contains("download of " + base + enLocale + " failed"));
    // A cut file must not stay under its final name, since the next start would take it for a
    // finished download.
    EXPECT_FALSE(storage.exists("Backgammon/source/locale/en_US/resources.properties"));

    // A negative length turns the truncation off.
    server.setTruncate(enLocale, -1);
    LauncherRun second;
    ASSERT_TRUE(startAndWait(second));
    // One cut request plus one full one: the failed file is not asked for again within the first
    // start.
    EXPECT_EQ(server.requestCount(enLocale), 2);
    EXPECT_EQ(storage.read("Backgammon/source/locale/en_US/resources.properties"),
              LauncherDocuments::localeEn());
    EXPECT_EQ(second.module("BackgammonLobby")->calls.at(0).flashvars.value("appLocales"), bothLocales());
}

TEST_F(LauncherHttpsTest, ServerDocumentThatIsNotXmlIsRetried) {
    server.setFile(serverPath, "<config><version>2</version><apps>");
    LauncherRun run;
    platform::TraceCapture capture;
    // Built by hand because startAndWait waits for a view, which a broken document does not bring,
    // and because the retry pause is needed below.
    launcher::LauncherEnvironment environment;
    environment.storage = &storage;
    environment.http = &loader;
    environment.serverDocumentUrl = server.url(serverPath);
    run.start(environment);
    ASSERT_TRUE(testing_support::waitFor([&run] { return run.screen.noConnectionShown == 1; }));
    EXPECT_TRUE(capture.contains("not XML"));

    // The good document has to be served before the clock moves, as the advance sets off the retry
    // that reads it.
    serveDocument("2");
    clock.advance(environment.serverRetryPauseMs);
    ASSERT_TRUE(testing_support::waitFor([&run] { return run.screen.view() != nullptr; }, 20'000));
    EXPECT_EQ(server.requestCount(serverPath), 2);
}

}  // namespace
