/*
 * Runs the HTTP loader against local HTTPS servers and checks how requests end: with a body, with
 * an error, or not at all after an abort. A test usually trusts the server's CA first, starts a
 * request through the fixture and runs the event loop until the completion has filled an Outcome.
 * Servers that stall, cut bodies short, redirect or send huge bodies provoke the failures, and a
 * manual clock drives the time-outs without real waiting. Trace captures check what the loader
 * reports and what it must keep out of the trace.
 */
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "platform/Trace.h"
#include "platform/net/QtHttpLoader.h"
#include "support/HttpsServer.h"
#include "support/ManualClock.h"
#include "support/MisbehavingHttpsServer.h"
#include "support/WaitFor.h"

using platform::HttpResult;
using platform::QtHttpLoader;
using testing_support::HttpsServer;
using testing_support::MisbehavingHttpsServer;
using testing_support::waitFor;

namespace {

// Records a request's completions. The counter tells a request that has not finished from one that
// failed, and would also show a completion that ran twice.
struct Outcome {
    int calls = 0;
    HttpResult result;
};

class QtHttpLoaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp keeps the test body from running, so no test goes on without a
        // listening server.
        ASSERT_TRUE(server.isListening()) << server.error().toStdString();
        server.setFile("/promotions/apps.properties", "<config><version>7</version></config>", "text/plain");
    }
    // Starts a GET and checks that its completion did not run inside get().
    platform::HttpRequestId fetch(QtHttpLoader& loader, const QUrl& url, Outcome& outcome) {
        // The completion keeps a reference to the outcome, so the caller's object has to stay in
        // place until the request completes or is aborted.
        const auto id = loader.get(url, [&outcome](const HttpResult& r) {
            ++outcome.calls;
            outcome.result = r;
        });
        EXPECT_EQ(outcome.calls, 0) << "completion ran inside get()";
        return id;
    }
    // Same check for a request that carries its own settings, such as a body limit, a time-out or
    // a redirect rule.
    platform::HttpRequestId fetch(QtHttpLoader& loader, const platform::HttpRequest& request,
                                  Outcome& outcome) {
        const auto id = loader.get(request, [&outcome](const HttpResult& r) {
            ++outcome.calls;
            outcome.result = r;
        });
        EXPECT_EQ(outcome.calls, 0) << "completion ran inside get()";
        return id;
    }
    Outcome fetchAndWait(QtHttpLoader& loader, const QUrl& url) {
        return fetchAndWait(loader, platform::HttpRequest{url});
    }
    Outcome fetchAndWait(QtHttpLoader& loader, const platform::HttpRequest& request) {
        Outcome outcome;
        fetch(loader, request, outcome);
        // EXPECT is needed here because ASSERT returns without a value, which doesn't compile in a
        // function that returns an Outcome.
        EXPECT_TRUE(waitFor([&] { return outcome.calls > 0; }))
            << "no completion for " << request.url.toString().toStdString();
        return outcome;
    }

    MisbehavingHttpsServer server;
};

TEST_F(QtHttpLoaderTest, FetchesTextAndBinaryWithTheTestCaTrusted) {
    QByteArray binary;
    // Since 7 and 256 share no factor, the pattern runs through all 256 byte values, zero
    // included, before it repeats. A body treated as text or cut at a zero byte would not compare
    // equal.
    for (int i = 0; i < 300'000; ++i) binary.append(static_cast<char>(i * 7 % 256));
    server.setFile("/icons/a.png", binary);
    QtHttpLoader loader;
    ASSERT_TRUE(loader.setTrustedCaFile(server.caFile()));

    // The certificate has to be accepted for the address as well as for the name.
    for (const QString host : {"127.0.0.1", "localhost"}) {
        SCOPED_TRACE(host.toStdString());
        const Outcome text = fetchAndWait(loader, server.url("/promotions/apps.properties", host));
        EXPECT_EQ(text.calls, 1);
        EXPECT_TRUE(text.result.ok) << text.result.error.toStdString();
        EXPECT_EQ(text.result.status, 200);
        EXPECT_EQ(text.result.body, "<config><version>7</version></config>");

        const Outcome bytes = fetchAndWait(loader, server.url("/icons/a.png", host));
        EXPECT_TRUE(bytes.result.ok) << bytes.result.error.toStdString();
        EXPECT_EQ(bytes.result.body, binary);
    }
    EXPECT_EQ(loader.pendingRequests(), 0u);
}

TEST_F(QtHttpLoaderTest, RefusesAServerSignedByAnUntrustedCa) {
    QtHttpLoader loader;  // system roots only
    platform::TraceCapture capture;
    const Outcome outcome = fetchAndWait(loader, server.url("/promotions/apps.properties"));
    EXPECT_FALSE(outcome.result.ok);
    EXPECT_TRUE(outcome.result.body.isEmpty());
    EXPECT_TRUE(outcome.result.error.contains("certificate", Qt::CaseInsensitive))
        << outcome.result.error.toStdString();
    EXPECT_TRUE(outcome.result.error.contains("127.0.0.1")) << outcome.result.error.toStdString();
    EXPECT_TRUE(capture.contains("certificate"));
    // The TLS handshake fails before a request is sent, so the server has nothing to count.
    EXPECT_EQ(server.requestCount("/promotions/apps.properties"), 0);
}

TEST_F(QtHttpLoaderTest, ReportsServerStatusAndBrokenBodiesAsFailures) {
    server.setFile("/missing-status", "gone");
    server.setStatus("/missing-status", 404);
    server.setFile("/broken", "");
    server.setStatus("/broken", 500);
    server.setFile("/short", QByteArray(5000, 'x'));
    server.setTruncate("/short", 1000);
    QtHttpLoader loader;
    ASSERT_TRUE(loader.setTrustedCaFile(server.caFile()));

    struct Case {
        const char* path;
        int status;
    };
    // The third path was never given a file and still has to end as a 404. The last one answers
    // 200 but stops after 1000 of its 5000 bytes, so a good status alone must not make the result
    // ok.
    for (const Case c :
         {Case{"/missing-status", 404}, Case{"/broken", 500}, Case{"/never-set", 404}, Case{"/short", 200}}) {
        SCOPED_TRACE(c.path);
        platform::TraceCapture capture;
        QUrl url = server.url(c.path);
        // The query carries a marker word that must show up neither in the trace nor in the error
        // text, since queries can hold session data.
        url.setQuery("SessionKey=5e3c1d2a-secret");
        const Outcome outcome = fetchAndWait(loader, url);
        EXPECT_FALSE(capture.lines().join("\n").contains("secret")) << "the query reached the trace";
        EXPECT_FALSE(outcome.result.error.contains("secret"));
        EXPECT_EQ(outcome.calls, 1);
        EXPECT_FALSE(outcome.result.ok);
        EXPECT_EQ(outcome.result.status, c.status);
        EXPECT_FALSE(outcome.result.error.isEmpty());
    }
}

TEST_F(QtHttpLoaderTest, TimesOutOnTheProcessClock) {
    server.setStall("/slow", true);
    // Declared before the loader, so it is destroyed after it.
    testing_support::ManualClock clock;
    QtHttpLoader loader;
    ASSERT_TRUE(loader.setTrustedCaFile(server.caFile()));
    loader.setTimeoutMs(5000);
    Outcome outcome;
    fetch(loader, server.url("/slow"), outcome);
    // The clock is moved only once the server has the request, so the time-out strikes a request
    // that is truly under way.
    ASSERT_TRUE(waitFor([&] { return server.requestCount("/slow") == 1; }));

    // One millisecond short of the limit nothing may happen; the next step reaches exactly 5000.
    clock.advance(4999);
    EXPECT_EQ(outcome.calls, 0);
    clock.advance(1);
    ASSERT_TRUE(waitFor([&] { return outcome.calls > 0; }));
    EXPECT_EQ(outcome.calls, 1);
    EXPECT_FALSE(outcome.result.ok);
    EXPECT_TRUE(outcome.result.error.contains("time-out")) << outcome.result.error.toStdString();
    EXPECT_EQ(loader.pendingRequests(), 0u);
    // A finished request must not leave its timer behind on the clock.
    EXPECT_EQ(clock.pendingTimers(), 0u);
}

// A body is taken as it arrives: past the limit the reply is aborted, so the client never
// holds more than the limit and what sits in its buffers, whatever the server would send.
TEST_F(QtHttpLoaderTest, RefusesABodyLargerThanTheRequestAllows) {
    constexpr qint64 limit = 1024 * 1024;
    // The LL suffix makes the product 64-bit: 3 GiB is 3,221,225,472, more than a 32-bit int can
    // hold.
    constexpr qint64 huge = 3LL * 1024 * 1024 * 1024;
    server.serveHugeBody("/announced", huge, true);
    server.serveHugeBody("/chunked", huge, false);
    server.serveHugeBody("/chunked-just-over", limit + 1, false);
    // These two bodies differ by a single byte around the limit: 1,048,576 bytes are accepted and
    // 1,048,577 are refused.
    server.setFile("/at-limit", QByteArray(limit, 'a'));
    server.setFile("/over-limit", QByteArray(limit + 1, 'a'));
    QtHttpLoader loader;
    ASSERT_TRUE(loader.setTrustedCaFile(server.caFile()));

    struct Case {
        const char* path;
        bool ok;
        bool streamed;
    };
    for (const Case c : {Case{"/at-limit", true, false}, Case{"/over-limit", false, false},
                         Case{"/chunked-just-over", false, true}, Case{"/announced", false, true},
                         Case{"/chunked", false, true}}) {
        SCOPED_TRACE(c.path);
        platform::TraceCapture capture;
        platform::HttpRequest request{server.url(c.path)};
        request.maxBodyBytes = limit;
        const Outcome outcome = fetchAndWait(loader, request);
        ASSERT_EQ(outcome.calls, 1);
        EXPECT_EQ(outcome.result.ok, c.ok) << outcome.result.error.toStdString();
        if (c.ok) {
            EXPECT_EQ(outcome.result.body.size(), limit);
            continue;
        }
        // What arrived before the refusal is dropped, so a caller never gets a partial body.
        EXPECT_TRUE(outcome.result.body.isEmpty());
        EXPECT_TRUE(outcome.result.error.contains("bytes allowed")) << outcome.result.error.toStdString();
        // A refusal is traced once; the abort that follows must not add a second line.
        EXPECT_EQ(capture.lines().size(), 1) << capture.lines().join("\n").toStdString();
        // The stream that is only one byte over is left out, because the server may well have sent
        // it all before the client stops.
        if (c.streamed && server.stream(c.path).total == huge) {
            // The server makes bytes only as the client reads them: it stopped reading.
            EXPECT_FALSE(server.stream(c.path).completed);
            // The 16 MiB on top allow for data already in buffers on both sides. The bound is then
            // 17 MiB, still far below the 3 GiB on offer.
            EXPECT_LT(server.stream(c.path).sent, limit + 16 * 1024 * 1024);
        }
    }
    EXPECT_EQ(loader.pendingRequests(), 0u);
    EXPECT_EQ(loader.requestsUnderWay(), 0);
}

TEST_F(QtHttpLoaderTest, SameHostRequestsRefuseARedirectToAnotherHost) {
    server.setFile("/moved-here", "moved body");
    server.redirect("/same-host", server.url("/moved-here"));
    // Both names lead to the same server, so only the host in the URL differs and the server can
    // count whether the redirect was followed.
    server.redirect("/other-host", server.url("/moved-here", "localhost"));
    QtHttpLoader loader;
    ASSERT_TRUE(loader.setTrustedCaFile(server.caFile()));

    struct Case {
        const char* path;
        bool sameHostOnly;
        bool ok;
    };
    for (const Case c : {Case{"/same-host", true, true}, Case{"/other-host", true, false},
                         Case{"/other-host", false, true}}) {
        SCOPED_TRACE(std::string(c.path) + (c.sameHostOnly ? " same host only" : " any host"));
        // The count runs on from case to case, so each case looks at the difference.
        const int followedBefore = server.requestCount("/moved-here");
        platform::HttpRequest request{server.url(c.path)};
        request.sameHostRedirects = c.sameHostOnly;
        const Outcome outcome = fetchAndWait(loader, request);
        EXPECT_EQ(outcome.result.ok, c.ok) << outcome.result.error.toStdString();
        // A refused redirect must not even be requested; checking the result alone would not show
        // that.
        EXPECT_EQ(server.requestCount("/moved-here") - followedBefore, c.ok ? 1 : 0);
        if (c.ok) {
            EXPECT_EQ(outcome.result.body, "moved body");
        } else {
            EXPECT_TRUE(outcome.result.error.contains("redirect to https://localhost"))
                << outcome.result.error.toStdString();
        }
    }
}

// Requests past the bound wait; each time-out runs from when its request went out, so a long
// queue does not time out requests that never had their turn.
TEST_F(QtHttpLoaderTest, HoldsRequestsPastTheBoundAndTimesThemFromWhenTheyGoOut) {
    testing_support::ManualClock clock;
    QtHttpLoader loader;
    ASSERT_TRUE(loader.setTrustedCaFile(server.caFile()));
    // Two more than may run at once, so exactly two requests have to wait.
    constexpr int count = QtHttpLoader::maxUnderWay + 2;
    // Sized once up front, because the completions hold references to the elements and a growing
    // vector would move them.
    std::vector<Outcome> outcomes(count);
    for (int i = 0; i < count; ++i) {
        const QString path = QStringLiteral("/stall%1").arg(i);
        server.setStall(path, true);
        platform::HttpRequest request{server.url(path)};
        request.timeoutMs = 5000;
        fetch(loader, request, outcomes[i]);
    }
    EXPECT_EQ(loader.requestsUnderWay(), QtHttpLoader::maxUnderWay);
    // Only the requests that went out reach the server; the two waiting ones must not show up
    // there.
    ASSERT_TRUE(waitFor([&] { return server.requests().size() == QtHttpLoader::maxUnderWay; }));

    // The first batch times out at 5000, which makes room for the two waiting requests.
    clock.advance(5000);
    auto completed = [&] {
        return std::count_if(outcomes.begin(), outcomes.end(), [](const Outcome& o) { return o.calls > 0; });
    };
    ASSERT_TRUE(waitFor([&] { return completed() == QtHttpLoader::maxUnderWay; }));
    EXPECT_EQ(loader.requestsUnderWay(), 2);
    // The last two went out at 5000, so their time-out falls at 10000. At 9999 they must still be
    // open; had they been timed from the call to get(), they would have ended with the first
    // batch.
    clock.advance(4999);
    EXPECT_EQ(completed(), QtHttpLoader::maxUnderWay);
    clock.advance(1);
    ASSERT_TRUE(waitFor([&] { return completed() == count; }));
    for (const Outcome& outcome : outcomes) {
        EXPECT_EQ(outcome.calls, 1);
        EXPECT_TRUE(outcome.result.error.contains("time-out after 5000 ms"))
            << outcome.result.error.toStdString();
    }
    EXPECT_EQ(loader.pendingRequests(), 0u);
}

TEST_F(QtHttpLoaderTest, AbortedRequestNeverCompletes) {
    server.setStall("/slow", true);
    QtHttpLoader loader;
    ASSERT_TRUE(loader.setTrustedCaFile(server.caFile()));
    Outcome aborted;
    const auto id = fetch(loader, server.url("/slow"), aborted);
    ASSERT_TRUE(waitFor([&] { return server.requestCount("/slow") == 1; }));
    // The server already has the request, so this aborts a transfer under way and not one still
    // waiting to go out.
    loader.abort(id);
    loader.abort(id);  // twice is harmless

    // A later request's completion shows that the loop ran past the aborted one.
    const Outcome later = fetchAndWait(loader, server.url("/promotions/apps.properties"));
    EXPECT_TRUE(later.result.ok) << later.result.error.toStdString();
    EXPECT_EQ(aborted.calls, 0);
    EXPECT_EQ(loader.pendingRequests(), 0u);
}

TEST_F(QtHttpLoaderTest, RefusedUrlsFailOnTheEventLoop) {
    QtHttpLoader loader;
    // Two schemes the loader doesn't fetch, an https URL without a host, and text that is no
    // usable URL. The fetch helper also checks that even these failures are not reported from
    // inside get().
    for (const char* url :
         {"file:///etc/passwd", "ftp://127.0.0.1/x", "https:///nohost", "not a url at all::"}) {
        SCOPED_TRACE(url);
        const Outcome outcome = fetchAndWait(loader, QUrl(url));
        EXPECT_EQ(outcome.calls, 1);
        EXPECT_FALSE(outcome.result.ok);
        EXPECT_FALSE(outcome.result.error.isEmpty());
    }
}

TEST_F(QtHttpLoaderTest, ConnectionRefusedIsAFailure) {
    quint16 closedPort = 0;
    {
        // The server takes a port and gives it up at the end of the block, which leaves a port
        // number where nothing listens.
        HttpsServer gone;
        closedPort = gone.port();
    }
    QtHttpLoader loader;
    QUrl url = server.url("/promotions/apps.properties");
    url.setPort(closedPort);
    const Outcome outcome = fetchAndWait(loader, url);
    EXPECT_FALSE(outcome.result.ok);
    // No HTTP answer came, so the status stays 0; the error text is what explains the failure.
    EXPECT_EQ(outcome.result.status, 0);
    EXPECT_FALSE(outcome.result.error.isEmpty());
}

TEST(QtHttpLoaderCaFile, RejectsMissingAndNonPemFiles) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString garbage = dir.filePath("garbage.pem");
    {
        QFile f(garbage);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The PEM markers are right but the content between them is not, so a check for the
        // markers alone would let this file through.
        f.write("-----BEGIN CERTIFICATE-----\nnot base64 at all\n-----END CERTIFICATE-----\n");
    }
    QtHttpLoader loader;
    platform::TraceCapture capture;
    EXPECT_FALSE(loader.setTrustedCaFile(dir.filePath("absent.pem")));
    EXPECT_FALSE(loader.setTrustedCaFile(garbage));
    // Each refused file leaves one line in the trace.
    EXPECT_EQ(capture.lines().size(), 2);
}

}  // namespace

namespace {

// Trusting one private CA must not trust a server whose certificate another CA signed.
TEST(QtHttpLoaderTrust, TrustsOnlyTheNamedCa) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QString why;
    // Makes a second CA with its own server certificate, separate from the one the default server
    // uses.
    const auto otherCerts = testing_support::generateTestCertificates(dir.path(), &why);
    ASSERT_TRUE(otherCerts.has_value()) << why.toStdString();
    HttpsServer other(*otherCerts);
    ASSERT_TRUE(other.isListening()) << other.error().toStdString();
    other.setFile("/x", "x");
    HttpsServer shared;
    ASSERT_TRUE(shared.isListening()) << shared.error().toStdString();

    QtHttpLoader loader;
    // The loader trusts the CA of one server and then talks to the other.
    ASSERT_TRUE(loader.setTrustedCaFile(shared.caFile()));
    Outcome outcome;
    loader.get(other.url("/x"), [&](const HttpResult& r) {
        ++outcome.calls;
        outcome.result = r;
    });
    ASSERT_TRUE(waitFor([&] { return outcome.calls > 0; }));
    EXPECT_FALSE(outcome.result.ok);
    EXPECT_TRUE(outcome.result.error.contains("certificate", Qt::CaseInsensitive));

    ASSERT_TRUE(loader.setTrustedCaFile(other.caFile()));  // both trusted now
    // Without the reset the count would still be 1 and the next wait would end at once, on the old
    // result.
    outcome = {};
    loader.get(other.url("/x", "localhost"), [&](const HttpResult& r) {
        ++outcome.calls;
        outcome.result = r;
    });
    ASSERT_TRUE(waitFor([&] { return outcome.calls > 0; }));
    EXPECT_TRUE(outcome.result.ok) << outcome.result.error.toStdString();
    // Only the second attempt got as far as a request; the first ended in the handshake.
    EXPECT_EQ(other.requestCount("/x"), 1);
}

}  // namespace
