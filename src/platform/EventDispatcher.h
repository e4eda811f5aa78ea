#pragma once

#include <QString>

#include <functional>
#include <memory>
#include <vector>

#include "platform/Event.h"

namespace platform {

// Identifies a listener: usually the object that registers it (`this`). One listener per
// (type, key): adding again with the same key keeps the first.
using ListenerKey = const void*;
using Listener = std::function<void(Event&)>;

// Listeners by event type. Dispatch walks a snapshot, so listeners may add or remove listeners,
// and the target may leave its parent or be destroyed, while an event is being delivered; a
// listener removed during dispatch is not called afterwards. A listener's exception is caught and
// traced with the event type; it never ends the process.
class EventDispatcher {
public:
    EventDispatcher();
    virtual ~EventDispatcher();
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;

    void addEventListener(const QString& type, ListenerKey key, Listener listener);
    void removeEventListener(const QString& type, ListenerKey key);
    // Removes every listener registered with this key, of any type.
    void removeEventListeners(ListenerKey key);
    bool hasEventListener(const QString& type) const;

    // Delivers to this object, then (for a bubbling event) to each eventParent() in turn.
    void dispatchEvent(Event& event);
    void dispatchEvent(const QString& type, const QVariant& data = {});

protected:
    // The next object on the bubbling path (display containers); nullptr ends it.
    virtual EventDispatcher* eventParent() const { return nullptr; }

private:
    struct Entry {
        QString type;
        ListenerKey key;
        Listener listener;
        bool removed = false;
    };
    void deliver(Event& event);

    std::vector<std::shared_ptr<Entry>> m_entries;
    std::shared_ptr<bool> m_alive;
};

}  // namespace platform
