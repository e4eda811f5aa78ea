#include <gtest/gtest.h>

#include "games/domino_game/Config.h"
#include "games/domino_game/connection/ServerCommunication.h"
#include "games/domino_game/game/ApplicationFacade.h"
#include "games/domino_game/game/model/TableProxy.h"
#include "link/codec/DataParser.h"
#include "platform/bus/Facade.h"
#include "support/ManualClock.h"
#include "support/WaitFor.h"
#include "support/link_peer/LinkPeer.h"

namespace dom {
namespace {

using link::Json;
using testing_support::LinkPeer;

const QString kDashedKey = QStringLiteral("0A1B2C3D-4E5F-6071-8293-A4B5C6D7E8F9");
const QString kKey = QStringLiteral("0A1B2C3D4E5F60718293A4B5C6D7E8F9");

Json fieldsOf(const testing_support::ClientUnit& unit) {
    const auto text = link::DataParser::payloadText(ServerCommunication::connectorSettings().codec,
                                                    unit.payloadFormat(), unit.payloadText(), kKey);
    if (!text) return {};
    QByteArray bytes = *text;
    while (bytes.endsWith('\0')) bytes.chop(1);
    return Json::parse(bytes.toStdString())["parameters"];
}

// The session on a real socket against the scripted server: login, the answer, the opening as
// creator, then a dropped link and the rejoin on a new connection.
TEST(SessionLoopback, LogsInOpensAndRejoinsOverTcp) {
    testing_support::ManualClock clock;
    LinkPeer peer;
    platform::Facade::getInstance().reset();
    platform::Facade::getInstance().registerProxy(std::make_shared<TableProxy>());
    Config::instance().reset();
    Config::instance().copyFlashvars({{"UserName", "ann"},
                                      {"SessionKey", kDashedKey},
                                      {"GameServerIP", peer.host()},
                                      {"GameServerPort", QString::number(peer.port())},
                                      {"TableId", "77"},
                                      {"Status", "0"}});
    ServerCommunication& session = ServerCommunication::instance();
    session.sc.reset();
    session.reconnecting = false;
    session.hooks() = {};
    peer.respond(1, LinkPeer::Reply{});

    session.connectToServer();
    ASSERT_TRUE(peer.waitForOperations(2));
    const auto login = peer.operations().at(0);
    EXPECT_EQ(login.code, 1);
    EXPECT_EQ(login.payloadFormat(), 4);
    EXPECT_EQ(fieldsOf(login)["8"], "ann");
    const auto open = peer.operations().at(1);
    EXPECT_EQ(open.code, 16);
    EXPECT_EQ(fieldsOf(open)["37"], false);

    // The link drops; the connector finds it within a second, comes back and logs in again a
    // second later, and the table is rejoined.
    peer.drop();
    ASSERT_TRUE(testing_support::waitFor([&] { return !session.sc->isConnected(); }));
    clock.advance(1000);  // the connector's check finds the link down and connects again
    EXPECT_EQ(Config::instance().status, 2);
    ASSERT_TRUE(peer.waitForConnections(2));
    ASSERT_TRUE(testing_support::waitFor([&] { return !session.reconnecting; }));
    EXPECT_TRUE(peer.operations(1).empty());
    clock.advance(1000);  // the delayed login
    ASSERT_TRUE(peer.waitForOperations(2, 1));
    EXPECT_EQ(peer.operations(1).at(0).code, 1);
    const auto rejoin = peer.operations(1).at(1);
    EXPECT_EQ(rejoin.code, 16);
    EXPECT_EQ(fieldsOf(rejoin)["37"], true);

    session.leaveDisplay();
    session.sc.reset();
    session.reconnecting = false;
    Config::instance().reset();
    platform::Facade::getInstance().reset();
}

}  // namespace
}  // namespace dom
