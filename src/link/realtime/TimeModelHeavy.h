#pragma once

#include "link/realtime/ITimeModel.h"

namespace link {

// Takes every estimate and advances it with the local clock.
class TimeModelHeavy : public ITimeModel {
public:
    static TimeModelHeavy& getInstance();

    // 0 before any estimate; else estimate + (clock now - clock at the estimate).
    qint32 getServerTime() const override;
    void dispose() override {}
    void setMServerTime(qint32 estimate) override;
    qint32 getMServerTime() const override { return m_estimate; }
    bool isServerTimeStatic() const override { return false; }
    void setServerTimeStatic(bool) override {}
    // Takes the current clock as the clock of the estimate.
    void reset();

private:
    TimeModelHeavy();

    qint32 m_estimate = 0;
    qint32 m_localClock = 0;
};

}  // namespace link
