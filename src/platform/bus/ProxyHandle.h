#pragma once

#include <QString>

#include <cstdint>
#include <memory>

#include "platform/bus/Facade.h"

namespace platform {

// A proxy looked up by name once and then reused until a proxy is registered or removed: for
// handlers that fetch the same proxy on every notification. Gives what retrieveProxy<T> gives.
// It holds the proxy weakly, so a removed proxy is not kept alive by it.
template <typename T>
class ProxyHandle {
public:
    explicit ProxyHandle(QString name) : m_name(std::move(name)) {}

    std::shared_ptr<T> get() const {
        const Facade& bus = Facade::getInstance();
        if (m_generation != bus.proxyGeneration()) {
            m_proxy = bus.retrieveProxy<T>(m_name);
            m_generation = bus.proxyGeneration();
        }
        return m_proxy.lock();
    }

private:
    QString m_name;
    mutable std::weak_ptr<T> m_proxy;
    mutable std::uint64_t m_generation = 0;
};

}  // namespace platform
