#pragma once

#include <QString>

#include <any>

#include "platform/bus/Notifier.h"

namespace platform {

// State on the bus, registered under its name. Subclasses usually keep typed fields and
// leave data() empty.
class Proxy : public Notifier {
public:
    explicit Proxy(QString name, std::any data = {}) : m_name(std::move(name)), m_data(std::move(data)) {}

    const QString& name() const { return m_name; }
    const std::any& data() const { return m_data; }
    void setData(std::any data) { m_data = std::move(data); }

    // Called by the facade right after registering and right after removing.
    virtual void onRegister() {}
    virtual void onRemove() {}

private:
    QString m_name;
    std::any m_data;
};

}  // namespace platform
