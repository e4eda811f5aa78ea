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
        m_generation = bus.proxyGeneration();
        // The name's slot stays until a reset: a change under another name costs a compare.
        if (!m_slot || m_resets != bus.resets()) {
            m_slot = bus.proxySlot(m_name);
            m_resets = bus.resets();
            if (!m_slot) {
                m_proxy.reset();
                m_raw = nullptr;
                m_found = nullptr;
                return;
            }
        } else if (m_slot->version == m_version) {
            return;
        }
        m_version = m_slot->version;
        const std::shared_ptr<Proxy>& found = m_slot->proxy;
        // Still the object found last: no cast again. The weak pointer holds that object's
        // control block, so an equal one is the same object.
        if (found && found.get() == m_found && !found.owner_before(m_proxy) && !m_proxy.owner_before(found))
            return;
        const std::shared_ptr<T> proxy = std::dynamic_pointer_cast<T>(found);
        m_proxy = proxy;
        m_raw = proxy.get();
        m_found = proxy ? found.get() : nullptr;
    }

    QString m_name;
    mutable std::weak_ptr<T> m_proxy;
    // The facade holds what this points at for as long as the generation stays.
    mutable T* m_raw = nullptr;
    mutable const Proxy* m_found = nullptr;  // the same object as m_raw, as the facade holds it
    mutable std::uint64_t m_generation = 0;
    // Valid while the facade's reset count stays m_resets.
    mutable const Facade::ProxySlot* m_slot = nullptr;
    mutable std::uint64_t m_resets = 0;
    mutable std::uint64_t m_version = 0;
};

}  // namespace platform
