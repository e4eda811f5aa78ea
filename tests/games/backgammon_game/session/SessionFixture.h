/*
 * Drives the process-wide session through a fake socket and a manual clock, so its traffic can be
 * tested without a network or real waiting. receive() encodes an answer with response() and pushes
 * it into the newest socket; the session's notifications land in views, and what it writes back is
 * decoded by sent(). A connection has to be opened before socket(), receive() or sent() is used.
 * Since the session, Config and the facade outlive each test, the constructor resets the state
 * that tests change and the destructor releases the connection.
 */
#pragma once

#include <gtest/gtest.h>

#include <QStringList>

#include <memory>
#include <optional>

#include "games/backgammon_game/connection/IHostPage.h"
#include "games/backgammon_game/connection/ServerCommunication.h"
#include "games/backgammon_game/enums/NotificationNames.h"
#include "games/backgammon_game/model/Config.h"
#include "games/backgammon_game/model/ModelOfGame.h"
#include "games/backgammon_game/support/RecordingDiagnostics.h"
#include "games/backgammon_game/support/RecordingMediator.h"
#include "link/codec/DataParser.h"
#include "link/codec/OpereationRequest.h"
#include "link/codec/PayloadJson.h"
#include "platform/bus/Facade.h"
#include "support/FakeSocket.h"
#include "support/ManualClock.h"
#include "support/link_peer/ClientStreamParser.h"
#include "support/link_peer/ServerMessages.h"

namespace bgtest {

// The same key in two spellings: the session is configured with the dashed one, while payloads are
// encoded and decoded with the one without dashes. Change both together, or the fixture can no
// longer read the requests.
inline const QString kDashedKey = QStringLiteral("0A1B2C3D-4E5F-6071-8293-A4B5C6D7E8F9");
inline const QString kKey = QStringLiteral("0A1B2C3D4E5F60718293A4B5C6D7E8F9");

// Records page calls as "function(argument,...)".
class RecordingPage : public bg::IHostPage {
public:
    void call(const QString& f) override { calls << f + "()"; }
    void call(const QString& f, const QString& a) override { calls << f + "(" + a + ")"; }
    void call(const QString& f, const QString& a, const QString& b) override {
        calls << f + "(" + a + "," + b + ")";
    }
    // Only the name is recorded and the handler is dropped, so a test cannot call back into the
    // session through this page.
    void addCallback(const QString& name, std::function<void(const QString&)>) override {
        calls << "callback " + name;
    }
    QStringList calls;
};

// One request as the server reads it: code, payload format and the JSON text the payload carries.
struct SentRequest {
    int code = 0;
    int format = 0;
    // Stays empty if the payload could not be decoded; code and format are filled in all the same.
    std::string json;  // the operation record, zero fill removed
    link::Json record() const { return link::Json::parse(json); }
    link::Json fields() const { return record()["parameters"]; }
};

// The session against a fake socket on the manual clock, with a game model on the bus, a
// recording mediator hearing every name the session sends, and recorded diagnostics.
class SessionFixture : public ::testing::Test {
public:
    // A response as the server sends it: the answer under "2" in format 3 under key 3, or in
    // format 1 under key 1.
    static QByteArray response(int code, int returnCode, const std::optional<link::Json>& answer,
                               const QString& debugText = {}, bool plainFormat = false);

protected:
    // The facade is emptied first so that no model or mediator of an earlier test stays
    // registered. The list given to the mediator decides what views can record: a test that
    // expects silence proves nothing about a notification missing from it, so add new ones here.
    SessionFixture() {
        platform::Facade::getInstance().reset();
        game = std::make_shared<bg::ModelOfGame>();
        platform::Facade::getInstance().registerProxy(game);
        views = std::make_shared<RecordingMediator>(
            "views",
            QStringList{bg::notes::DISABLE_ROLL, bg::notes::DISABLE_ACCEPT, bg::notes::DISABLE_DOUBLE,
                        bg::notes::DISABLE_SURRENDER, bg::notes::DISABLE_UNDO, bg::notes::ADD_MOVE,
                        bg::notes::POPUP_ERROR_MESSAGE, bg::notes::POPUP_WAITING_WITH_TIME,
                        bg::notes::POPUP_TABLE_CANCELED, bg::notes::POPUP_WAITING, bg::notes::POPUP_WAITING2,
                        bg::notes::CLOSE_POPUP, bg::notes::UPDATE_USER_AVATAR,
                        bg::notes::UPDATE_OPPONENT_AVATAR, bg::notes::UPDATE_BALANCE, bg::notes::UPDATE_SCORE,
                        bg::notes::APPLICATION_GLOBAL_RESET, bg::notes::RESTORE_BOARD_STATE});
        platform::Facade::getInstance().registerMediator(views);

        // Written again for each test because answers overwrite parts of it, the table id above
        // all.
        bg::Config::instance().copyFlashvars({{"UserName", "player1"},
                                              {"SessionKey", kDashedKey},
                                              {"GameServerIP", "127.0.0.1"},
                                              {"GameServerPort", "4530"},
                                              {"GameServerPolicyID", "843"},
                                              {"TableId", "77"},
                                              {"Status", "1"},
                                              {"CID", "cid"}});
        bg::Config::instance().windowVersion = "Mobile:test";

        // The session is a singleton and keeps its state from test to test. The old connector goes
        // first, then the flags, hooks and page return to their starting values; a new piece of
        // session state that tests change needs a line here as well.
        session().sc.reset();
        session()._reconnect = false;
        session()._isAuthSent = false;
        session()._isRefreshConfirmStarted = false;
        session().rememberedOperation = -1;
        session().hooks() = {};
        session().setHostPage(nullptr);
        // Knows one text and answers every other key with an empty string, so a test can check
        // both a composed message and the handling of a missing text.
        session().setTextSource([](const QString& bundle, const QString& key) {
            return bundle == "resources" && key == "words.hasDisconnected"
                       ? QStringLiteral("has disconnected")
                       : QString();
        });
    }

    // This body runs before the members are destroyed, so the session drops its connector while
    // the clock and the socket factory still exist.
    ~SessionFixture() override {
        session().sc.reset();
        session().setHostPage(nullptr);
        platform::Facade::getInstance().reset();
    }

    static bg::ServerCommunication& session() { return bg::ServerCommunication::instance(); }
    // The newest socket; each reconnect makes another one, so call this again afterwards instead
    // of keeping the reference. It needs at least one connection attempt.
    testing_support::FakeSocket& socket() { return *sockets.last(); }

    // Connects, answers the init message; the login goes out.
    void connectAndInit() {
        // The order follows the link's own steps: the attempt creates the socket, the socket is
        // accepted, and the init answer then lets the login out.
        session().connectToServer();
        socket().acceptConnection();
        socket().pushBytes(testing_support::ServerMessages::initResponse());
    }

    // Connects and answers the login; the join that follows and the notes so far are cleared.
    void connectAndLogIn() {
        connectAndInit();
        receive(1, 0, link::Json::object());
        // Called for its side effect: it takes the login and the join out of the socket, so the
        // next sent() starts with the test's own requests.
        sent();
        views->received.clear();
    }

    // Everything the session sent since the last call, decoded.
    std::vector<SentRequest> sent() {
        std::vector<SentRequest> out;
        const auto settings = bg::ServerCommunication::connectorSettings().codec;
        for (const auto& unit : m_parser.feed(socket().takeWritten())) {
            // Units of other kinds, which belong to the link itself, are skipped so that tests
            // count operations alone.
            if (unit.kind != testing_support::ClientUnit::Kind::Operation) continue;
            SentRequest r;
            r.code = unit.code;
            r.format = unit.payloadFormat();
            const auto text = link::DataParser::payloadText(settings, r.format, unit.payloadText(), kKey);
            if (text) {
                // The decoded text may end in zero bytes used as fill; they are cut off so that
                // the rest is plain JSON.
                QByteArray bytes = *text;
                while (bytes.endsWith('\0')) bytes.chop(1);
                r.json = bytes.toStdString();
            }
            out.push_back(r);
        }
        return out;
    }
    // Empties the same stream as sent(), so use one or the other for a given set of requests.
    std::vector<int> sentCodes() {
        std::vector<int> codes;
        for (const auto& r : sent()) codes.push_back(r.code);
        return codes;
    }

    void receive(int code, int returnCode, const std::optional<link::Json>& answer,
                 const QString& debugText = {}, bool plainFormat = false) {
        socket().pushBytes(response(code, returnCode, answer, debugText, plainFormat));
    }

    testing_support::ManualClock clock;
    testing_support::FakeSocketFactory sockets;
    RecordingDiagnostics diagnostics;
    std::shared_ptr<bg::ModelOfGame> game;
    std::shared_ptr<RecordingMediator> views;

private:
    // Kept for the whole test because sent() feeds it the client's stream piece by piece.
    testing_support::ClientStreamParser m_parser;
};

// Without an answer the response has no payload at all, which differs from an empty object, sent
// as {"2":{}}. The pairs list holds a key followed by its value: the answer {"TableId":901} in
// plain format becomes 1 and then {"2":{"TableId":901}}.
inline QByteArray SessionFixture::response(int code, int returnCode, const std::optional<link::Json>& answer,
                                           const QString& debugText, bool plainFormat) {
    std::vector<platform::AmfValue> pairs;
    if (answer) {
        link::Json payload = link::Json::object();
        payload["2"] = *answer;
        const std::string text = link::PayloadJson::write(payload);
        if (plainFormat) {
            pairs = {platform::AmfValue(1), platform::AmfValue(QString::fromStdString(text))};
        } else {
            // The JSON text is wrapped as a string value and encoded with the client's own request
            // encoder, using the key without dashes that the session is expected to decode with.
            const auto encoded = link::OpereationRequest::getOperationRequest(
                bg::ServerCommunication::connectorSettings().codec, 0, link::Json(text), true, kKey, false,
                true);
            pairs = {platform::AmfValue(3), platform::AmfValue(encoded->text)};
        }
    }
    // An empty debug text is sent as none, which is how a test leaves the text out.
    return testing_support::ServerMessages::operationResponse(
        code, returnCode, pairs, debugText.isEmpty() ? std::nullopt : std::optional<QString>(debugText));
}

}  // namespace bgtest
