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
        refresh();
        return m_proxy.lock();
    }
    // The proxy without a share in it (no atomic counting): valid only until the next proxy is
    // registered or removed, or the next notification is sent (its handlers may do either).
    T* peek() const {
        refresh();
        return m_raw;
    }

private:
    void refresh() const {
        const Facade& bus = Facade::getInstance();
        if (m_generation == bus.proxyGeneration()) return;
        const std::shared_ptr<T> proxy = bus.retrieveProxy<T>(m_name);
        m_proxy = proxy;
        m_raw = proxy.get();
        m_generation = bus.proxyGeneration();
    }

    QString m_name;
    mutable std::weak_ptr<T> m_proxy;
    // The facade holds what this points at for as long as the generation stays.
    mutable T* m_raw = nullptr;
    mutable std::uint64_t m_generation = 0;
};

}  // namespace platform
