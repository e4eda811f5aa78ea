#pragma once

#include <vector>

#include "link/realtime/TarrowCore.h"
#include "link/realtime/UniCoreSettings.h"

namespace link {

// A module's link client: TarrowCore that raises every operation response as "response_info"
// (ServerResponse) and every server event as "informator_event" (ServerEvent), after the
// built-in hooks. Each server connector makes its own.
class UniCore : public TarrowCore {
public:
    explicit UniCore(UniCoreSettings settings = {});
    ~UniCore() override;

    // Sends one operation (keys and values alternately: the connector passes the payload
    // format and the payload text); a refused operation is dropped without notice.
    void operation(int i, const std::vector<platform::AmfValue>& arr = {});

    // The module's most recently constructed client, made on demand (and then kept for the
    // process) when there is none; nullptr for a module without a core.
    static UniCore* core(const UniCoreSettings& settings);

    const UniCoreSettings& settings() const { return m_settings; }

protected:
    void parseResponseData(int operationCode, int returnCode, const ParamTable& data,
                           const QString& debugMessage) override;
    void parseEventData(int eventCode, const ParamTable& data) override;

private:
    UniCoreSettings m_settings;
};

}  // namespace link
