/*
 * Starts the launcher over real HTTPS and file storage while a test server gives oversized,
 * damaged, redirected or otherwise unacceptable answers. A test sets what each path answers,
 * starts a LauncherRun with the fixture's environment, and waits until either a view or the
 * no-connection notice appears. It then judges the run by trace text, the server's request and
 * byte counts, and the files in storage. Server and storage belong to the fixture and outlast a
 * single run, so a later run in the same test finds what an earlier one cached.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QTemporaryDir>

#include "LauncherDocuments.h"
#include "LauncherRun.h"
#include "launcher/loader/AppLoader.h"
#include "launcher/loader/ConfigManager.h"
#include "launcher/loader/DownloadChain.h"
#include "launcher/loader/XmlText.h"
#include "launcher/loader/app_objects/AppObject.h"
#include "platform/Trace.h"
#include "platform/net/QtHttpLoader.h"
#include "platform/storage/FileStorage.h"
#include "support/ManualClock.h"
#include "support/MisbehavingHttpsServer.h"
#include "support/WaitFor.h"

namespace {

using launcher_test::LauncherDocuments;
using launcher_test::LauncherRun;
using testing_support::MisbehavingHttpsServer;

const QString serverPath = QStringLiteral("/promotions/MOBILE_PROD/apps3.properties");
// The LL suffix makes the product 64-bit: 3221225472 does not fit in a signed 32-bit int.
constexpr qint64 threeGigabytes = 3LL * 1024 * 1024 * 1024;
// What may sit in the buffers of both ends once the client stopped reading.
constexpr qint64 bufferSlack = 16 * 1024 * 1024;

// The whole start over the real loader against a content server that answers badly.
class LauncherHostileServerTest : public testing::Test {
protected:
    // A fatal assertion here keeps the test body from running, so no test starts without a
    // listening server, a usable directory and a loader that accepts the server's certificate.
    void SetUp() override {
        ASSERT_TRUE(server.isListening()) << server.error().toStdString();
        ASSERT_TRUE(directory.isValid());
        ASSERT_TRUE(loader.setTrustedCaFile(server.caFile()));
        // Trailing slashes come off because paths such as "/icons/backgammon.png" are appended to
        // base, and the expected trace texts are built the same way.
        base = server.url("").toString();
        while (base.endsWith(u'/')) base.chop(1);
        // Good answers are the default for content paths; a test then replaces only those it wants
        // to spoil.
        for (const QString& path : LauncherDocuments::contentPaths())
            server.setFile(path, LauncherDocuments::contentFor(path));
    }
    void serveDocument(const QString& version, const QString& entries) {
        server.setFile(serverPath, LauncherDocuments::serverDocument(version, entries));
    }
    QString bothEntries() const {
        return LauncherDocuments::backgammonEntry(base) + LauncherDocuments::dominoEntry(base);
    }
    // Builds a new value on each call and leaves the other fields at their defaults, which is why
    // tests can read serverRetryPauseMs from it. The pointers borrow fixture members, so a run
    // must end before the fixture does; runs local to a test body satisfy this.
    launcher::LauncherEnvironment environment() {
        launcher::LauncherEnvironment environment;
        environment.storage = &storage;
        environment.http = &loader;
        environment.serverDocumentUrl = server.url(serverPath);
        return environment;
    }
    // Returns false if no view appears before the wait runs out, so callers wrap it in ASSERT_TRUE
    // before touching the view.
    bool startAndWait(LauncherRun& run) {
        run.start(environment());
        return testing_support::waitFor([&run] { return run.screen.view() != nullptr; }, 20'000);
    }
    // Checks from the server's side that the client hung up early. The sent count includes bytes
    // the client never read, hence the slack above the limit. For a 400 MiB body the last check
    // can fail only while the limit is below 384 MiB; the completed flag does not depend on that.
    void expectCutOff(const QString& path, qint64 limit) {
        SCOPED_TRACE(path.toStdString());
        const MisbehavingHttpsServer::Stream stream = server.stream(path);
        EXPECT_TRUE(stream.connected);
        EXPECT_FALSE(stream.completed) << "the loader read the whole body";
        EXPECT_LT(stream.sent, limit + bufferSlack);
    }
    // The files a first start at version 2 cached, by relative path.
    std::map<QString, QByteArray> cachedFiles() const {
        // An absent file gets a marker value, so one lost between two snapshots shows up as a
        // difference.
        std::map<QString, QByteArray> files;
        for (const char* path :
             {"Backgammon/images/img.png", "Backgammon/images/lobbyButton/normal.png",
              "Backgammon/images/lobbyButton/over.png", "Backgammon/images/lobbyButton/clicked.png",
              "Backgammon/source/locale/ka_GE/resources.properties",
              "Backgammon/source/locale/en_US/resources.properties", "Domino/images/img.png"})
            files[QString::fromUtf8(path)] = storage.read(QString::fromUtf8(path)).value_or("(missing)");
        return files;
    }

    testing_support::ManualClock clock;
    MisbehavingHttpsServer server;
    platform::QtHttpLoader loader;
    QTemporaryDir directory;
    // Must stay declared after directory, whose path initialises it.
    platform::FileStorage storage{directory.path()};
    QString base;
};

TEST_F(LauncherHostileServerTest, ServerDocumentOfAnyLengthIsCutOffAndFetchedAgain) {
    for (const bool announced : {true, false}) {
        SCOPED_TRACE(announced ? "with Content-Length" : "chunked");
        server.serveHugeBody(serverPath, threeGigabytes, announced);
        LauncherRun run;
        platform::TraceCapture capture;
        run.start(environment());
        ASSERT_TRUE(testing_support::waitFor([&run] { return run.screen.noConnectionShown == 1; }, 20'000));
        EXPECT_TRUE(capture.contains("bytes allowed"));
        expectCutOff(serverPath, launcher::XmlText::maxDocumentBytes);

        // Clears the huge answer from the path so that the document set next is what the retry
        // receives.
        server.setResponder(serverPath, {});
        serveDocument("2", bothEntries());
        // Moving the manual clock by the full pause makes the retry due without waiting in real
        // time. The same run must then reach its view.
        clock.advance(environment().serverRetryPauseMs);
        ASSERT_TRUE(testing_support::waitFor([&run] { return run.screen.view() != nullptr; }, 20'000));
        EXPECT_EQ(run.view().icons.size(), 2u);
    }
}

TEST_F(LauncherHostileServerTest, OversizedContentIsRefusedAndTheCachedFileStays) {
    serveDocument("2", bothEntries());
    {
        // The inner scope destroys the first run before the second starts on the same storage.
        LauncherRun first;
        ASSERT_TRUE(startAndWait(first));
    }
    const auto before = cachedFiles();

    // The raised version makes the next start request content it already holds; at version 2 the
    // bad answers might never be asked for.
    serveDocument("3", bothEntries());
    // One body announces its length and the other does not, so the limit is tested both ways.
    server.serveHugeBody("/icons/backgammon.png", 400LL * 1024 * 1024, true);
    server.serveHugeBody("/banners/bg_normal.png", threeGigabytes, false);
    LauncherRun second;
    platform::TraceCapture capture;
    ASSERT_TRUE(startAndWait(second));
    EXPECT_TRUE(capture.contains("bytes allowed"));
    expectCutOff("/icons/backgammon.png", launcher::DownloadChain::maxDownloadBytes);
    expectCutOff("/banners/bg_normal.png", launcher::DownloadChain::maxDownloadBytes);
    // Comparing inside EXPECT_TRUE keeps raw image bytes out of a failure message.
    EXPECT_TRUE(cachedFiles() == before);
    EXPECT_TRUE(second.main->appLoader()->getAppByName("Backgammon")->image().available());
    EXPECT_TRUE(second.main->appLoader()->getAppByName("Backgammon")->banner().hasImages());
}

TEST_F(LauncherHostileServerTest, BadAnswersLeaveGoodCachedFilesAlone) {
    serveDocument("2", bothEntries());
    {
        LauncherRun first;
        ASSERT_TRUE(startAndWait(first));
    }
    const auto before = cachedFiles();

    // A newer document whose files answer 200 with an error page, a cut image or bytes that are no UTF-8.
    serveDocument("3", bothEntries());
    for (const QString& path : LauncherDocuments::contentPaths()) {
        if (path.endsWith(u".png"))
            server.setFile(path, "<html><body>Service Unavailable</body></html>", "text/html");
    }
    // Has to follow the loop, which puts the error page on every listed .png path.
    server.setFile("/icons/domino.png",
                   MisbehavingHttpsServer::cutShort(LauncherDocuments::png(Qt::cyan), 0.7));
    // The bytes 0xff and 0xfe cannot occur anywhere in UTF-8.
    server.setFile("/bg/locale/ka_GE/resources.properties", "words.rules=\xff\xfe\xfd");
    LauncherRun second;
    platform::TraceCapture capture;
    ASSERT_TRUE(startAndWait(second));
    EXPECT_TRUE(capture.contains("not a whole image; the cached file stays"));
    EXPECT_TRUE(capture.contains("not UTF-8 text; the cached file stays"));
    EXPECT_TRUE(cachedFiles() == before);
    ASSERT_EQ(second.view().icons.size(), 2u);
    for (const launcher::AppObject* entry : second.view().icons)
        EXPECT_TRUE(entry->image().available()) << entry->appName().toStdString();
}

// A cut JPEG decodes (the decoder fills the rest and warns), so it would pass as an image: it
// is refused as a download and, found in the cache, fetched again.
TEST_F(LauncherHostileServerTest, TruncatedJpegIsRefusedAndFetchedAgain) {
    const QByteArray whole = MisbehavingHttpsServer::jpeg(Qt::darkGreen);
    const QByteArray cut = MisbehavingHttpsServer::cutShort(whole, 0.6);
    ASSERT_FALSE(QImage::fromData(cut).isNull())
        << "the decoder no longer takes a cut JPEG; the case is moot";
    // The cached name follows the address's extension, so swapping .png for .jpg in the entry
    // makes the file img.jpg.
    const QString jpegPath = QStringLiteral("/icons/backgammon.jpg");
    const QString cached = QStringLiteral("Backgammon/images/img.jpg");
    QString entries = bothEntries();
    entries.replace(QStringLiteral("/icons/backgammon.png"), jpegPath);
    serveDocument("2", entries);
    server.setFile(jpegPath, cut);

    {
        LauncherRun first;
        platform::TraceCapture capture;
        ASSERT_TRUE(startAndWait(first));
        EXPECT_TRUE(capture.contains("download of " + base + jpegPath + " refused: not a whole image"));
        // A refused download leaves nothing in storage, yet the start still reaches its view.
        EXPECT_FALSE(storage.exists(cached));
    }
    server.setFile(jpegPath, whole);
    {
        LauncherRun second;
        ASSERT_TRUE(startAndWait(second));
        EXPECT_EQ(storage.read(cached), whole);
    }
    // Plants the damaged file directly in the cache. The document is still version 2, so the
    // file's condition, not a new version, has to cause the next download.
    ASSERT_TRUE(storage.write(cached, cut));
    // The server counts requests across all runs of the test, so only the increase matters.
    const int requestsBefore = server.requestCount(jpegPath);
    LauncherRun third;
    ASSERT_TRUE(startAndWait(third));
    EXPECT_EQ(server.requestCount(jpegPath), requestsBefore + 1);
    EXPECT_EQ(storage.read(cached), whole);
}

TEST_F(LauncherHostileServerTest, PlainHttpContentAddressesAreRefused) {
    QString plain = base;
    plain.replace(QStringLiteral("https://"), QStringLiteral("http://"));
    // Only one entry uses http, which shows that the refusal affects that entry's files while the
    // other's are still stored and both icons appear.
    serveDocument("2", LauncherDocuments::backgammonEntry(plain) + LauncherDocuments::dominoEntry(base));
    LauncherRun run;
    platform::TraceCapture capture;
    ASSERT_TRUE(startAndWait(run));
    EXPECT_TRUE(capture.contains("refused download address " + plain + "/icons/backgammon.png"));
    EXPECT_TRUE(capture.contains("not an https address"));
    EXPECT_FALSE(capture.contains("GET " + plain));  // never handed to the loader
    EXPECT_FALSE(storage.exists("Backgammon/images/img.png"));
    EXPECT_EQ(storage.read("Domino/images/img.png"), LauncherDocuments::png(Qt::yellow));
    EXPECT_EQ(run.view().icons.size(), 2u);
}

TEST_F(LauncherHostileServerTest, RedirectOfTheServerDocumentStaysOnItsHost) {
    const QString movedPath = QStringLiteral("/moved/apps3.properties");
    // The target really serves a valid document, so a count of zero requests means the redirect
    // was not followed, not that it led nowhere.
    server.setFile(movedPath, LauncherDocuments::serverDocument("2", bothEntries()));
    server.redirect(serverPath, server.url(movedPath, QStringLiteral("localhost")));
    LauncherRun run;
    platform::TraceCapture capture;
    run.start(environment());
    ASSERT_TRUE(testing_support::waitFor([&run] { return run.screen.noConnectionShown == 1; }, 20'000));
    EXPECT_TRUE(capture.contains("redirect to https://localhost"));
    EXPECT_EQ(server.requestCount(movedPath), 0);

    // Same target path, now under the server's usual host name: the retry follows it exactly once.
    server.redirect(serverPath, server.url(movedPath));
    clock.advance(environment().serverRetryPauseMs);
    ASSERT_TRUE(testing_support::waitFor([&run] { return run.screen.view() != nullptr; }, 20'000));
    EXPECT_EQ(server.requestCount(movedPath), 1);
    EXPECT_EQ(run.view().icons.size(), 2u);
}

// Numbering starts at 0, so with 200 entries kept the last is Game199. The trace text and that
// name spell out the cap, so both need changing along with maxEntries.
TEST_F(LauncherHostileServerTest, DocumentOfThousandsOfEntriesIsCutAtTheCap) {
    QString entries;
    for (int i = 0; i < 5000; ++i)
        entries += QStringLiteral(
                       "<app><appName>Game%1</appName><launcher>lobby</launcher>"
                       "<appSources><lobby>DominoLobby</lobby></appSources></app>")
                       .arg(i);
    serveDocument("2", entries);
    LauncherRun run;
    platform::TraceCapture capture;
    ASSERT_TRUE(startAndWait(run));
    EXPECT_TRUE(capture.contains("names 5000 app entries; only the first 200 are taken"));
    ASSERT_EQ(run.view().icons.size(), launcher::ConfigManager::maxEntries);
    EXPECT_EQ(run.view().icons.back()->appName(), QStringLiteral("Game199"));
}

}  // namespace
