/*
 * Runs content servers on the sandbox's own content and certificate directories and reads them
 * back through Qt's network client. settings() supplies the shared paths, and fetch() blocks until
 * a request finishes and hands back its error, status and body. The tests check documents and
 * images over verified TLS, a client that does not know the sandbox's CA, and a start with a
 * certificate file that does not exist.
 */
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSslConfiguration>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "content_server/ContentServer.h"
#include "support/WaitFor.h"

namespace {

sandbox::ContentServerSettings settings() {
    sandbox::ContentServerSettings s;
    s.contentRoot = QStringLiteral(SANDBOX_CONTENT_DIR);
    s.localeRoot = QStringLiteral(SANDBOX_CONTENT_DIR);
    s.certificateFile = QStringLiteral(SANDBOX_CERT_DIR "/server.crt");
    s.privateKeyFile = QStringLiteral(SANDBOX_CERT_DIR "/server.key");
    return s;
}

struct Fetched {
    QNetworkReply::NetworkError error = QNetworkReply::NoError;
    int status = 0;
    QByteArray body;
};

Fetched fetch(QNetworkAccessManager& manager, const QUrl& url, bool trustSandboxCa) {
    QNetworkRequest request(url);
    // The CA goes into a copy of the default configuration that is set on this one request. The
    // process-wide default stays as it was, so a later fetch with false does not inherit the
    // trust.
    if (trustSandboxCa) {
        QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
        tls.addCaCertificates(QStringLiteral(SANDBOX_CERT_DIR "/ca.crt"));
        request.setSslConfiguration(tls);
    }
    QNetworkReply* reply = manager.get(request);
    Fetched result;
    bool done = false;
    // The handler reads the reply while it is still alive and sets done last, so the wait ends
    // with a complete result.
    QObject::connect(reply, &QNetworkReply::finished, [&] {
        result.error = reply->error();
        // Without an HTTP response the attribute is an invalid QVariant and toInt() gives 0.
        result.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        result.body = reply->readAll();
        done = true;
    });
    testing_support::waitFor([&] { return done; });
    reply->deleteLater();
    return result;
}

}  // namespace

TEST(ContentServer, ServesTheLauncherDocumentOverVerifiedTls) {
    sandbox::ContentServer server;
    QString error;
    ASSERT_TRUE(server.start(settings(), &error)) << error.toStdString();
    QNetworkAccessManager manager;
    const QUrl doc(server.baseUrl() + "/promotions/MOBILE_PROD/apps3.properties");

    const Fetched trusted = fetch(manager, doc, true);
    ASSERT_EQ(trusted.error, QNetworkReply::NoError);
    EXPECT_EQ(trusted.status, 200);
    // The banner address must carry this server's own base URL, which shows that the document was
    // filled in as it was served.
    EXPECT_TRUE(
        trusted.body.contains(("<bannerURL>" + server.baseUrl() + "/apps/Bura/images/icon.jpg").toUtf8()));
    for (const char* module : {"BackgammonLobby", "BackgammonGame", "DominoLobby", "DominoGame", "Bura"})
        EXPECT_TRUE(trusted.body.contains(QByteArray("<appName>") + module + "</appName>")) << module;

    const Fetched icon = fetch(manager, QUrl(server.baseUrl() + "/apps/DominoGame/images/icon.jpg"), true);
    EXPECT_EQ(icon.status, 200);
    EXPECT_TRUE(icon.body.startsWith("\xff\xd8")) << "a JPEG";
    const Fetched banner =
        fetch(manager, QUrl(server.baseUrl() + "/apps/DominoGame/images/lobbyButton/normal.png"), true);
    EXPECT_EQ(banner.status, 200);
    // The escape ends at P, which is no hex digit, so this is byte 0x89 followed by the letters
    // PNG.
    EXPECT_TRUE(banner.body.startsWith("\x89PNG"));
}

TEST(ContentServer, ClientWithoutTheSandboxCaIsRefused) {
    sandbox::ContentServer server;
    ASSERT_TRUE(server.start(settings(), nullptr));
    QNetworkAccessManager manager;
    const Fetched refused =
        fetch(manager, QUrl(server.baseUrl() + "/promotions/MOBILE_PROD/apps3.properties"), false);
    EXPECT_EQ(refused.error, QNetworkReply::SslHandshakeFailedError);
    EXPECT_TRUE(refused.body.isEmpty());
}

TEST(ContentServer, StartFailsCleanlyWithoutCertificate) {
    sandbox::ContentServerSettings s = settings();
    // The key path stays as in the other tests, so only the certificate can make the start fail.
    s.certificateFile = QStringLiteral("/nonexistent/server.crt");
    sandbox::ContentServer server;
    QString error;
    EXPECT_FALSE(server.start(s, &error));
    EXPECT_TRUE(error.contains("certificate"));
}
