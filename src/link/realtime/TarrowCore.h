#pragma once

#include <QList>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

#include "link/realtime/ITarrowCore.h"
#include "link/realtime/ParamTable.h"
#include "link/realtime/StreamReader.h"
#include "platform/Clock.h"
#include "platform/EventDispatcher.h"
#include "platform/amf3/AmfValue.h"

namespace platform {
class Socket;
}

namespace link {

class ITimeModel;

// The client end of one realtime link: one receive buffer, one socket at a time (from
// platform::socketFactory()), the init message, operations, pings and round-trip statistics.
// Everything it learns it raises as events:
//   InitializeConnectionResponse::TYPE   the init response of the current connection
//   IO_ERROR, SECURITY_ERROR             the socket failed (platform::Event, data() = error text)
//   CLOSE                                the peer closed, or the disconnect poll found it closed
//   TarrowErrorEvent::ERROR              an operation above the size limit was refused
//   JoinResponse / LeaveResponse / CustomResponse, JoinEvent / LeaveEvent / CustomEvent
//                                        the room codes (255, 254, 253; events other than 0)
// Each connection attempt gets a fresh socket and an empty receive buffer; notifications of an
// abandoned socket are ignored. Operations and pings go out only after the current
// connection's init response.
// A link whose server stops sending (a half-open socket, or a message that never finishes)
// is given up: when, with a silence limit set, no whole unit has been read for that long since
// a ping went out, the socket is dropped and "close" raised, as if the peer had closed it.
class TarrowCore : public platform::EventDispatcher, public ITarrowCore {
public:
    static inline const QString IO_ERROR = QStringLiteral("ioError");
    static inline const QString SECURITY_ERROR = QStringLiteral("securityError");
    static inline const QString CLOSE = QStringLiteral("close");
    static constexpr int _PING_INTERVAL_DEFAULT = 1000;
    static constexpr int _INTERVAL_CHECK_DISCONNECTED = 100;
    static constexpr int kMinPingInterval = 200;

    enum class LinkState { NotConnected, Connecting, SocketConnected, Initialised };

    TarrowCore();
    ~TarrowCore() override;

    // ITarrowCore
    void initializeConnection(const QString& serverURL = QStringLiteral("localhost"), int dataPort = 4530,
                              int policyPort = 843,
                              const QString& applicationId = QStringLiteral("VOVE")) override;
    void disconnect() override;
    bool sendJoinRequest(const QString& gameName) override;
    bool sendLeaveRequest() override;
    bool raiseCustomEvent(const ParamTable& data, int caching = 0,
                          const std::optional<QList<qint32>>& targetActorList = std::nullopt,
                          int receiverGroup = 0) override;
    bool raiseCustomEventWithCode(int eventCode, const ParamTable& data, int caching = 0,
                                  const std::optional<QList<qint32>>& targetActorList = std::nullopt,
                                  int receiverGroup = 0) override;
    void setMirrorCustomEvents(bool flag) override { _mirrorCustomEvents = flag; }
    const QList<qint32>& getActorNumbers() const override { return _actorNumbers; }
    int getRoundTripTime() const override { return _roundTripTime; }
    int getRoundTripTimeVariance() const override { return _roundTripTimeVariance; }
    int getLowestRoundTripTime() const override { return _lowestRoundTripTime; }
    int getHighestRoundTripTimeVariance() const override { return _highestRoundTripTimeVariance; }
    int getLastRoundTripTime() const override { return _lastRoundTripTime; }
    void setTimeModelToUse(bool useLightWeight = true) override;
    qint32 getServerTime() const override;
    void setServerTime() override;
    int getPingInterval() const override { return _pingInterval; }
    void setPingInterval(int pingInterval = _PING_INTERVAL_DEFAULT) override;
    void showDetailedTraceInfos(bool flag) override;

    // How long the link may stay silent while pinging before it counts as lost; 0 (the
    // default) never gives it up. Stray bytes and part of a message are no sign of life.
    void setSilenceLimit(int ms) { m_silenceLimitMs = ms; }
    int silenceLimit() const { return m_silenceLimitMs; }

    // State
    // The socket is connected (socket connected or initialised); false without a socket.
    bool isConnected() const;
    bool isConnectionInitialized() const { return _connectionInitialized; }
    LinkState state() const { return m_state; }

    static int booleanToInt(bool flag) { return flag ? 1 : 0; }

protected:
    // Writes one operation message from keys and values alternately. False (nothing written)
    // before the init response, or above the size limit (TarrowErrorEvent raised).
    bool sendOperation(int operationCode, const std::vector<platform::AmfValue>& dataObjects = {});

    // Hooks called by the reader for every operation response and event; the built-in ones
    // raise the room records. Subclasses call these first.
    virtual void parseResponseData(int operationCode, int returnCode, const ParamTable& data,
                                   const QString& debugMessage);
    virtual void parseEventData(int eventCode, const ParamTable& data);

private:
    void connect();
    void onConnect(platform::Socket* socket);
    void onClose(platform::Socket* socket);
    void onData(platform::Socket* socket);
    void onError(platform::Socket* socket, const QString& type, const QString& error);
    void readBytesFromSocket();
    void onInitResponse();
    void sendPing();
    void handlePingResult(qint32 serverTime, qint32 clientTime);
    void startPingTimer();
    void retireSocket();
    void giveUpSilentLink(qint32 quietMs);
    bool raiseEvent(int eventCode, const ParamTable& data, int caching,
                    const std::optional<QList<qint32>>& targetActorList, int receiverGroup, bool withCode,
                    bool asVector);

    QString _serverURL;
    int _dataPort = 0;
    int _policyPort = 0;
    QString _applicationId;
    std::unique_ptr<platform::Socket> _socket;
    StreamReader _socketBuffer;
    qint32 _roundTripTime = 0;
    qint32 _roundTripTimeVariance = 0;
    qint32 _lowestRoundTripTime = 0;
    qint32 _highestRoundTripTimeVariance = 0;
    qint32 _lastRoundTripTime = 0;
    int _pingInterval = _PING_INTERVAL_DEFAULT;
    platform::ScopedTimer _pingTimer;
    ITimeModel* _timeModel = nullptr;
    bool _useLightWeightTimeModel = true;
    platform::ScopedTimer _disconnectTimer;
    bool _mirrorCustomEvents = false;
    bool _connectionInitialized = false;
    QList<qint32> _actorNumbers;

    LinkState m_state = LinkState::NotConnected;
    int m_silenceLimitMs = 0;
    // The reader's unit count when last looked at, and since when (the first ping after the
    // last whole unit) the link has been quiet.
    quint64 m_unitsSeen = 0;
    std::optional<qint32> m_quietSinceMs;
    // Sockets of abandoned attempts, released from a timer so that none is destroyed inside
    // one of its own notifications.
    std::vector<std::unique_ptr<platform::Socket>> m_retiredSockets;
    platform::ScopedTimer m_releaseTimer;
};

}  // namespace link
