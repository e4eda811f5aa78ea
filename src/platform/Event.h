#pragma once

#include <QString>
#include <QVariant>

namespace platform {

class EventDispatcher;

// An event by type name. Payloads live in subclasses (or in data() for plain values);
// listeners dynamic_cast to the subclass they expect.
class Event {
public:
    explicit Event(QString type, bool bubbles = false, QVariant data = {})
        : m_type(std::move(type)), m_bubbles(bubbles), m_data(std::move(data)) {}
    virtual ~Event() = default;

    const QString& type() const { return m_type; }
    bool bubbles() const { return m_bubbles; }
    const QVariant& data() const { return m_data; }

    EventDispatcher* target() const { return m_target; }
    EventDispatcher* currentTarget() const { return m_currentTarget; }

    void stopPropagation() { m_stopped = true; }
    bool isPropagationStopped() const { return m_stopped; }

private:
    friend class EventDispatcher;
    QString m_type;
    bool m_bubbles = false;
    QVariant m_data;
    EventDispatcher* m_target = nullptr;
    EventDispatcher* m_currentTarget = nullptr;
    bool m_stopped = false;
};

}  // namespace platform
