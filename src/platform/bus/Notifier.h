#pragma once

#include <QString>

#include <any>

namespace platform {

class Facade;

// Base of proxies, mediators and commands: the way to the process's bus.
class Notifier {
public:
    virtual ~Notifier() = default;

protected:
    Facade& facade() const;
    void sendNotification(const QString& name) const;
    void sendNotification(const QString& name, std::any body, const QString& type = {}) const;
};

}  // namespace platform
