/*
 * Drives the lobby's connection code from both ends: the router opens its sessions on fake
 * sockets, and a test plays the server by pushing encoded bytes in and decoding what was written
 * out. A test normally calls connectAndInit, then logIn, and then reply or event, reading the
 * requests in between with sent or its relatives, which empty the socket as they read. What the
 * lobby makes of it is collected in the recorder on the bus and in the list of module events. The
 * router, the models and the configuration are process-wide, so construction and destruction both
 * put them back to a known state.
 */
#pragma once

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QStringList>

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "games/domino_lobby/connection/LobbySession.h"
#include "games/domino_lobby/connection/ModuleEvents.h"
#include "games/domino_lobby/connection/ServerCommunication.h"
#include "games/domino_lobby/enums/Notifications.h"
#include "games/domino_lobby/model/Config.h"
#include "games/domino_lobby/model/LobbyModel.h"
#include "games/domino_lobby/model/MessageBoxModel.h"
#include "games/domino_lobby/model/ModelOfLobby.h"
#include "launcher/windows/EventRecord.h"
#include "launcher/windows/ExternalEvent.h"
#include "link/codec/DataParser.h"
#include "link/codec/OpereationRequest.h"
#include "link/codec/PayloadJson.h"
#include "platform/EventDispatcher.h"
#include "platform/bus/Facade.h"
#include "support/FakeSocket.h"
#include "support/ManualClock.h"
#include "support/NotificationRecorder.h"
#include "support/link_peer/ClientStreamParser.h"
#include "support/link_peer/ServerMessages.h"

namespace domlobbytest {

// The dashed spelling goes in with the launch values; the plain one encodes replies and decodes
// requests. Both must hold the same digits, so change them together.
inline const QString kDashedKey = QStringLiteral("0A1B2C3D-4E5F-6071-8293-A4B5C6D7E8F9");
inline const QString kKey = QStringLiteral("0A1B2C3D4E5F60718293A4B5C6D7E8F9");

struct SentRequest {
    int code = 0;
    int format = 0;
    link::Json parameters;  // keyed by parameter number
    // The JSON keys are strings, so parameter 5 is looked up as "5". A missing parameter gives a
    // default value instead of failing.
    link::Json at(int key) const { return parameters.value(std::to_string(key), link::Json()); }
};

// The router and its sessions against fake sockets on the manual clock (a scripted server
// peer), with a lobby model on the bus, a recorder of the lobby's notifications and a stage
// that records the module events.
class DomLobbySessionFixture : public ::testing::Test {
protected:
    DomLobbySessionFixture() {
        platform::Facade::getInstance().reset();
        lobby = std::make_shared<domlobby::ModelOfLobby>();
        platform::Facade::getInstance().registerProxy(lobby);
        using N = domlobby::Notifications;
        // Only the notifications listed here are recorded. A test that waits for another one has
        // to add it, or it will see nothing.
        views = testing_support::NotificationRecorder::listen(
            {N::ACTION_OPEN_SIMPLE_POPUP, N::ACTION_OPEN_INFO_POPUP, N::ACTION_OPEN_WAITING_POPUP, N::ACTION_CLOSE_POPUP,
             N::EVENT_NEW_TABLES_RECIEVED, N::EVENT_NEW_TOURNAMENT_TABLES_RECIEVED, N::EVENT_NEW_SAG_TABLES_RECIEVED,
             N::ACTION_OPEN_TOURNAMENT_DETAILS_POPUP, N::ACTION_TOURNAMENT_DETAILS_TOGGLE_REGISTER,
             N::ACTION_TOURNAMENT_PLAYERS_INFO_RECEIVED, N::ACTION_TOURNAMENT_DETAILS_ADD_USER,
             N::UPDATE_TOURNAMENT_INFO, N::UPDATE_USER_NAME, N::TABLE_CREATION_IS_BLOCKED,
             N::ACTION_UPDATE_TOURNAMENT_DETAILS});
        // The sender keeps a plain pointer to this fixture's stage and outlives it, so the
        // destructor has to take it back.
        domlobby::ModuleEvents::sender().setStage(&stage);
        stage.addEventListener(launcher::ExternalEvent::EXTERNAL_EVENT, this, [this](platform::Event& e) {
            const auto& record =
                std::any_cast<const launcher::EventRecord&>(static_cast<launcher::ExternalEvent&>(e).param);
            opened.push_back({record.EventName, record.EventParams});
        });
        domlobby::Config::instance().reset();
        domlobby::LobbyModel::instance().loggedIn = false;
        domlobby::MessageBoxModel::instance().hideMessage();
        // Comes after the configuration's reset, which would otherwise wipe the values again.
        setLaunchValues({});
    }

    // The sessions are closed first. The short advance then lets work that was still scheduled run
    // while the sockets, the stage and the bus are alive; the bus is emptied last.
    ~DomLobbySessionFixture() override {
        router().disconnectFromAllServer();
        domlobby::ModuleEvents::sender().setStage(nullptr);
        clock.advance(10);
        domlobby::LobbyModel::instance().loggedIn = false;
        domlobby::MessageBoxModel::instance().hideMessage();
        platform::Facade::getInstance().reset();
    }

    // Values passed in replace the defaults of the same name, since inserting into the map
    // overwrites, and further names are added. A test therefore states only what differs.
    static void setLaunchValues(const launcher::Flashvars& extra) {
        launcher::Flashvars vars{{"UserName", "ana"},
                                 {"SessionKey", kDashedKey},
                                 {"GameServerIP", "10.0.0.5"},
                                 {"GameServerPort", "4530"},
                                 {"TournamentServerIP", "10.0.0.9"},
                                 {"TournamentServerPort", "4545"},
                                 {"language", "en_US"}};
        for (auto it = extra.cbegin(); it != extra.cend(); ++it) vars.insert(it.key(), it.value());
        domlobby::Config::instance().copyFlashvars(vars);
        domlobby::Config::instance().windowVersion = QStringLiteral("Mobile:test");
    }

    static domlobby::ServerCommunication& router() { return domlobby::ServerCommunication::instance(); }
    testing_support::FakeSocket& socketAt(std::size_t i) { return *sockets.sockets().at(i); }

    // Connects every session of the mode and answers each init; the logins go out.
    void connectAndInit() {
        // Parsers are filed by socket address. Those of sockets that no longer exist are dropped,
        // because a new socket could get the same address and inherit a half-read stream.
        std::erase_if(m_parsers, [this](const auto& entry) {
            const auto& live = sockets.sockets();
            return std::find(live.begin(), live.end(), entry.first) == live.end();
        });
        // Counted before connecting, so on a reconnect only the sockets just opened are answered
        // and older ones are left alone.
        const std::size_t first = sockets.sockets().size();
        router().connectToAllServer();
        for (std::size_t i = first; i < sockets.sockets().size(); ++i) initSocket(i);
    }
    void initSocket(std::size_t i) {
        socketAt(i).acceptConnection();
        socketAt(i).pushBytes(testing_support::ServerMessages::initResponse());
    }

    // Everything sent on socket i since the last call, decoded.
    std::vector<SentRequest> sent(std::size_t i) {
        std::vector<SentRequest> out;
        testing_support::FakeSocket& socket = socketAt(i);
        const auto codec = domlobby::LobbySession::connectorSettings().codec;
        // Taking the bytes empties the socket, while the parser stays with it and can finish a
        // message cut in two by the next call. Units other than operations are skipped.
        for (const auto& unit : m_parsers[&socket].feed(socket.takeWritten())) {
            if (unit.kind != testing_support::ClientUnit::Kind::Operation) continue;
            SentRequest r;
            r.code = unit.code;
            r.format = unit.payloadFormat();
            // A payload that cannot be read leaves the parameters empty, but the request is still
            // listed with its code and format.
            if (const auto text = link::DataParser::payloadText(codec, r.format, unit.payloadText(), kKey)) {
                // Zero bytes at the end would make the JSON parser fail, so they are cut off
                // first.
                QByteArray bytes = *text;
                while (bytes.endsWith('\0')) bytes.chop(1);
                r.parameters = link::Json::parse(bytes.toStdString())["parameters"];
            }
            out.push_back(r);
        }
        return out;
    }
    // Uses up the requests like sent does: their parameters cannot be read afterwards.
    std::vector<int> sentCodes(std::size_t i) {
        std::vector<int> codes;
        for (const auto& r : sent(i)) codes.push_back(r.code);
        return codes;
    }
    // The last request of a code on socket i (a default one when none went out).
    SentRequest lastSent(std::size_t i, int code) {
        // Reads everything waiting, so requests with other codes are lost to later calls. When the
        // code is not found, the result has code 0 and an empty object, on which parameters can
        // still be looked up.
        SentRequest found;
        found.parameters = link::Json::object();
        for (const auto& r : sent(i)) {
            if (r.code == code) found = r;
        }
        return found;
    }

    // A reply, its body (keyed by parameter number) in format 3 under key 3.
    void reply(std::size_t i, int code, int returnCode, const std::optional<link::Json>& body = std::nullopt) {
        // No body means no parameter at all, whereas an empty object is still encoded and sent.
        // Bodies here are encoded with the session's key; those of events go without one.
        std::vector<platform::AmfValue> pairs;
        if (body) {
            const auto encoded = link::OpereationRequest::getOperationRequest(
                domlobby::LobbySession::connectorSettings().codec, 0, link::Json(link::PayloadJson::write(*body)), true,
                kKey, false, true);
            pairs = {platform::AmfValue(3), platform::AmfValue(encoded->text)};
        }
        socketAt(i).pushBytes(testing_support::ServerMessages::operationResponse(code, returnCode, pairs));
    }
    // An event, its body in format 4 under key 4.
    void event(std::size_t i, int code, const link::Json& body = link::Json::object()) {
        const auto encoded = link::OpereationRequest::getOperationRequest(
            domlobby::LobbySession::connectorSettings().codec, 0, link::Json(link::PayloadJson::write(body)), false, {},
            false, true);
        socketAt(i).pushBytes(
            testing_support::ServerMessages::event(code, {platform::AmfValue(4), platform::AmfValue(encoded->text)}));
    }

    // Answers the login and the join-lobby on socket i; the lists are asked for.
    void logIn(std::size_t i, const link::Json& joined = link::Json::object()) {
        // Return code 0 stands for success in both replies. The socket must have been initialised
        // before, and the optional body belongs to the second reply, the one for joining.
        reply(i, 1, 0);
        reply(i, 2, 0, joined);
    }

    // The identifier differs from link to link, so it is replaced by a star to make links
    // comparable. A link without one fails the test here but is still returned unchanged.
    static QString withoutCid(const QString& link) {
        static const QRegularExpression cid(QStringLiteral("&CID=[0-9A-Fa-f-]{36}"));
        EXPECT_TRUE(cid.match(link).hasMatch()) << link.toStdString();
        return QString(link).replace(cid, QStringLiteral("&CID=*"));
    }

    testing_support::ManualClock clock;
    testing_support::FakeSocketFactory sockets;
    std::shared_ptr<domlobby::ModelOfLobby> lobby;
    std::shared_ptr<testing_support::NotificationRecorder> views;
    platform::EventDispatcher stage;
    // Name and parameters of each module event, in the order they were raised.
    std::vector<std::pair<QString, QString>> opened;

private:
    std::map<testing_support::FakeSocket*, testing_support::ClientStreamParser> m_parsers;
};

}  // namespace domlobbytest
