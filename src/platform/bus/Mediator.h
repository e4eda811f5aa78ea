#pragma once

#include <QString>
#include <QStringList>

#include <any>

#include "platform/bus/Notification.h"
#include "platform/bus/Notifier.h"

namespace platform {

// A view's agent on the bus: it names the notifications it hears and handles them.
// The interests are read once, when the mediator is registered.
class Mediator : public Notifier {
public:
    explicit Mediator(QString name, std::any viewComponent = {})
        : m_name(std::move(name)), m_viewComponent(std::move(viewComponent)) {}

    const QString& name() const { return m_name; }
    const std::any& viewComponent() const { return m_viewComponent; }
    void setViewComponent(std::any view) { m_viewComponent = std::move(view); }
    // The view when it was given as exactly a T*, else null.
    template <typename T>
    T* viewAs() const {
        T* const* view = std::any_cast<T*>(&m_viewComponent);
        return view ? *view : nullptr;
    }

    virtual QStringList listNotificationInterests() const { return {}; }
    virtual void handleNotification(const Notification& /*notification*/) {}
    // Called by the facade right after registering and right after removing.
    virtual void onRegister() {}
    virtual void onRemove() {}

private:
    QString m_name;
    std::any m_viewComponent;
};

}  // namespace platform
