#pragma once

#include <QString>

#include <map>
#include <optional>
#include <vector>

#include "games/bura/Config.h"
#include "games/bura/com/Access.h"
#include "games/bura/connection/ServerCommunication.h"
#include "games/bura/game/GameManager/DelayedReturn.h"
#include "games/bura/game/controller/StartupCommand.h"
#include "games/bura/game/model/GameProxy.h"
#include "games/bura/game/model/UserSessionProxy.h"
#include "games/bura/game/view/GameMediator.h"
#include "link/codec/DataParser.h"
#include "link/codec/OpereationRequest.h"
#include "link/codec/PayloadJson.h"
#include "platform/bus/Facade.h"
#include "support/FakeSocket.h"
#include "support/ManualClock.h"
#include "support/NotificationRecorder.h"
#include "support/link_peer/ClientStreamParser.h"
#include "support/link_peer/ServerMessages.h"
#include "games/bura/support/FakeViews.h"

namespace bura::testing {

using link::Json;

inline const QString kDashedKey = QStringLiteral("0A1B2C3D-4E5F-6071-8293-A4B5C6D7E8F9");
inline const QString kKey = QStringLiteral("0A1B2C3D4E5F60718293A4B5C6D7E8F9");

// One request as the server reads it.
struct Sent {
    int code = 0;
    int format = 0;
    Json fields;
};

// The module's logic on the bus with fake screens, its links on fake sockets: the test plays the
// game and tournament servers. Every link the session opens is one socket, in order of opening.
class BuraHarness {
public:
    BuraHarness() {
        platform::Facade::getInstance().reset();
        Config::reset();
        sockets.answerPings = true;  // a link that is up stays up, as with a live server
        StartupCommand::viewBuilder() = [this](platform::DisplayObject*) { return views.set(); };
        StartupCommand::stageSize() = [] { return std::optional<QSizeF>(QSizeF(1280, 720)); };
        platform::Facade::getInstance().registerCommand<StartupCommand>(StartupCommand::STARTUP);
        platform::Facade::getInstance().sendNotification(StartupCommand::STARTUP);
        Access::gameMediator()->initVisualElements();
        views.log->clear();
        auto s = session();
        s->userName = QStringLiteral("ann");
        s->setTokenId(kDashedKey);
        s->gameServerName = QStringLiteral("Bura.GameServer");
        s->gameServerIp = QStringLiteral("127.0.0.1");
        s->tournamentServerIp = QStringLiteral("127.0.0.2");
        s->gamePort = 4530;
        s->tournamentPort = 4550;
        s->policyId = 843;
        s->tableID = QStringLiteral("63");
        s->windowType = Config::GAME;
    }
    ~BuraHarness() {
        ServerCommunication::instance().dispose();
        DelayedReturn::instance().cancel();
        StartupCommand::viewBuilder() = {};
        StartupCommand::stageSize() = {};
        platform::Facade::getInstance().reset();
        Config::reset();
    }
    BuraHarness(const BuraHarness&) = delete;
    BuraHarness& operator=(const BuraHarness&) = delete;

    static std::shared_ptr<UserSessionProxy> session() { return Access::userSessionProxy(); }
    static std::shared_ptr<GameProxy> game() { return Access::gameproxy(); }

    // Connects and brings each opened link up (init response), so the logins go out.
    void connectAll() {
        ServerCommunication::instance().connectToServer();
        bringUp();
    }
    // Brings up every link that is connecting (after a screen switch, the fresh ones).
    void bringUp() {
        for (testing_support::FakeSocket* socket : sockets.sockets()) {
            if (!socket->isConnecting()) continue;
            socket->acceptConnection();
            socket->pushBytes(testing_support::ServerMessages::initResponse());
        }
    }
    testing_support::FakeSocket& link(int index = 0) { return *sockets.sockets().at(static_cast<std::size_t>(index)); }

    // What the client wrote on a link since the last call.
    std::vector<Sent> sent(int index = 0) {
        std::vector<Sent> out;
        auto& parser = parsers[static_cast<std::size_t>(index)];
        for (const auto& unit : parser.feed(link(index).takeWritten())) {
            if (unit.kind != testing_support::ClientUnit::Kind::Operation) continue;
            Sent s;
            s.code = unit.code;
            s.format = unit.payloadFormat();
            if (const auto text = link::DataParser::payloadText(ServerCommunication::codec(), s.format,
                                                                unit.payloadText(), kKey)) {
                QByteArray bytes = *text;
                while (bytes.endsWith('\0')) bytes.chop(1);
                s.fields = Json::parse(bytes.toStdString())["parameters"];
            }
            out.push_back(s);
        }
        return out;
    }
    std::vector<int> sentCodes(int index = 0) {
        std::vector<int> codes;
        for (const Sent& s : sent(index)) codes.push_back(s.code);
        return codes;
    }

    // A reply, its record in format 3 under key 3 (keys as numbers, as the server writes them).
    void reply(int code, int returnCode, const std::optional<Json>& data = Json::object(), int index = 0) {
        std::vector<platform::AmfValue> pairs;
        if (data) {
            const auto encoded = link::OpereationRequest::getOperationRequest(
                ServerCommunication::codec(), 0, Json(link::PayloadJson::write(*data)), true, kKey, false, true);
            pairs = {platform::AmfValue(3), platform::AmfValue(encoded->text)};
        }
        link(index).pushBytes(testing_support::ServerMessages::operationResponse(code, returnCode, pairs, std::nullopt));
    }
    // An event, its record in format 4 under key 4.
    void event(int code, const Json& data = Json::object(), int index = 0) {
        const auto encoded = link::OpereationRequest::getOperationRequest(
            ServerCommunication::codec(), 0, Json(link::PayloadJson::write(data)), false, {}, false, true);
        link(index).pushBytes(testing_support::ServerMessages::event(
            code, {platform::AmfValue(4), platform::AmfValue(encoded->text)}));
    }

    testing_support::ManualClock clock;
    testing_support::FakeSocketFactory sockets;
    FakeViews views;
    std::map<std::size_t, testing_support::ClientStreamParser> parsers;
};

}  // namespace bura::testing
