#pragma once

#include <optional>

#include "link/realtime/BasicEvent.h"

namespace link {

// A room event raised by another actor (every event code other than 0, 254 and 255).
class CustomEvent : public BasicEvent {
public:
    static inline const QString TYPE = QStringLiteral("CustomEvent.TYPE");
    CustomEvent() : BasicEvent(TYPE) {}

    // Basic values, and the data under KEY_DATA (none when absent).
    static CustomEvent create(int eventCode, const ParamTable& data);

    const std::optional<ParamValue>& getData() const { return m_data; }
    void setData(std::optional<ParamValue> data) { m_data = std::move(data); }

private:
    std::optional<ParamValue> m_data;
};

}  // namespace link
