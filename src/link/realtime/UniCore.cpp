#include "link/realtime/UniCore.h"

#include <map>

#include "link/realtime/ServerEvent.h"
#include "link/realtime/ServerResponse.h"
#include "platform/Trace.h"

namespace link {
namespace {

// The latest client of each module. Clients made on demand by core() are kept for the life of
// the process, like the clients the connectors make.
std::map<QString, UniCore*>& latestCores() {
    static auto* cores = new std::map<QString, UniCore*>;
    return *cores;
}

}  // namespace

UniCore::UniCore(UniCoreSettings settings) : m_settings(std::move(settings)) {
    setSilenceLimit(m_settings.silenceLimitMs);
    if (m_settings.hasCore) latestCores()[m_settings.module] = this;
}

UniCore::~UniCore() {
    if (!m_settings.hasCore) return;
    auto& cores = latestCores();
    const auto it = cores.find(m_settings.module);
    if (it != cores.end() && it->second == this) cores.erase(it);
}

UniCore* UniCore::core(const UniCoreSettings& settings) {
    if (!settings.hasCore) return nullptr;
    auto& cores = latestCores();
    const auto it = cores.find(settings.module);
    if (it != cores.end()) return it->second;
    if (settings.traceCoreCreation)
        platform::trace("link", QStringLiteral("no link client of %1 yet; one is made").arg(settings.module));
    return new UniCore(settings);  // registers itself; kept for the process
}

void UniCore::operation(int i, const std::vector<platform::AmfValue>& arr) {
    sendOperation(i, arr);
}

void UniCore::parseResponseData(int operationCode, int returnCode, const ParamTable& data,
                                const QString& debugMessage) {
    TarrowCore::parseResponseData(operationCode, returnCode, data, debugMessage);
    // Codes and sizes only: the table carries the payload text.
    platform::trace(
        "link",
        QStringLiteral("response to operation %1: return code %2, %3 parameters, debug text of %4 chars")
            .arg(operationCode)
            .arg(returnCode)
            .arg(data.size())
            .arg(debugMessage.size()));
    ServerResponse response(ResponseRecord{operationCode, data, returnCode, debugMessage});
    dispatchEvent(response);
}

void UniCore::parseEventData(int eventCode, const ParamTable& data) {
    TarrowCore::parseEventData(eventCode, data);
    ServerEvent event(ServerEvent::INFO, ServerEventRecord{data, eventCode});
    dispatchEvent(event);
}

}  // namespace link
