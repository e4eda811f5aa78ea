#include "platform/bus/Facade.h"

#include <QVarLengthArray>

#include <algorithm>
#include <exception>

#include "platform/Trace.h"

namespace platform {
namespace {

// Deeper nesting than this is a send loop between handlers; it would end in a stack overflow.
constexpr int maxNesting = 200;

// `what` names the handler for the trace line; it is called only when the handler threw, so
// a delivery builds no text.
template <typename What, typename Fn>
void guardedAs(What&& what, const QString& notificationName, Fn&& fn) {
    try {
        fn();
    } catch (const std::exception& e) {
        trace("bus", QStringLiteral("%1 for \"%2\" threw: %3")
                         .arg(what(), notificationName, QString::fromUtf8(e.what())));
    } catch (...) {
        trace("bus", QStringLiteral("%1 for \"%2\" threw").arg(what(), notificationName));
    }
}

template <typename Fn>
void guarded(const QString& what, const QString& notificationName, Fn&& fn) {
    guardedAs([&what] { return what; }, notificationName, std::forward<Fn>(fn));
}

}  // namespace

Facade& Notifier::facade() const {
    return Facade::getInstance();
}

void Notifier::sendNotification(const QString& name, std::any body, const QString& type) const {
    Facade::getInstance().sendNotification(name, std::move(body), type);
}

Facade& Facade::getInstance() {
    // Never destroyed: registered objects may hold Qt objects that must not outlive the
    // application, and static destruction runs after it.
    static Facade* instance = new Facade;
    return *instance;
}

// Proxies

void Facade::registerProxy(std::shared_ptr<Proxy> proxy) {
    if (!proxy) return;
    const QString name = proxy->name();
    m_proxies[name] = proxy;
    guarded(QStringLiteral("onRegister of proxy \"%1\"").arg(name), name, [&] { proxy->onRegister(); });
}

std::shared_ptr<Proxy> Facade::findProxy(const QString& name) const {
    const auto it = m_proxies.find(name);
    return it == m_proxies.end() ? nullptr : it->second;
}

std::shared_ptr<Proxy> Facade::removeProxy(const QString& name) {
    const auto it = m_proxies.find(name);
    if (it == m_proxies.end()) return nullptr;
    std::shared_ptr<Proxy> proxy = std::move(it->second);
    m_proxies.erase(it);
    guarded(QStringLiteral("onRemove of proxy \"%1\"").arg(name), name, [&] { proxy->onRemove(); });
    return proxy;
}

bool Facade::hasProxy(const QString& name) const {
    return m_proxies.contains(name);
}

// Mediators

bool Facade::registerMediator(std::shared_ptr<Mediator> mediator) {
    if (!mediator) return false;
    const QString name = mediator->name();
    if (m_mediators.contains(name)) {
        trace("bus", QStringLiteral("mediator \"%1\" is registered already").arg(name));
        return false;
    }
    QStringList interests;
    guarded(QStringLiteral("interests of mediator \"%1\"").arg(name), name,
            [&] { interests = mediator->listNotificationInterests(); });
    interests.removeDuplicates();
    MediatorEntry& entry = m_mediators[name];
    entry.mediator = mediator;
    for (const QString& interest : interests) {
        auto observer = std::make_shared<Observer>(Observer{mediator, true});
        m_observers[interest].push_back(observer);
        entry.observers.emplace_back(interest, std::move(observer));
    }
    guarded(QStringLiteral("onRegister of mediator \"%1\"").arg(name), name, [&] { mediator->onRegister(); });
    return true;
}

std::shared_ptr<Mediator> Facade::findMediator(const QString& name) const {
    const auto it = m_mediators.find(name);
    return it == m_mediators.end() ? nullptr : it->second.mediator;
}

std::shared_ptr<Mediator> Facade::removeMediator(const QString& name) {
    const auto it = m_mediators.find(name);
    if (it == m_mediators.end()) return nullptr;
    MediatorEntry entry = std::move(it->second);
    m_mediators.erase(it);
    for (const auto& [interest, observer] : entry.observers) detach(interest, observer);
    guarded(QStringLiteral("onRemove of mediator \"%1\"").arg(name), name,
            [&] { entry.mediator->onRemove(); });
    return entry.mediator;
}

bool Facade::hasMediator(const QString& name) const {
    return m_mediators.contains(name);
}

// Commands

void Facade::registerCommand(const QString& notificationName, CommandFactory factory) {
    if (!factory) return;
    auto it = m_commands.find(notificationName);
    if (it != m_commands.end()) {
        it->second.factory = std::move(factory);
        return;
    }
    auto observer = std::make_shared<Observer>();
    m_observers[notificationName].push_back(observer);
    m_commands.emplace(notificationName, CommandEntry{std::move(factory), std::move(observer)});
}

void Facade::removeCommand(const QString& notificationName) {
    const auto it = m_commands.find(notificationName);
    if (it == m_commands.end()) return;
    const std::shared_ptr<Observer> observer = it->second.observer;
    m_commands.erase(it);
    detach(notificationName, observer);
}

bool Facade::hasCommand(const QString& notificationName) const {
    return m_commands.contains(notificationName);
}

void Facade::detach(const QString& notificationName, const std::shared_ptr<Observer>& observer) {
    observer->active = false;
    const auto it = m_observers.find(notificationName);
    if (it == m_observers.end()) return;
    // An emptied list stays, with its storage, for the next registration under the name.
    std::erase(it->second, observer);
}

// Delivery

void Facade::sendNotification(const QString& name, std::any body, const QString& type) {
    notifyObservers(Notification(name, std::move(body), type));
}

void Facade::notifyObservers(const Notification& notification) {
    const auto it = m_observers.find(notification.name());
    if (it == m_observers.end() || it->second.empty()) return;
    if (m_depth >= maxNesting) {
        trace("bus", QStringLiteral("\"%1\" dropped: notifications nested %2 deep")
                         .arg(notification.name())
                         .arg(m_depth));
        return;
    }
    // The round's hearers, kept inline for the usual few.
    const QVarLengthArray<std::shared_ptr<Observer>, 4> hearers(it->second.begin(), it->second.end());
    ++m_depth;
    for (const std::shared_ptr<Observer>& observer : hearers) {
        if (!observer->active) continue;  // removed during this round
        if (observer->mediator) {
            const std::shared_ptr<Mediator> mediator = observer->mediator;  // alive even if removed inside
            guardedAs([&mediator] { return QStringLiteral("mediator \"%1\"").arg(mediator->name()); },
                      notification.name(), [&] { mediator->handleNotification(notification); });
        } else {
            runCommand(notification);
        }
    }
    --m_depth;
}

void Facade::runCommand(const Notification& notification) {
    const auto it = m_commands.find(notification.name());
    if (it == m_commands.end()) return;
    const CommandFactory factory = it->second.factory;  // the command may replace or remove itself
    guardedAs([] { return QStringLiteral("command"); }, notification.name(), [&] {
        const std::unique_ptr<SimpleCommand> command = factory();
        if (command) command->execute(notification);
    });
}

void Facade::reset() {
    for (auto& [name, observers] : m_observers)
        for (const auto& observer : observers) observer->active = false;
    m_observers.clear();
    m_commands.clear();
    m_mediators.clear();
    m_proxies.clear();
}

}  // namespace platform
