/*
 * Runs the login and the join once over a real TCP connection to a scripted peer, checking codes,
 * payload formats and decoded contents. It does not use the fixture class as its base, so it
 * resets the shared session and facade itself, before and after.
 */
#include <gtest/gtest.h>

#include "games/backgammon_game/connection/ServerCommunication.h"
#include "games/backgammon_game/model/Config.h"
#include "games/backgammon_game/model/ModelOfGame.h"
#include "games/backgammon_game/session/SessionFixture.h"
#include "link/codec/DataParser.h"
#include "platform/bus/Facade.h"
#include "support/ManualClock.h"
#include "support/link_peer/LinkPeer.h"

using bg::Config;
using bg::ServerCommunication;
using link::Json;
using testing_support::LinkPeer;

namespace {

// Decodes a request with the shared test key and cuts the zero fill from its end. An undecodable
// payload gives an empty value, so the comparison in the test fails instead.
Json recordOf(const testing_support::ClientUnit& unit) {
    const auto text = link::DataParser::payloadText(ServerCommunication::connectorSettings().codec,
                                                    unit.payloadFormat(), unit.payloadText(), bgtest::kKey);
    if (!text) return {};
    QByteArray bytes = *text;
    while (bytes.endsWith('\0')) bytes.chop(1);
    return Json::parse(bytes.toStdString());
}

}  // namespace

// The session on a real socket against the scripted server: login, answer, join.
TEST(SessionLoopback, LogsInAndJoinsTheTableOverTcp) {
    // Never advanced here: neither the login nor the join may depend on a timer.
    testing_support::ManualClock clock;
    LinkPeer peer;
    platform::Facade::getInstance().reset();
    platform::Facade::getInstance().registerProxy(std::make_shared<bg::ModelOfGame>());
    // The peer has to exist first, because its host and port are what the session connects to.
    Config::instance().copyFlashvars({{"UserName", "player1"},
                                      {"SessionKey", bgtest::kDashedKey},
                                      {"GameServerIP", peer.host()},
                                      {"GameServerPort", QString::number(peer.port())},
                                      {"TableId", "77"},
                                      {"Status", "1"}});
    ServerCommunication& session = ServerCommunication::instance();
    session.sc.reset();
    session._reconnect = false;
    session._isAuthSent = false;
    session.hooks() = {};

    session.connectToServer();
    ASSERT_TRUE(peer.waitForOperations(1));
    const auto login = peer.operations().at(0);
    EXPECT_EQ(login.code, 1);
    // The login and the join use different payload formats, 4 and 3, and recordOf() has to read
    // both.
    EXPECT_EQ(login.payloadFormat(), 4);
    EXPECT_EQ(recordOf(login)["parameters"]["1"]["UserName"], "player1");

    peer.send(bgtest::SessionFixture::response(1, 0, Json::object()));
    // The count includes the login, so 2 means the join has arrived and can be read at index 1.
    ASSERT_TRUE(peer.waitForOperations(2));
    const auto join = peer.operations().at(1);
    EXPECT_EQ(join.code, 6);
    EXPECT_EQ(join.payloadFormat(), 3);
    EXPECT_EQ(recordOf(join)["parameters"].dump(), R"({"1":{"TableId":"77","IsReCreateTable":false}})");

    // Drops the connector while the peer and the clock it worked with are still alive.
    session.sc.reset();
    platform::Facade::getInstance().reset();
}
