#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "link/connection/CardGameConnector.h"
#include "link/connection/ServerConnector.h"
#include "platform/Trace.h"
#include "support/FakeSocket.h"
#include "support/ManualClock.h"
#include "support/link_peer/ClientStreamParser.h"
#include "support/link_peer/ServerMessages.h"

using link::ConnectorSettings;

namespace {

// The codes of the operations a fake socket carried since the last call.
std::vector<int> sentCodes(testing_support::FakeSocket& socket, testing_support::ClientStreamParser& parser) {
    std::vector<int> codes;
    for (const auto& unit : parser.feed(socket.takeWritten()))
        if (unit.kind == testing_support::ClientUnit::Kind::Operation) codes.push_back(unit.code);
    return codes;
}

// One module's connector as the module makes it, with a way to send an operation through it.
struct ModuleLink {
    const char* module;
    std::function<ConnectorSettings()> settings;
    bool cardGame;  // the card game's connector type, else the standard one
};

}  // namespace

// Every module's connector (both tables, both lobbies, the card game and its lobby) lets only the
// login out on a new link until the login is answered with return code 0, and starts over on
// each new link; a refused login keeps the gate shut, and the login itself always goes out.
TEST(LoginGateTest, EveryModulesConnectorHoldsRequestsUntilItsLoginIsAnswered) {
    const ModuleLink links[] = {
        {"backgammon table", [] { return ConnectorSettings::backgammonGame({}); }, false},
        {"backgammon lobby", [] { return ConnectorSettings::backgammonLobby({}); }, false},
        {"domino table", [] { return ConnectorSettings::dominoGame({}); }, false},
        {"domino lobby", [] { return ConnectorSettings::dominoLobby({}); }, false},
        {"card game and its lobby", [] { return ConnectorSettings::bura({}); }, true},
    };
    for (const ModuleLink& module : links) {
        SCOPED_TRACE(module.module);
        testing_support::ManualClock clock;
        testing_support::FakeSocketFactory sockets;
        testing_support::ClientStreamParser parser;
        std::unique_ptr<link::ServerConnector> standard;
        std::unique_ptr<link::CardGameConnector> card;
        std::function<void(int)> send;
        if (module.cardGame) {
            card = std::make_unique<link::CardGameConnector>(module.settings());
            card->connect({}, QStringLiteral("example.test"), QStringLiteral("Lobby"), 4530, 843);
            card->setReconnect(true);
            card->checkConnection();
            send = [&card](int code) { card->operation(code); };
        } else {
            standard = std::make_unique<link::ServerConnector>(module.settings(), true);
            standard->connect({}, QStringLiteral("example.test"), QStringLiteral("Lobby"), 4530, 843);
            send = [&standard](int code) { standard->operation(code, link::Json::object(), false); };
        }
        auto bringUp = [&] {
            sockets.last()->acceptConnection();
            sockets.last()->pushBytes(testing_support::ServerMessages::initResponse());
            parser = {};
            sockets.last()->takeWritten();
        };
        bringUp();

        platform::TraceCapture trace;
        send(7);
        EXPECT_TRUE(sentCodes(*sockets.last(), parser).empty());
        EXPECT_TRUE(trace.contains("operation 7 dropped: the login on this link is not answered yet"));
        send(1);
        EXPECT_EQ(sentCodes(*sockets.last(), parser), std::vector<int>{1});
        sockets.last()->pushBytes(testing_support::ServerMessages::operationResponse(1, 5));  // refused
        send(7);
        EXPECT_TRUE(sentCodes(*sockets.last(), parser).empty());
        send(1);
        sockets.last()->pushBytes(testing_support::ServerMessages::operationResponse(1, 0));
        send(7);
        EXPECT_EQ(sentCodes(*sockets.last(), parser), (std::vector<int>{1, 7}));

        // A new link: the re-login goes out, nothing else until its answer.
        const int created = sockets.created();
        sockets.last()->peerClose();
        clock.advance(1000);
        ASSERT_EQ(sockets.created(), created + 1);
        bringUp();
        send(7);
        send(1);
        EXPECT_EQ(sentCodes(*sockets.last(), parser), std::vector<int>{1});
        sockets.last()->pushBytes(testing_support::ServerMessages::operationResponse(1, 0));
        send(7);
        EXPECT_EQ(sentCodes(*sockets.last(), parser), std::vector<int>{7});
    }
}
