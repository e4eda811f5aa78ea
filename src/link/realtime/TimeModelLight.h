#pragma once

#include "link/realtime/ITimeModel.h"

namespace link {

// The default time model: keeps the first estimate it gets until isServerTimeStatic is set false.
class TimeModelLight : public ITimeModel {
public:
    static TimeModelLight& getInstance();

    // 0 before any estimate; else the estimate plus the time since it was taken.
    qint32 getServerTime() const override;
    void dispose() override {}
    // Stores the estimate only while not fixed, and then fixes it.
    void setMServerTime(qint32 estimate) override;
    qint32 getMServerTime() const override { return m_estimate; }
    bool isServerTimeStatic() const override { return m_fixed; }
    void setServerTimeStatic(bool fixed) override { m_fixed = fixed; }
    void reset() {}

private:
    TimeModelLight() = default;

    qint32 m_estimate = 0;
    qint32 m_clockAtEstimate = 0;
    bool m_fixed = false;
};

}  // namespace link
