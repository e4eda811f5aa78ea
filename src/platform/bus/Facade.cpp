#include "platform/bus/Facade.h"

#include <algorithm>
#include <exception>
#include <utility>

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

// Out of line, so the inlined delivery carries no text building.
[[gnu::noinline, gnu::cold]] void traceTooDeep(const QString& notificationName, int depth) {
    trace("bus", QStringLiteral("\"%1\" dropped: notifications nested %2 deep").arg(notificationName).arg(depth));
}

}  // namespace

Facade& Notifier::facade() const {
    return Facade::getInstance();
}

void Notifier::sendNotification(const QString& name) const {
    Facade::getInstance().sendNotification(name);
}

void Notifier::sendNotification(const QString& name, std::any body, const QString& type) const {
    Facade::getInstance().sendNotification(name, std::move(body), type);
}

// Proxies

void Facade::registerProxy(std::shared_ptr<Proxy> proxy) {
    if (!proxy) return;
    const QString name = proxy->name();
    ProxySlot& slot = m_proxies[name];
    slot.proxy = proxy;
    slot.version = ++m_proxyGeneration;
    guardedAs([&name] { return QStringLiteral("onRegister of proxy \"%1\"").arg(name); }, name,
              [&] { proxy->onRegister(); });
}

std::shared_ptr<Proxy> Facade::findProxy(const QString& name) const {
    const auto it = m_proxies.find(name);
    return it == m_proxies.end() ? nullptr : it->second.proxy;
}

const Facade::ProxySlot* Facade::proxySlot(const QString& name) const {
    const auto it = m_proxies.find(name);
    return it == m_proxies.end() ? nullptr : &it->second;
}

std::shared_ptr<Proxy> Facade::removeProxy(const QString& name) {
    const auto it = m_proxies.find(name);
    if (it == m_proxies.end() || !it->second.proxy) return nullptr;
    // The slot stays for the handles that know it.
    std::shared_ptr<Proxy> proxy = std::exchange(it->second.proxy, nullptr);
    it->second.version = ++m_proxyGeneration;
    guardedAs([&name] { return QStringLiteral("onRemove of proxy \"%1\"").arg(name); }, name,
              [&] { proxy->onRemove(); });
    return proxy;
}

bool Facade::hasProxy(const QString& name) const {
    const auto it = m_proxies.find(name);
    return it != m_proxies.end() && it->second.proxy;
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
    guardedAs([&name] { return QStringLiteral("interests of mediator \"%1\"").arg(name); }, name,
              [&] { interests = mediator->listNotificationInterests(); });
    interests.removeDuplicates();
    MediatorEntry& entry = m_mediators[name];
    entry.mediator = mediator;
    for (const QString& interest : interests) {
        Hearers& hearers = m_observers[interest];
        auto observer = std::make_unique<Observer>(Observer{mediator, nullptr, true});
        hearers.push_back(observer.get());
        entry.observers.emplace_back(&hearers, std::move(observer));
    }
    guardedAs([&name] { return QStringLiteral("onRegister of mediator \"%1\"").arg(name); }, name,
              [&] { mediator->onRegister(); });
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
    for (auto& [hearers, observer] : entry.observers) {
        observer->active = false;
        unlist(*hearers, observer.get());
        retire(std::move(observer));
    }
    guardedAs([&name] { return QStringLiteral("onRemove of mediator \"%1\"").arg(name); }, name,
              [&] { entry.mediator->onRemove(); });
    return entry.mediator;
}

bool Facade::hasMediator(const QString& name) const {
    return m_mediators.contains(name);
}

// Commands

void Facade::registerCommand(const QString& notificationName, CommandFactory factory) {
    if (!factory) return;
    attachCommand(notificationName, nullptr, false, std::move(factory));
}

Facade::Hearers* Facade::findHearers(const QString& name) {
    const auto it = m_observers.find(name);
    if (it == m_observers.end()) return nullptr;
    m_recentHearers.put(name, &it->second);
    return &it->second;
}

Facade::CommandEntry* Facade::findCommand(const QString& name) {
    const auto it = m_commands.find(name);
    if (it == m_commands.end()) return nullptr;
    m_recentCommands.put(name, &it->second);
    return &it->second;
}

void Facade::attachCommand(const QString& notificationName, Maker make, bool reusable, CommandFactory factory) {
    CommandEntry* found = commandOf(notificationName);
    CommandEntry& entry = found ? *found : m_commands.try_emplace(notificationName).first->second;
    if (!make || entry.make != make) {
        entry.make = make;
        entry.reusable = reusable;
        entry.idle.reset();
        entry.factory = std::move(factory);
    }
    if (entry.registered) return;  // keeps its place
    entry.registered = true;
    if (!entry.hearers) entry.hearers = &m_observers[notificationName];
    // A removal left no slot of a running round pointing at the observer, so it is listed again.
    if (!entry.observer) entry.observer = std::make_unique<Observer>();
    entry.observer->command = &entry;
    entry.observer->active = true;
    entry.hearers->push_back(entry.observer.get());
}

void Facade::removeCommand(const QString& notificationName) {
    CommandEntry* found = commandOf(notificationName);
    if (!found || !found->registered) return;
    CommandEntry& entry = *found;
    entry.registered = false;
    entry.factory = nullptr;  // lets go of what the factory holds
    entry.observer->active = false;
    unlist(*entry.hearers, entry.observer.get());
}

bool Facade::hasCommand(const QString& notificationName) const {
    const auto it = m_commands.find(notificationName);
    return it != m_commands.end() && it->second.registered;
}

void Facade::retire(std::unique_ptr<Observer> observer) {
    if (m_depth == 0) return;
    m_retired.push_back(std::move(observer));
    m_endOfRoundWork = true;
}

void Facade::unlist(Hearers& hearers, const Observer* observer) {
    if (m_depth == 0) {
        // An emptied list stays, with its storage, for the next registration under the name.
        std::erase(hearers, observer);
        return;
    }
    const auto it = std::find(hearers.begin(), hearers.end(), observer);
    if (it == hearers.end()) return;
    *it = nullptr;
    if (m_unswept.empty() || m_unswept.back() != &hearers) m_unswept.push_back(&hearers);
    m_endOfRoundWork = true;
}

// Delivery

void Facade::runCommand(CommandEntry& entry, const Notification& notification) {
    std::unique_ptr<SimpleCommand> command;
    const Maker make = entry.make;
    if (make) {
        command = entry.idle ? std::move(entry.idle) : make();
    } else if (entry.factory) {
        const CommandFactory factory = entry.factory;  // it may replace or remove itself
        command = factory();
    }
    if (!command) return;
    command->execute(notification);
    // Kept for the next run unless the run put another class under the name.
    if (entry.reusable && entry.make == make && !entry.idle) entry.idle = std::move(command);
}

void Facade::deliver(Hearers& hearers, const Notification& notification) {
    if (m_depth >= maxNesting) {
        traceTooDeep(notification.name(), m_depth);
        return;
    }
    ++m_depth;
    // By index: a handler may add to the list (and move its storage); those past the start's
    // length join from the next round. The list itself lives to the outermost round's end.
    const size_t count = hearers.size();
    for (size_t i = 0; i < count; ++i) {
        Observer* const observer = hearers[i];
        if (!observer || !observer->active) continue;  // removed during a round
        try {
            if (Mediator* const mediator = observer->mediator.get()) {
                mediator->handleNotification(notification);
            } else {
                runCommand(*observer->command, notification);
            }
        } catch (const std::exception& e) {
            traceThrow(*observer, notification.name(), QString::fromUtf8(e.what()));
        } catch (...) {
            traceThrow(*observer, notification.name(), {});
        }
    }
    if (--m_depth == 0 && m_endOfRoundWork) endOfOutermostRound();
}

void Facade::sendNotification(const QString& name) {
    Hearers* const found = hearersOf(name);
    if (!found || found->empty()) return;
    deliver(*found, Notification(name));
}

void Facade::sendNotification(const QString& name, std::any body, const QString& type) {
    // Nothing is built for a name that nothing hears.
    Hearers* const found = hearersOf(name);
    if (!found || found->empty()) return;
    deliver(*found, Notification(name, std::move(body), type));
}

void Facade::deliverBuilt(Hearers& hearers, const Notification& notification) {
    deliver(hearers, notification);
}

void Facade::notifyObservers(const Notification& notification) {
    Hearers* const found = hearersOf(notification.name());
    if (!found || found->empty()) return;
    deliver(*found, notification);
}

void Facade::traceThrow(const Observer& observer, const QString& notificationName, const QString& what) {
    // The observer outlives the round: a mediator's is retired, a command's stays with its slot.
    const QString who = observer.mediator ? QStringLiteral("mediator \"%1\"").arg(observer.mediator->name())
                                          : QStringLiteral("command");
    trace("bus", what.isNull() ? QStringLiteral("%1 for \"%2\" threw").arg(who, notificationName)
                               : QStringLiteral("%1 for \"%2\" threw: %3").arg(who, notificationName, what));
}

void Facade::endOfOutermostRound() {
    m_endOfRoundWork = false;
    for (Hearers* hearers : m_unswept) std::erase(*hearers, nullptr);
    m_unswept.clear();
    // Freed outside the facade's lists: a destructor may use the bus.
    const auto retired = std::move(m_retired);
    const auto retiredCommands = std::move(m_retiredCommands);
    const auto retiredHearers = std::move(m_retiredHearers);
    m_retired.clear();
    m_retiredCommands.clear();
    m_retiredHearers.clear();
}

void Facade::reset() {
    for (auto& [name, observers] : m_observers)
        for (Observer* observer : observers)
            if (observer) observer->active = false;
    for (auto& [name, entry] : m_mediators)
        for (auto& [hearers, observer] : entry.observers) retire(std::move(observer));
    m_recentHearers.clear();
    m_recentCommands.clear();
    m_unswept.clear();
    if (m_depth > 0) {
        // A running round still walks a list and points at the commands' slots. Moved whole,
        // the maps keep their nodes where they are.
        m_retiredHearers.push_back(std::make_unique<ByName<Hearers>>(std::move(m_observers)));
        m_retiredCommands.push_back(std::make_unique<ByName<CommandEntry>>(std::move(m_commands)));
        m_endOfRoundWork = true;
    }
    m_observers.clear();
    m_commands.clear();
    m_mediators.clear();
    m_proxies.clear();
    ++m_proxyGeneration;
    ++m_resets;
}

}  // namespace platform
