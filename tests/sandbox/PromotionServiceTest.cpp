// The sandbox's promotion service: its paths and replies from the data file, and the lobby's
// promotion request answered over verified TLS.
#include <gtest/gtest.h>

#include "content_server/ContentServer.h"
#include "content_server/ContentTree.h"
#include "content_server/PromotionService.h"
#include "games/domino_lobby/enums/Notifications.h"
#include "games/domino_lobby/extra/Promotion.h"
#include "link/codec/Json.h"
#include "platform/bus/Facade.h"
#include "platform/net/QtHttpLoader.h"
#include "support/NotificationRecorder.h"
#include "support/WaitFor.h"

namespace {

const QString kFile = QStringLiteral(SANDBOX_CONTENT_DIR "/services/promotion-service.json");

TEST(SandboxPromotionService, AnswersItsPathsFromTheDataFile) {
    sandbox::PromotionService service;
    QString error;
    ASSERT_TRUE(service.load(kFile, &error)) << error.toStdString();
    struct Case {
        const char* target;
        int status;
        const char* bodyHas;
    };
    // A user the data does not know still gets 200 with zero points, while a missing username or
    // gameId gives 400. The same gameId can be good for one path and not for another: 1 works for
    // GetUserPoint but not for GetCurrentLeadersBoard. The %20 row sends a name with an encoded
    // space.
    const Case cases[] = {
        {"/PromotionService.svc/pox/GetCurrentLeadersBoard?gameId=3", 200, "\"Leaders\""},
        {"/PromotionService.svc/pox/GetLeadersBoard?gameId=3", 200, "\"Points\":480"},
        {"/PromotionService.svc/pox/GetUserPoint?gameId=1&username=player1", 200, "\"Points\":95"},
        {"/PromotionService.svc/pox/GetUserPoint?gameId=1&username=someone%20else", 200, "\"Points\":0"},
        {"/PromotionService.svc/pox/CheckTicket?gameId=1&username=player1", 200, "\"HasTicket\":false"},
        {"/PromotionService.svc/pox/GetUserPoint?gameId=1", 400, ""},
        {"/PromotionService.svc/pox/GetCurrentLeadersBoard?gameId=1", 400, ""},
        {"/PromotionService.svc/pox/GetCurrentLeadersBoard", 400, ""},
    };
    for (const Case& c : cases) {
        const auto answer = service.answer(QByteArray(c.target));
        // An empty optional means that the path is not the service's at all, which differs from a
        // 400 answer. The check must stop the test, because the lines below dereference the value.
        ASSERT_TRUE(answer.has_value()) << c.target;
        EXPECT_EQ(answer->status, c.status) << c.target;
        EXPECT_TRUE(answer->body.contains(c.bodyHas)) << c.target << " " << answer->body.toStdString();
    }
    // Other paths are the content tree's.
    EXPECT_FALSE(service.answer("/promotions/MOBILE_PROD/apps3.properties").has_value());
    // The prefix alone is not enough: an unknown name below it is also left unanswered.
    EXPECT_FALSE(service.answer("/PromotionService.svc/pox/Other?gameId=3").has_value());
}

TEST(SandboxPromotionService, TheDominoLobbyEntryNamesItsServersAndTheServiceAddress) {
    // The base address is just text put into the document, so no server has to listen on that
    // port.
    sandbox::ContentTree tree(QStringLiteral(SANDBOX_CONTENT_DIR), QStringLiteral(SANDBOX_CONTENT_DIR),
                              QStringLiteral("https://localhost:45999"));
    sandbox::ContentServerSettings defaults;
    // These are the values a server gets when its settings are left alone, so the ports checked
    // below hold for a default setup.
    tree.setDocumentValues(defaults.documentValues);
    const QByteArray document = tree.get("/promotions/MOBILE_PROD/apps3.properties").body;
    const qsizetype from = document.indexOf("<dominoLobby>");
    const qsizetype to = document.indexOf("</dominoLobby>");
    // indexOf() gives -1 for a missing tag, and mid() would then cut out the wrong text. Stopping
    // here keeps the counts below about the lobby's entry alone.
    ASSERT_TRUE(from >= 0 && to > from);
    const QByteArray entry = document.mid(from, to - from);
    EXPECT_EQ(entry.count("<GameServerPort>4541</GameServerPort>"), 2);
    EXPECT_EQ(entry.count("<TournamentServerPort>4542</TournamentServerPort>"), 2);
    EXPECT_EQ(entry.count("<PromotionServiceURL>https://localhost:45999</PromotionServiceURL>"), 2);
    // An @ left in the entry would be a placeholder that no value replaced.
    EXPECT_FALSE(entry.contains('@'));
}

TEST(SandboxPromotionService, RefusesAFileThatIsNoRecordOfPaths) {
    sandbox::PromotionService service;
    QString error;
    EXPECT_FALSE(service.load(QStringLiteral(SANDBOX_CONTENT_DIR "/no-such-file.json"), &error));
    EXPECT_FALSE(error.isEmpty());
    // This file exists but holds SVG, so load() must refuse it for its content, unlike the missing
    // file above.
    EXPECT_FALSE(service.load(QStringLiteral(SANDBOX_CONTENT_DIR "/apps/DominoLobby/images/icon.svg"), &error));
}

TEST(SandboxPromotionService, TheLobbysRequestIsAnsweredOverVerifiedTls) {
    sandbox::ContentServer server;
    sandbox::ContentServerSettings settings;
    settings.contentRoot = QStringLiteral(SANDBOX_CONTENT_DIR);
    settings.localeRoot = QStringLiteral(SANDBOX_CONTENT_DIR);
    settings.certificateFile = QStringLiteral(SANDBOX_CERT_DIR "/server.crt");
    settings.privateKeyFile = QStringLiteral(SANDBOX_CERT_DIR "/server.key");
    QString error;
    ASSERT_TRUE(server.start(settings, &error)) << error.toStdString();
    platform::QtHttpLoader loader;
    ASSERT_TRUE(loader.setTrustedCaFile(QStringLiteral(SANDBOX_CERT_DIR "/ca.crt")));
    // The loader is a local object installed through a global pointer. The assertions that can
    // leave the test early stand before this line, and the pointer is cleared again at the end,
    // before the loader is destroyed.
    platform::setHttpLoader(&loader);
    // The facade is a single shared instance, so it is reset before the recorder starts listening
    // and once more after the test.
    platform::Facade::getInstance().reset();
    using N = domlobby::Notifications;
    // The recorder must listen before the requests go out, or a reply could be announced with
    // nobody to record it.
    auto replies = testing_support::NotificationRecorder::listen({N::UPDATE_PROMOTIONS, N::UPDATE_PROMOTION_POINTS});
    domlobby::Promotion::loadOnce(server.baseUrl() + "/PromotionService.svc/pox/GetCurrentLeadersBoard?gameId=3",
                                  N::UPDATE_PROMOTIONS);
    domlobby::Promotion::loadOnce(server.baseUrl() + "/PromotionService.svc/pox/GetUserPoint?gameId=1&username=player1",
                                  N::UPDATE_PROMOTION_POINTS);
    EXPECT_TRUE(testing_support::waitFor([&] { return replies->received.size() == 2; }));
    // The two replies may arrive in either order, so each is judged by its notification name.
    // Looping to the actual size also keeps the indexing within range if the wait gave up early.
    for (std::size_t i = 0; i < replies->received.size(); ++i) {
        // any_cast throws std::bad_any_cast if the notification carries something other than a
        // Json value.
        const auto& body = std::any_cast<const link::Json&>(replies->received[i].second);
        if (replies->received[i].first == N::UPDATE_PROMOTION_POINTS) {
            EXPECT_EQ(body["Points"], 95);
        } else {
            EXPECT_EQ(body["Leaders"][0]["UserName"], "player2");
        }
    }
    platform::setHttpLoader(nullptr);
    platform::Facade::getInstance().reset();
}

}  // namespace
