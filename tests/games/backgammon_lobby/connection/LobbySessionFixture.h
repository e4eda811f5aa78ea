/*
 * Lets tests run the lobby's connection code while they play the server by hand. A test calls
 * connectAndInit, then login, pushes bytes made by response or event, and reads the outcome from
 * sent, popupTexts or opened. Requests are decoded and answers encoded with the session's own
 * codec settings, so tests deal in JSON and not in raw bytes. The router, Config, the facade and
 * the module event sender outlive a test, so the constructor sets them up and the destructor
 * disconnects, detaches or resets all but Config, which the next constructor fills again.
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

#include "games/backgammon_lobby/connection/LobbySession.h"
#include "games/backgammon_lobby/connection/ModuleEvents.h"
#include "games/backgammon_lobby/connection/ServerCommunication.h"
#include "games/backgammon_lobby/enums/Notifications.h"
#include "games/backgammon_lobby/model/Config.h"
#include "games/backgammon_lobby/model/ModelOfLobby.h"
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

namespace bglobbytest {

// Both constants hold the same digits. The launch values carry the dashed form and the codec here
// gets the plain one, so keyed requests decode only if the client drops the dashes.
inline const QString kDashedKey = QStringLiteral("0A1B2C3D-4E5F-6071-8293-A4B5C6D7E8F9");
inline const QString kKey = QStringLiteral("0A1B2C3D4E5F60718293A4B5C6D7E8F9");

// One request as the server sees it. If the payload cannot be decoded, record stays empty while
// code and format are still filled in.
struct SentRequest {
    int code = 0;
    int format = 0;
    link::Json record;  // {operationCode, parameters}
    // Parameters are keyed by numbers written as text; without a "1" the result is an empty Json.
    link::Json fields() const { return record["parameters"].value("1", link::Json()); }
};

// The router and its sessions against fake sockets on the manual clock, with a lobby model on
// the bus, a recorder of the lobby's names and a stage that records the module events.
class LobbySessionFixture : public ::testing::Test {
protected:
    LobbySessionFixture() {
        // Starts from an empty bus, so proxies and listeners of an earlier test take no part in
        // this one.
        platform::Facade::getInstance().reset();
        lobby = std::make_shared<bglobby::ModelOfLobby>(1);
        platform::Facade::getInstance().registerProxy(lobby);
        using N = bglobby::Notifications;
        // Only these names are recorded: a notification outside the list never shows up in views,
        // so a test that needs another one has to add it here.
        views = testing_support::NotificationRecorder::listen(
            {N::ACTION_OPEN_SIMPLE_POPUP, N::ACTION_CLOSE_POPUP, N::ACTION_OPEN_WAITING_POPUP,
             N::EVENT_REMOVE_ALL_ROW, N::EVENT_NEW_TABLES_RECIEVED, N::FILTER_LIMITS_UPDATED,
             N::UPDATE_USER_NAME, N::ACTION_OPEN_TOURNAMENT_DETAILS_POPUP,
             N::ACTION_TOURNAMENT_DETAILS_CHANGE_BUTTONS_STATE, N::ACTION_TOURNAMENT_DETAILS_TOGGLE_REGISTER,
             N::EVENT_NEW_TOURNAMENT_TABLES_RECIEVED, N::EVENT_INVALIDATE_ROW, N::RESET});
        bglobby::ModuleEvents::sender().setStage(&stage);
        // The cast to a reference throws if the event carries another type, so a wrong parameter
        // is not skipped silently.
        stage.addEventListener(launcher::ExternalEvent::EXTERNAL_EVENT, this, [this](platform::Event& e) {
            const auto& record = std::any_cast<const launcher::EventRecord&>(
                static_cast<launcher::ExternalEvent&>(e).param);
            opened.push_back({record.EventName, record.EventParams});
        });
        setLaunchValues({});
    }

    ~LobbySessionFixture() override {
        // Sessions are closed while sockets and clock still exist, as members are destroyed only
        // after this body.
        router().disconnectAll();
        // The sender lives on after the fixture, but stage is a member and does not, so the sender
        // must let go of it here.
        bglobby::ModuleEvents::sender().setStage(nullptr);
        // Whatever the disconnect scheduled within the next 10 ms runs now, before the bus is
        // cleared.
        clock.advance(10);
        platform::Facade::getInstance().reset();
    }

    // Fills Config with a complete two-server setup and lays extra over it. Insert replaces the
    // value of an existing key, so passing only MultiServerConnectionEnabled changes the mode and
    // keeps the rest.
    static void setLaunchValues(launcher::Flashvars extra) {
        launcher::Flashvars vars{{"UserName", "ana"},
                                 {"SessionKey", kDashedKey},
                                 {"GameServerIP", "10.0.0.5"},
                                 {"GameServerPort", "4530"},
                                 {"GameServerPolicyID", "843"},
                                 {"TournamentServerIP", "10.0.0.9"},
                                 {"TournamentServerPort", "4540"},
                                 {"MultiServerConnectionEnabled", "true"},
                                 {"language", "en_US"}};
        for (auto it = extra.cbegin(); it != extra.cend(); ++it) vars.insert(it.key(), it.value());
        bglobby::Config::instance().copyFlashvars(vars);
        bglobby::Config::instance().windowVersion = QStringLiteral("Mobile:test");
    }

    static bglobby::ServerCommunication& router() { return bglobby::ServerCommunication::instance(); }

    testing_support::FakeSocket& socketAt(std::size_t i) { return *sockets.sockets().at(i); }

    // Connects every session of the mode and answers each init; the logins go out.
    void connectAndInit() {
        // A new socket may take a gone one's address: its stream starts afresh.
        std::erase_if(m_parsers, [this](const auto& entry) {
            const auto& live = sockets.sockets();
            return std::find(live.begin(), live.end(), entry.first) == live.end();
        });
        // Counted before connecting, so a second call answers only the new sockets. The size is
        // read again on each pass, so a socket opened while an earlier one is being answered gets
        // its init too.
        const std::size_t first = sockets.sockets().size();
        router().connectToAll();
        for (std::size_t i = first; i < sockets.sockets().size(); ++i) {
            socketAt(i).acceptConnection();
            socketAt(i).pushBytes(testing_support::ServerMessages::initResponse());
        }
    }

    // Everything sent on socket i since the last call, decoded.
    std::vector<SentRequest> sent(std::size_t i) { return sent(socketAt(i)); }
    std::vector<SentRequest> sent(testing_support::FakeSocket& socket) {
        std::vector<SentRequest> out;
        const auto codec = bglobby::LobbySession::connectorSettings().codec;
        // takeWritten empties the socket's buffer, while the parser is kept between calls so that
        // its place in the stream carries over. Units that are not operations are left out.
        for (const auto& unit : m_parsers[&socket].feed(socket.takeWritten())) {
            if (unit.kind != testing_support::ClientUnit::Kind::Operation) continue;
            SentRequest r;
            r.code = unit.code;
            r.format = unit.payloadFormat();
            // A payload that cannot be decoded does not drop the request: it is returned with an
            // empty record, so counts and codes stay right.
            if (const auto text = link::DataParser::payloadText(codec, r.format, unit.payloadText(), kKey)) {
                // Trailing zero bytes are cut, so that only the JSON text reaches the parser.
                QByteArray bytes = *text;
                while (bytes.endsWith('\0')) bytes.chop(1);
                r.record = link::Json::parse(bytes.toStdString());
            }
            out.push_back(r);
        }
        return out;
    }
    // Drains the socket as sent does: a later sent(i) will not return these requests again, so use
    // one of the two for a batch.
    std::vector<int> sentCodes(std::size_t i) {
        std::vector<int> codes;
        for (const auto& r : sent(i)) codes.push_back(r.code);
        return codes;
    }

    // Builds a server reply, its payload encoded with kKey. extra is copied first and "2" is set
    // after it, so answer wins if both have one. Without an answer extra is ignored and no payload
    // is sent, as in the login's response(1, 0).
    static QByteArray response(int code, int returnCode, const std::optional<link::Json>& answer = std::nullopt,
                               const link::Json& extra = link::Json::object()) {
        std::vector<platform::AmfValue> pairs;
        if (answer) {
            link::Json payload = extra;
            payload["2"] = *answer;
            const auto encoded = link::OpereationRequest::getOperationRequest(
                bglobby::LobbySession::connectorSettings().codec, 0,
                link::Json(link::PayloadJson::write(payload)), true, kKey, false, true);
            pairs = {platform::AmfValue(3), platform::AmfValue(encoded->text)};
        }
        return testing_support::ServerMessages::operationResponse(code, returnCode, pairs);
    }
    // Unlike a response, the record goes under "3", is encoded without a key, and its text is
    // paired with 4 instead of 3.
    static QByteArray event(int code, const link::Json& record) {
        link::Json payload = link::Json::object();
        payload["3"] = record;
        const auto encoded = link::OpereationRequest::getOperationRequest(
            bglobby::LobbySession::connectorSettings().codec, 0, link::Json(link::PayloadJson::write(payload)),
            false, {}, false, true);
        return testing_support::ServerMessages::event(
            code, {platform::AmfValue(4), platform::AmfValue(encoded->text)});
    }

    // Answers the login on socket i; the join-lobby request goes out.
    void login(std::size_t i) { socketAt(i).pushBytes(response(1, 0)); }

    // Checks only the length and the characters of the CID. A link without one fails the check but
    // is returned unchanged, so the caller's comparison shows it.
    static QString withoutCid(const QString& link) {
        static const QRegularExpression cid(QStringLiteral("&CID=[0-9A-F-]{36}$"));
        EXPECT_TRUE(cid.match(link).hasMatch()) << link.toStdString();
        return QString(link).replace(cid, QStringLiteral("&CID=*"));
    }

    // A message popup's key, bare or ticketed.
    static QString popupKey(const std::any& body) {
        // The pointer form of any_cast gives null for another type, so it serves as the test for a
        // ticketed body. The value form after it throws if the body is not a QString either.
        if (const auto* ticketed = std::any_cast<bglobby::TicketedPopup>(&body)) return ticketed->key;
        return std::any_cast<QString>(body);
    }

    // Keeps the order of arrival, so opening and closing can be compared as one list, such as a
    // key followed by "close". Other recorded names are passed over.
    QStringList popupTexts() const {
        QStringList out;
        for (const auto& [name, body] : views->received) {
            if (name == bglobby::Notifications::ACTION_OPEN_SIMPLE_POPUP) out << popupKey(body);
            if (name == bglobby::Notifications::ACTION_CLOSE_POPUP) out << QStringLiteral("close");
        }
        return out;
    }

    // Members are destroyed in reverse order: the parsers go first, the sockets later and the
    // clock last.
    testing_support::ManualClock clock;
    testing_support::FakeSocketFactory sockets;
    std::shared_ptr<bglobby::ModelOfLobby> lobby;
    std::shared_ptr<testing_support::NotificationRecorder> views;
    platform::EventDispatcher stage;
    std::vector<std::pair<QString, QString>> opened;

private:
    // Keyed by address and not owning the socket, so an entry can outlast its socket until
    // connectAndInit drops it.
    std::map<testing_support::FakeSocket*, testing_support::ClientStreamParser> m_parsers;
};

}  // namespace bglobbytest
