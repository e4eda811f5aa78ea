#pragma once

#include <QtGlobal>

namespace link {

// Receives the server-time estimates of the ping replies. The models are process-wide single
// instances shared by every link client.
class ITimeModel {
public:
    virtual ~ITimeModel() = default;

    virtual qint32 getServerTime() const = 0;
    virtual void dispose() = 0;
    virtual void setMServerTime(qint32 estimate) = 0;
    virtual qint32 getMServerTime() const = 0;
    virtual bool isServerTimeStatic() const = 0;
    virtual void setServerTimeStatic(bool fixed) = 0;
};

}  // namespace link
