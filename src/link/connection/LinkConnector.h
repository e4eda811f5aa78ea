#pragma once

#include <QString>

#include <map>
#include <memory>
#include <optional>

#include "link/codec/OpereationRequest.h"
#include "link/connection/ConnectorSettings.h"
#include "link/realtime/UniCore.h"
#include "platform/Clock.h"
#include "platform/EventDispatcher.h"

namespace link {

// What both connector variants share: one link client for the connector's whole life, the
// five values of the last `connect`, the connector's handlers on the link, and the forwarding
// of the link's "informator_event" and "response_info" (as copies) and of "ioError" (as
// "connection_io_error_event").
// Destroy a connector outside its own events (a listener that wants to drop it should do so
// from a zero-delay timer): the link client is destroyed with it.
class LinkConnector : public platform::EventDispatcher {
public:
    ~LinkConnector() override;

    // A connection attempt is given this long to reach a connected socket before a reconnect
    // check gives it up and starts another.
    static constexpr int kConnectTimeoutMs = 5000;

    // The link's socket is connected; says nothing about the init response.
    bool isConnected() const;
    // With a login operation in the settings: its successful answer has come on the current
    // link. Until then every other operation is dropped, with a trace line.
    bool loginAnswered() const { return m_loginAnswered; }
    // Starts (or starts again) the wait for the answer to opCode on the current link: when no
    // answer with that code comes within the settings' answerTimeoutMs, the connector traces it
    // and dispatches ServerEvent::ANSWER_TIMEOUT with the code as data(). The wait ends with
    // any answer to opCode, with the link, and with a new attempt. Nothing without a time-out
    // in the settings, or on a link that is not up (the operation was dropped; the reconnect
    // path takes over) unless beforeTheLink: then a server that never lets the link up fails
    // like one that does not answer (start it after connect, as an attempt ends it).
    void expectAnswer(int opCode, bool beforeTheLink = false);
    // Ends every wait for an answer (an owner that waits for one answer at a time).
    void stopAnswerWatches();
    bool isExpectingAnswer(int opCode) const { return m_answerWatches.contains(opCode); }

    // The operation whose answer the connector is handing to its listeners right now, if any.
    std::optional<int> answering() const { return m_answering; }
    const ConnectorSettings& settings() const { return m_settings; }

protected:
    explicit LinkConnector(ConnectorSettings settings);

    // Stores the five values, attaches the init-response and "ioError" handlers and starts a
    // connection attempt; the session text and the lobby name are kept, never sent.
    void open(const QString& session, const QString& server, const QString& lobby, int port, int policyPort);
    void reopen() { open(session, server, lobby, port, policyPort); }
    // After an init response: the handlers for "informator_event", "response_info" and "close".
    void attachSessionHandlers();
    // Removes all five handlers from the link.
    void detachHandlers();
    // Sends one operation with the payload pair (format, text), or without pairs; held back
    // (dropped and traced) on a link whose login is not answered yet.
    void send(int opCode, const std::optional<OperationPayload>& payload);
    void closeLink();
    // For the reconnect checks: the current attempt's socket is still connecting and has had less
    // than kConnectTimeoutMs, so a check waits for it rather than abort it with a new attempt (a
    // slow handshake would otherwise never finish). Traces an attempt that ran out of time.
    bool awaitingAttempt();

    virtual void onInitResponse() = 0;
    // The link's "close": by default the handlers go; the loss is found by the reconnect check.
    virtual void onLinkClosed() { detachHandlers(); }

    // Dispatches an event of this connector; false when a listener destroyed the connector,
    // in which case the caller must return at once.
    bool dispatchSurviving(platform::Event& event);

    QString session;
    QString server;
    QString lobby;
    qint32 port = 0;
    qint32 policyPort = 0;

private:
    ConnectorSettings m_settings;
    std::unique_ptr<UniCore> _uniCore;
    qint32 m_attemptStartedMs = 0;
    bool m_loginAnswered = false;
    std::optional<int> m_answering;
    std::map<int, platform::TimerId> m_answerWatches;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

}  // namespace link
