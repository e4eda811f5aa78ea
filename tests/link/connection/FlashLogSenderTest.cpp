/*
 * Checks the text that diagnostics reports are made of and how each module's sender delivers them
 * over its connector. The fixture connects and logs in, a sender is bound to the connector and a
 * key, and the reports are read back decoded from the scripted peer. Module settings decide the
 * operation code, payload format, parameter keys and which kinds of report go out at all. The
 * later tests cover the limits on sending: no connected link, too many reports, and reports caused
 * by the answer to a report.
 */
#include <gtest/gtest.h>

#include "link/codec/DataParser.h"
#include "link/connection/ServerConnector.h"
#include "link/diagnostics/FlashLogSender.h"
#include "link/realtime/ServerEvent.h"
#include "link/realtime/ServerResponse.h"
#include "platform/Trace.h"
#include "support/ManualClock.h"
#include "support/WaitFor.h"
#include "support/link_peer/LinkPeer.h"

using link::DiagnosticsText;
using link::FlashLogSender;
using link::FlashLogSettings;
using link::Json;
using platform::AmfValue;
using testing_support::LinkPeer;
using testing_support::waitFor;

namespace {

// Shared by the bound senders and by sent(), which must decode with the same key the reports were
// made with.
const QString kKey = QStringLiteral("0123456789abcdeffedcba9876543210");

TEST(DiagnosticsText, ListingsPutOneBlankAfterABracketAndCommasBetweenItems) {
    const Json nested = Json::parse(R"([1, 2, [3]])");
    EXPECT_EQ(DiagnosticsText::valueText(nested, DiagnosticsText::ARRAY), QStringLiteral("[ 1, 2, [ 3 ] ]"));
    // The expected text is written with [] as a marker and then loses it, so the empty array
    // leaves two blanks between its brackets.
    EXPECT_EQ(
        DiagnosticsText::valueText(Json::parse(R"({"a":1,"b":{"c":"x"},"d":[]})"), DiagnosticsText::OBJECT),
        QStringLiteral("{ a:{ 1 }, b:{ c:{ x } }, d:{ [] } }").replace(QStringLiteral("[]"), QString()));
    // An object inside an array is listed without brackets of its own; only its values get them.
    EXPECT_EQ(DiagnosticsText::valueText(Json::parse(R"([{"k":true}])"), DiagnosticsText::ARRAY),
              QStringLiteral("[ k:{ true } ]"));
    // A kind that is neither ARRAY nor OBJECT gives an empty text, not an error.
    EXPECT_EQ(DiagnosticsText::valueText(Json(5), QStringLiteral("other")), QString());
}

TEST(DiagnosticsText, PlainValueTexts) {
    // Arrays follow ECMAScript's text rules: nested ones are flattened and a null item becomes
    // empty, so [1,[2,3],null] ends in a comma, while a null on its own is "null".
    const struct {
        Json value;
        const char* text;
    } cases[] = {
        {Json("text"), "text"},
        {Json(12), "12"},
        {Json(1.5), "1.5"},
        {Json(true), "true"},
        {Json(nullptr), "null"},
        {Json::parse("[1,[2,3],null]"), "1,2,3,"},
        {Json::object(), "[object Object]"},
    };
    for (const auto& c : cases) EXPECT_EQ(DiagnosticsText::plainText(c.value), QString::fromLatin1(c.text));
}

TEST(DiagnosticsText, VirtualBoard) {
    EXPECT_EQ(DiagnosticsText::virtualBoard(true, nullptr),
              QStringLiteral("BOARD RESET OCCURED...VirtualBoard:  No VirtualBoard initiated!!!"));
    // The index is the place. The first number is printed after the colon and the second picks the
    // side, 1 for W and 2 for B, so {15, 2} at 24 reads 24:15 under B. Untouched places are left
    // out.
    std::vector<DiagnosticsText::BoardPlace> board(28);
    board[1] = {2, 2};
    board[24] = {15, 2};
    // A side with no places keeps its letter but loses the dash and list, hence the bare W.
    EXPECT_EQ(DiagnosticsText::virtualBoard(false, &board), QStringLiteral("VirtualBoard:  W/B-1:2,24:15"));
    board[6] = {5, 1};
    board[13] = {3, 1};
    EXPECT_EQ(DiagnosticsText::virtualBoard(false, &board),
              QStringLiteral("VirtualBoard:  W-6:5,13:3/B-1:2,24:15"));
}

// Each module's sender on a connector of that module, against the scripted peer.
class FlashLogSenderTest : public ::testing::Test {
protected:
    struct Sent {
        int code;
        int format;
        Json parameters;
    };

    // Brings up a connector for one module and, if its settings name a login operation, logs in,
    // because other operations are dropped until that answer comes. A failed assertion ends only
    // this helper.
    void connect(link::ConnectorSettings settings) {
        sc = std::make_unique<link::ServerConnector>(std::move(settings));
        sc->addEventListener(link::ServerEvent::CONNECTED, this,
                             [this](platform::Event&) { connected = true; });
        sc->connect({}, peer.host(), {}, peer.port(), 843);
        ASSERT_TRUE(waitFor([&] { return connected; }));
        if (const auto login = sc->settings().loginOperation) {
            // The reply is set up before the login is sent, so the peer has it ready.
            peer.respond(*login, {});
            sc->operation(*login, Json::object(), false);
            ASSERT_TRUE(waitFor([&] { return sc->loginAnswered(); }));
        }
    }

    // Everything the peer received on the latest connection but the login, decoded; waits
    // until there are at least `expected`.
    std::vector<Sent> sent(size_t expected) {
        const std::optional<int> login = sc ? sc->settings().loginOperation : std::nullopt;
        // The login counts among the peer's operations, so sent(4) waits for five. sent(0) asks
        // for nothing beyond the login, so a test showing that no more arrives has to spin first.
        if (login) ++expected;
        waitFor([&] { return peer.operations().size() >= expected; }, expected ? 10'000 : 200);
        std::vector<Sent> out;
        for (const auto& op : peer.operations()) {
            if (login && op.code == *login) continue;
            // Decoded by the format the payload itself declares, so one helper serves modules that
            // use different formats.
            const auto text = link::DataParser::payloadText(sc->settings().codec, op.payloadFormat(),
                                                            op.payloadText(), kKey);
            // A payload that does not decode gives a null record, which then fails the caller's
            // comparison.
            Json record = text ? Json::parse(text->constData()) : Json();
            out.push_back({op.code, op.payloadFormat(), record["parameters"]});
        }
        return out;
    }

    // The callables capture the fixture, not the sender, so they stay valid when the sender is
    // returned. They read sc when called, so they see whatever connector it holds then.
    FlashLogSender bound(FlashLogSettings settings, bool enabled = true) {
        FlashLogSender sender(settings, enabled);
        sender.bind([this] { return sc.get(); }, [] { return kKey; });
        return sender;
    }

    // The clock and peer come before the connector, so they outlive it.
    testing_support::ManualClock clock;
    LinkPeer peer;
    std::unique_ptr<link::ServerConnector> sc;
    // Nothing sets this back to false, so connect() waits properly only once per test.
    bool connected = false;
};

}  // namespace

TEST_F(FlashLogSenderTest, BackgammonGameSendsBothParametersInFormatTwo) {
    connect(link::ConnectorSettings::backgammonGame({}));
    FlashLogSender sender = bound(FlashLogSettings::backgammonGame());
    sender.sendErrorMessage(QStringLiteral("boom"), QStringLiteral("at f()"));
    sender.sendMessage(QStringLiteral("note"));
    sender.sendInfoMessage(QStringLiteral("Board"), QStringLiteral("move"), QStringLiteral("dice"),
                           Json::parse("[1,2,[3]]"), FlashLogSender::ARRAY, QStringLiteral("n"));
    sender.logVirtualBoard(true, nullptr);
    const auto ops = sent(4);
    ASSERT_EQ(ops.size(), 4u);
    for (const Sent& op : ops) {
        EXPECT_EQ(op.code, 21);
        EXPECT_EQ(op.format, 2);
    }
    // An error goes under 64 and a message under 65, with the other key sent empty. This module
    // ends the trace with a line break.
    EXPECT_EQ(ops[0].parameters, Json::parse(R"({"64":"boom\nat f()\n","65":""})"));
    EXPECT_EQ(ops[1].parameters, Json::parse(R"({"64":"","65":"note"})"));
    // The kind passed as ARRAY selects the bracketed listing for the value.
    EXPECT_EQ(ops[2].parameters["65"],
              "Class - Board, Method - move, Variable - dice, value = [ 1, 2, [ 3 ] ], Note - n");
    EXPECT_EQ(ops[3].parameters["65"], "BOARD RESET OCCURED...VirtualBoard:  No VirtualBoard initiated!!!");
}

TEST_F(FlashLogSenderTest, BackgammonLobbyErrorHasNoExtraLine) {
    connect(link::ConnectorSettings::backgammonLobby({}));
    // The temporary sender lives to the end of the statement, which is enough because the report
    // is handed to the connector within the call.
    bound(FlashLogSettings::backgammonLobby())
        .sendErrorMessage(QStringLiteral("boom"), QStringLiteral("trace"));
    const auto ops = sent(1);
    ASSERT_EQ(ops.size(), 1u);
    EXPECT_EQ(ops[0].parameters, Json::parse(R"({"64":"boom\ntrace","65":""})"));
}

TEST_F(FlashLogSenderTest, DominoGameSendsOneParameterInFormatThree) {
    connect(link::ConnectorSettings::dominoGame({}));
    FlashLogSender sender = bound(FlashLogSettings::dominoGame());
    // The third text is added as a line of its own, after the trace.
    sender.sendErrorMessage(QStringLiteral("boom"), QStringLiteral("trace"),
                            QStringLiteral("TableMediator 12"));
    sender.sendPretextInfoMessage(QStringLiteral("deal"), QStringLiteral("hand"), Json::parse(R"({"a":1})"),
                                  FlashLogSender::OBJECT);
    const auto ops = sent(2);
    ASSERT_EQ(ops.size(), 2u);
    EXPECT_EQ(ops[0].code, 200);
    EXPECT_EQ(ops[0].format, 3);
    EXPECT_EQ(ops[0].parameters, Json::parse(R"({"200":"boom\ntrace\nTableMediator 12"})"));
    // No note was passed, so the text ends right after its label.
    EXPECT_EQ(ops[1].parameters["200"], "Pretext - deal, Variable - hand, value = { a:{ 1 } }, Note - ");
}

TEST_F(FlashLogSenderTest, DominoLobbySendsOnlyMessages) {
    connect(link::ConnectorSettings::dominoLobby({}));
    FlashLogSender sender = bound(FlashLogSettings::dominoLobby());
    // Started before the calls, since the info report is checked by its trace line and not by what
    // the peer receives.
    platform::TraceCapture capture;
    sender.sendErrorMessage(QStringLiteral("boom"), QStringLiteral("trace"));
    // Without a kind the value is written as plain text, here 3.
    sender.sendInfoMessage(QStringLiteral("C"), QStringLiteral("m"), QStringLiteral("v"), Json(3));
    sender.sendMessage(QStringLiteral("hello"));
    const auto ops = sent(1);
    // An error or info report sent by mistake would have arrived by the end of this spin, making
    // the count below more than one.
    waitFor([] { return false; }, 100);
    ASSERT_EQ(sent(0).size(), 1u);
    EXPECT_EQ(ops[0].parameters, Json::parse(R"({"200":"hello"})"));
    EXPECT_TRUE(capture.contains(QStringLiteral("Class - C, Method - m, Variable - v, value = 3, Note - ")));
}

TEST_F(FlashLogSenderTest, NothingIsSentWithoutAConnectedConnector) {
    // Never bound, so it has no way to reach a connector.
    FlashLogSender unbound(FlashLogSettings::backgammonGame());
    unbound.sendMessage(QStringLiteral("lost"));
    FlashLogSender noConnector = bound(FlashLogSettings::backgammonGame());
    noConnector.sendMessage(QStringLiteral("lost"));  // sc not made yet

    connect(link::ConnectorSettings::backgammonGame({}));
    // The link is up and logged in here, so only the sender's disabled flag holds the report back.
    bound(FlashLogSettings::backgammonGame(), false).sendMessage(QStringLiteral("card game: never"));
    const int connection = peer.latest();
    sc->disconnect();
    // The disconnect finishes on a timer of the manual clock, so the link closes only after this
    // step.
    clock.advance(100);
    ASSERT_TRUE(peer.waitForClosed(connection));
    ASSERT_TRUE(waitFor([&] { return !sc->isConnected(); }));
    bound(FlashLogSettings::backgammonGame()).sendMessage(QStringLiteral("offline"));
    EXPECT_TRUE(sent(0).empty());
}

// Every module's sender keeps to a rate: a fault that repeats sends ten reports in ten seconds,
// and the rest is one trace line.
TEST_F(FlashLogSenderTest, ReportsBeyondTheRateAreDroppedWithOneTraceLine) {
    connect(link::ConnectorSettings::dominoGame({}));
    FlashLogSender sender = bound(FlashLogSettings::dominoGame());
    platform::TraceCapture trace;
    // The clock stands still, so all 25 fall into one period: 10 are sent and 15 dropped.
    for (int i = 0; i < 25; ++i) sender.sendMessage(QStringLiteral("again"));
    EXPECT_EQ(sent(10).size(), 10u);
    waitFor([] { return false; }, 100);
    EXPECT_EQ(sent(0).size(), 10u);
    EXPECT_EQ(trace.lines().filter(QStringLiteral("the rest are dropped")).size(), 1);

    // Ends the period. The next report is sent, making 11 in all, and the trace then gives the
    // number dropped, 25 - 10 = 15.
    clock.advance(10'000);
    sender.sendMessage(QStringLiteral("later"));
    EXPECT_EQ(sent(11).size(), 11u);
    EXPECT_TRUE(trace.contains(QStringLiteral("15 reports were dropped")));
}

// A session that reports every answer it cannot read, and a server that answers every report
// with one it cannot read: the report of the diagnostics operation's own answer is never sent,
// so one report draws one answer and no more.
TEST_F(FlashLogSenderTest, AReportMadeHandlingTheDiagnosticsAnswerIsNotSent) {
    connect(link::ConnectorSettings::backgammonLobby({}));
    FlashLogSender sender = bound(FlashLogSettings::backgammonLobby());
    // Return code 0 with text under key 3 that is no valid payload: the operation succeeds but its
    // answer cannot be decoded.
    const LinkPeer::Reply unreadable{0, {AmfValue(3), AmfValue("not a payload")}, std::nullopt};
    peer.respond(21, unreadable);
    peer.respond(10, unreadable);
    std::vector<int> answers;
    // The handler holds references to this test's locals, while the connector belongs to the
    // fixture and lives longer; that is why the test removes it at the end.
    sc->addEventListener(link::ServerResponse::INFO, this, [&](platform::Event& e) {
        const int code = static_cast<link::ServerResponse&>(e).arg.code;
        answers.push_back(code);
        sender.sendErrorMessage(QStringLiteral("answer to %1 does not decode").arg(code), {});
    });
    platform::TraceCapture trace;
    sender.sendMessage(QStringLiteral("first"));
    sc->operation(10, Json::object());
    // The note (21) draws an answer whose report is held back. Request 10 draws an answer whose
    // report goes out as a second 21, and that one's answer is again not reported: three answers
    // in all.
    ASSERT_TRUE(waitFor([&] { return answers.size() >= 3; }));
    // If reports did feed on their own answers, more would pile up during this spin and the count
    // would pass three.
    waitFor([] { return false; }, 200);
    EXPECT_EQ(answers.size(), 3u);  // the note, the request and the request's report
    const auto ops = sent(0);
    ASSERT_EQ(ops.size(), 3u);
    // The peer got 21, 10 and 21; the last is the report about the answer to 10.
    EXPECT_EQ(ops[2].code, 21);
    EXPECT_TRUE(trace.contains(QStringLiteral("report not sent: it was made handling the answer to operation 21")));
    sc->removeEventListeners(this);
}

TEST(FlashLogSenderInstance, OneSenderPerModule) {
    // Comparing addresses shows that repeated calls return the same object, so state such as the
    // binding is shared by all users of a module.
    EXPECT_EQ(&FlashLogSender::instance(link::ModuleId::DominoGame),
              &FlashLogSender::instance(link::ModuleId::DominoGame));
    // Each module's instance carries that module's settings: 200 for the domino table, 21 for the
    // backgammon lobby.
    EXPECT_EQ(FlashLogSender::instance(link::ModuleId::DominoGame).settings().operation, 200);
    EXPECT_EQ(FlashLogSender::instance(link::ModuleId::BackgammonLobby).settings().operation, 21);
}
