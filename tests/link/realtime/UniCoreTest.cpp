#include <gtest/gtest.h>

#include "link/realtime/CustomEvent.h"
#include "link/realtime/ServerEvent.h"
#include "link/realtime/ServerResponse.h"
#include "link/realtime/UniCore.h"
#include "platform/Trace.h"
#include "support/FakeSocket.h"
#include "support/ManualClock.h"
#include "support/link_peer/ClientStreamParser.h"
#include "support/link_peer/ServerMessages.h"

using link::ServerEvent;
using link::ServerResponse;
using link::UniCore;
using platform::AmfValue;
using testing_support::ServerMessages;

namespace {

class UniCoreTest : public ::testing::Test {
protected:
    UniCoreTest() {
        core.addEventListener(ServerResponse::INFO, this, [this](platform::Event& e) {
            responses.push_back(dynamic_cast<ServerResponse&>(e).arg);
            order << e.type();
        });
        core.addEventListener(ServerEvent::INFO, this, [this](platform::Event& e) {
            const auto* record = dynamic_cast<ServerEvent&>(e).record();
            ASSERT_NE(record, nullptr);
            serverEvents.push_back(*record);
            order << e.type();
        });
        core.addEventListener(link::CustomEvent::TYPE, this,
                              [this](platform::Event& e) { order << e.type(); });
        core.initializeConnection();
        sockets.last()->acceptConnection();
        sockets.last()->pushBytes(ServerMessages::initResponse());
        sockets.last()->takeWritten();
    }

    testing_support::ManualClock clock;
    testing_support::FakeSocketFactory sockets;
    UniCore core{{QStringLiteral("UniCoreTest")}};
    std::vector<link::ResponseRecord> responses;
    std::vector<link::ServerEventRecord> serverEvents;
    QStringList order;
};

}  // namespace

TEST_F(UniCoreTest, ResponsesArriveAsResponseInfo) {
    sockets.last()->pushBytes(
        ServerMessages::operationResponse(21, -7, {AmfValue(2), AmfValue("text")}, QStringLiteral("dm")) +
        ServerMessages::operationResponse(22, 0, {AmfValue(3), AmfValue("x")}));
    ASSERT_EQ(responses.size(), 2u);
    EXPECT_EQ(responses[0].code, 21);
    EXPECT_EQ(responses[0].rCode, -7);
    EXPECT_EQ(responses[0].dMes, QStringLiteral("dm"));
    EXPECT_EQ(responses[0].data.value(2).asString(), QStringLiteral("text"));
    EXPECT_EQ(responses[1].dMes, QString());  // no debug text: ""
}

TEST_F(UniCoreTest, EventsArriveAsInformatorEventAfterTheBuiltInHook) {
    sockets.last()->pushBytes(ServerMessages::event(12, {AmfValue(4), AmfValue("e")}) +
                              ServerMessages::event(0));
    ASSERT_EQ(serverEvents.size(), 2u);
    EXPECT_EQ(serverEvents[0].code, 12);
    EXPECT_EQ(serverEvents[0].data.value(4).asString(), QStringLiteral("e"));
    EXPECT_EQ(serverEvents[1].code, 0);
    // Event 0 raises no CustomEvent; the others raise it before "informator_event".
    EXPECT_EQ(order, QStringList({link::CustomEvent::TYPE, ServerEvent::INFO, ServerEvent::INFO}));
}

TEST_F(UniCoreTest, TraceLineCarriesCodesAndSizesButNoPayload) {
    platform::TraceCapture trace;
    sockets.last()->pushBytes(ServerMessages::operationResponse(
        21, 3, {AmfValue(2), AmfValue("secret-payload")}, QStringLiteral("debug-secret")));
    EXPECT_TRUE(
        trace.contains("response to operation 21: return code 3, 1 parameters, debug text of 12 chars"));
    for (const QString& line : trace.lines()) EXPECT_FALSE(line.contains("secret")) << line.toStdString();
}

TEST_F(UniCoreTest, OperationSendsTheListAndDropsRefusals) {
    core.operation(5, {AmfValue(2), AmfValue("{}")});
    testing_support::ClientStreamParser parser;
    const auto units = parser.feed(sockets.last()->takeWritten());
    ASSERT_EQ(units.size(), 1u);
    EXPECT_EQ(units[0].code, 5);
    EXPECT_EQ(units[0].payloadFormat(), 2);
    EXPECT_EQ(units[0].payloadText(), QStringLiteral("{}"));
    core.disconnect();
    core.operation(5, {AmfValue(2), AmfValue("{}")});  // dropped without notice
    EXPECT_TRUE(sockets.last()->written().isEmpty());
}

TEST(UniCoreRegistry, CoreIsTheLatestClientOfTheModule) {
    testing_support::FakeSocketFactory sockets;
    const link::UniCoreSettings game{QStringLiteral("RegistryGame")};
    const link::UniCoreSettings lobby{QStringLiteral("RegistryLobby")};
    {
        UniCore first(game);
        UniCore second(game);
        UniCore other(lobby);
        EXPECT_EQ(UniCore::core(game), &second);
        EXPECT_EQ(UniCore::core(lobby), &other);
    }
    platform::TraceCapture trace;
    UniCore* made = UniCore::core(game);  // none left: made on demand and kept
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(UniCore::core(game), made);
    EXPECT_TRUE(trace.contains("no link client of RegistryGame yet"));
}

TEST(UniCoreRegistry, ModuleSettingsDecideCoreAndItsTrace) {
    testing_support::FakeSocketFactory sockets;
    EXPECT_EQ(UniCore::core({QStringLiteral("RegistryDominoGame"), false}), nullptr);
    platform::TraceCapture trace;
    EXPECT_NE(UniCore::core({QStringLiteral("RegistryBura"), true, false}), nullptr);
    EXPECT_FALSE(trace.contains("RegistryBura"));
}
