/*
 * Keeps listeners in order of registration and delivers events to them, climbing through the
 * parents when an event bubbles. dispatchEvent() fixes the path of nodes, and deliver() takes a
 * snapshot of each node's matching listeners when its turn comes. Listeners may therefore add or
 * remove others, or destroy a dispatcher, in the middle of a dispatch. The removed flags on
 * entries and the alive token of each node tell the running loops what to skip.
 */
#include "platform/EventDispatcher.h"

#include <algorithm>
#include <exception>

#include "platform/Trace.h"

namespace platform {

EventDispatcher::EventDispatcher() : m_alive(std::make_shared<bool>(true)) {}

EventDispatcher::~EventDispatcher() {
    *m_alive = false;
    // A delivery still in progress holds these entries in its snapshot, and the flag makes it pass
    // over them.
    for (auto& e : m_entries) e->removed = true;
}

void EventDispatcher::addEventListener(const QString& type, ListenerKey key, Listener listener) {
    // A repeated type and key keeps the first listener and drops the new one.
    for (const auto& e : m_entries)
        if (!e->removed && e->key == key && e->type == type) return;
    m_entries.push_back(std::make_shared<Entry>(Entry{type, key, std::move(listener)}));
}

void EventDispatcher::removeEventListener(const QString& type, ListenerKey key) {
    std::erase_if(m_entries, [&](const std::shared_ptr<Entry>& e) {
        if (e->key != key || e->type != type) return false;
        // Erasing alone would not reach a snapshot already taken, so the entry is flagged as well.
        e->removed = true;
        return true;
    });
}

void EventDispatcher::removeEventListeners(ListenerKey key) {
    std::erase_if(m_entries, [&](const std::shared_ptr<Entry>& e) {
        if (e->key != key) return false;
        e->removed = true;
        return true;
    });
}

bool EventDispatcher::hasEventListener(const QString& type) const {
    return std::any_of(m_entries.begin(), m_entries.end(),
                       [&](const std::shared_ptr<Entry>& e) { return !e->removed && e->type == type; });
}

void EventDispatcher::dispatchEvent(const QString& type, const QVariant& data) {
    Event event(type, false, data);
    dispatchEvent(event);
}

void EventDispatcher::dispatchEvent(Event& event) {
    event.m_target = this;
    // Cleared so that an event object stopped earlier can be dispatched again.
    event.m_stopped = false;
    // The bubbling path is fixed before delivery, like the snapshot of listeners: a node that
    // leaves its parent during dispatch does not change where this event goes.
    std::vector<std::pair<EventDispatcher*, std::weak_ptr<bool>>> path;
    for (EventDispatcher* node = this; node; node = event.bubbles() ? node->eventParent() : nullptr)
        path.emplace_back(node, node->m_alive);
    for (auto& [node, alive] : path) {
        auto token = alive.lock();
        // The flag is tested too, because an outer dispatch still busy with the node can keep its
        // token alive after the node is destroyed.
        if (!token || !*token) continue;
        event.m_currentTarget = node;
        node->deliver(event);
        // Stopping takes effect between nodes; the other listeners of the current node have
        // already run.
        if (event.isPropagationStopped()) break;
    }
    event.m_currentTarget = nullptr;
}

void EventDispatcher::deliver(Event& event) {
    std::vector<std::shared_ptr<Entry>> snapshot;
    for (const auto& e : m_entries)
        if (e->type == event.type()) snapshot.push_back(e);
    for (const auto& e : snapshot) {
        if (e->removed) continue;
        // One listener's exception is traced here, so the listeners after it still get the event.
        try {
            e->listener(event);
        } catch (const std::exception& ex) {
            trace("events", QStringLiteral("listener for \"%1\" failed: %2").arg(event.type(), QString::fromUtf8(ex.what())));
        } catch (...) {
            trace("events", QStringLiteral("listener for \"%1\" failed with an unknown exception").arg(event.type()));
        }
    }
}

}  // namespace platform
