// The kit's end of the realtime link and the login check, over real sockets.
#include <gtest/gtest.h>

#include "TableClient.h"
#include "support/SandboxGameServer.h"

namespace sandbox_test {
namespace {

using testing_support::SandboxGameServer;

// Each test gets a new server and one client not yet connected. The client is declared after the
// server and is therefore destroyed first, while the server still exists.
class LoginTest : public ::testing::Test {
protected:
    SandboxGameServer server;
    TableClient client;
    void SetUp() override { ASSERT_TRUE(server.started()) << server.error().toStdString(); }
};

TEST_F(LoginTest, AnswersTheInitAndPings) {
    ASSERT_TRUE(client.connect(server.backgammonPort()));
    client.ping(4242);
    ASSERT_TRUE(client.waitForPingReply());
    // The ping reply carries back the clock value that was sent, so 4242 shows that the answer
    // belongs to this ping.
    EXPECT_EQ(client.echoedClock(), 4242);
}

TEST_F(LoginTest, ClosesALinkThatNamesAnotherApplication) {
    // The connection attempt itself reports failure, and the server then closes the link instead
    // of leaving it open without a login.
    EXPECT_FALSE(client.connect(server.backgammonPort(), QStringLiteral("OTHER")));
    EXPECT_TRUE(client.waitForClosed());
}

TEST_F(LoginTest, AcceptsTheLoginOfAKnownUserWithAValidProof) {
    ASSERT_TRUE(client.connect(server.backgammonPort()));
    EXPECT_EQ(client.login(SandboxGameServer::userName(), SandboxGameServer::sessionKey()), 0);
    ASSERT_FALSE(client.responses().empty());
    EXPECT_TRUE(client.responses().back().answer.is_object());  // the module decodes it before joining
    EXPECT_TRUE(server.waitForLog(QStringLiteral("login user=player1 accepted")));
}

// One refused login: the user and key given, the key the proof is made with, and the return code
// expected. The cases expect 8 for an unknown user and 1 for a wrong key or a wrong proof.
struct Refusal {
    const char* name;
    QString user;
    QString key;
    QString proofKey;
    int returnCode;
};

// Adds the parameter to the plain fixture, so the TEST_F tests of LoginTest run once and only the
// refusals run per case.
class LoginRefusalTest : public LoginTest, public ::testing::WithParamInterface<Refusal> {};

TEST_P(LoginRefusalTest, RefusesWithTheProtocolsAnswer) {
    const Refusal& refusal = GetParam();
    ASSERT_TRUE(client.connect(server.backgammonPort()));
    EXPECT_EQ(client.login(refusal.user, refusal.key, refusal.proofKey), refusal.returnCode);
    // Still not logged in: a table request is refused as unauthenticated.
    const size_t before = client.responses().size();
    client.send(6, link::Json{{"TableId", "101"}});
    // Passing the number of earlier responses limits the search to what arrives after the refused
    // login.
    const auto answer = client.waitForResponse(6, before);
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->returnCode, 9);
    const QString log = server.log().join(QLatin1Char('\n'));
    EXPECT_TRUE(log.contains(QStringLiteral("refused")));
    // Neither keys nor proofs reach the log.
    EXPECT_FALSE(log.contains(refusal.key.left(8), Qt::CaseInsensitive));
    // The first 8 characters are enough to reveal a shortened key, and ignoring case also covers
    // one logged in another case.
    EXPECT_FALSE(log.contains(SandboxGameServer::sessionKey().left(8), Qt::CaseInsensitive));
}

const QString otherKey = QStringLiteral("3F2504E0-4F89-11D3-9A0C-0305E82C3301");  // player2's

INSTANTIATE_TEST_SUITE_P(
    Cases, LoginRefusalTest,
    ::testing::Values(
        Refusal{"UnknownUser", QStringLiteral("nobody"), SandboxGameServer::sessionKey(), {}, 8},
        Refusal{"AnotherUsersKey", QStringLiteral("player1"), otherKey, {}, 1},
        Refusal{"ProofUnderAnotherKey", QStringLiteral("player1"), SandboxGameServer::sessionKey(), otherKey,
                1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LoginTest, ASecondLoginOfTheSameUserReplacesTheOlderLink) {
    ASSERT_TRUE(client.connect(server.backgammonPort()));
    ASSERT_EQ(client.login(SandboxGameServer::userName(), SandboxGameServer::sessionKey()), 0);
    TableClient second;
    ASSERT_TRUE(second.connect(server.backgammonPort()));
    ASSERT_EQ(second.login(SandboxGameServer::userName(), SandboxGameServer::sessionKey()), 0);
    // The second login has already succeeded when this is checked, so it is the older link that
    // gives way.
    EXPECT_TRUE(client.waitForClosed());
}

}  // namespace
}  // namespace sandbox_test
