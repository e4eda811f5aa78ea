#pragma once

#include <QList>
#include <QString>

#include <optional>

#include "link/realtime/ParamTable.h"

namespace link {

// The public operations of a realtime link client. Only initializeConnection, disconnect and
// the events of TarrowCore are what the modules use; the room operations, actor numbers, time
// models and tuning calls serve no module but work as stated.
class ITarrowCore {
public:
    virtual ~ITarrowCore() = default;

    // Stores the four values and starts a connection attempt (any earlier attempt or connection
    // of this client is abandoned).
    virtual void initializeConnection(const QString& serverURL = QStringLiteral("localhost"),
                                      int dataPort = 4530, int policyPort = 843,
                                      const QString& applicationId = QStringLiteral("VOVE")) = 0;
    // Ends the connection; "close" follows from the disconnect poll.
    virtual void disconnect() = 0;

    // Room operations: each returns whether the operation was written.
    virtual bool sendJoinRequest(const QString& gameName) = 0;
    virtual bool sendLeaveRequest() = 0;
    virtual bool raiseCustomEvent(const ParamTable& data, int caching = 0,
                                  const std::optional<QList<qint32>>& targetActorList = std::nullopt,
                                  int receiverGroup = 0) = 0;
    virtual bool raiseCustomEventWithCode(int eventCode, const ParamTable& data, int caching = 0,
                                          const std::optional<QList<qint32>>& targetActorList = std::nullopt,
                                          int receiverGroup = 0) = 0;
    virtual void setMirrorCustomEvents(bool flag) = 0;
    virtual const QList<qint32>& getActorNumbers() const = 0;

    // Round-trip statistics of the ping replies, in ms; never reset.
    virtual int getRoundTripTime() const = 0;
    virtual int getRoundTripTimeVariance() const = 0;
    virtual int getLowestRoundTripTime() const = 0;
    virtual int getHighestRoundTripTimeVariance() const = 0;
    virtual int getLastRoundTripTime() const = 0;

    // Time model and tuning
    virtual void setTimeModelToUse(bool useLightWeight = true) = 0;
    virtual qint32 getServerTime() const = 0;
    virtual void setServerTime() = 0;
    virtual int getPingInterval() const = 0;
    virtual void setPingInterval(int pingInterval = 1000) = 0;
    virtual void showDetailedTraceInfos(bool flag) = 0;
};

}  // namespace link
