#pragma once

#include <QString>

#include <any>
#include <cstdint>
#include <functional>
#include <unordered_map>
#include <memory>
#include <vector>

#include "platform/bus/Mediator.h"
#include "platform/bus/Notification.h"
#include "platform/bus/Proxy.h"
#include "platform/bus/SimpleCommand.h"

namespace platform {

// The notification bus of the process: proxies and mediators by name, commands by
// notification name, and synchronous delivery.
//
// Delivery of one notification (a round): the commands and mediators that hear its name are
// called in the order they were registered for it, each to its end, before sendNotification
// returns. A handler may send (the nested round runs to its end at once), register and remove.
// The hearers of a round are fixed when it starts: one registered during the round is not
// called in it, but hears every later round, nested ones included; one removed during the
// round is not called after its removal. A command registered again for the same name keeps
// its place and runs the new factory. An exception thrown by a handler is caught and traced
// with the notification name; the round goes on.
//
// The facade is never destroyed: call reset() before the application object goes when
// registered objects hold Qt objects, and between tests.
class Facade {
public:
    using CommandFactory = std::function<std::unique_ptr<SimpleCommand>()>;

    static Facade& getInstance();
    Facade(const Facade&) = delete;
    Facade& operator=(const Facade&) = delete;

    // Proxies. Registering under a taken name replaces the old proxy (without its onRemove).
    void registerProxy(std::shared_ptr<Proxy> proxy);
    template <typename T = Proxy>
    std::shared_ptr<T> retrieveProxy(const QString& name) const {
        return std::dynamic_pointer_cast<T>(findProxy(name));
    }
    // Returns the removed proxy (after its onRemove), or null when none had the name.
    std::shared_ptr<Proxy> removeProxy(const QString& name);
    bool hasProxy(const QString& name) const;

    // Mediators. Registering under a taken name does nothing and returns false.
    bool registerMediator(std::shared_ptr<Mediator> mediator);
    template <typename T = Mediator>
    std::shared_ptr<T> retrieveMediator(const QString& name) const {
        return std::dynamic_pointer_cast<T>(findMediator(name));
    }
    std::shared_ptr<Mediator> removeMediator(const QString& name);
    bool hasMediator(const QString& name) const;

    // Commands: every notification of the name runs a new instance made by the factory.
    void registerCommand(const QString& notificationName, CommandFactory factory);
    template <typename T>
    void registerCommand(const QString& notificationName) {
        registerCommand(notificationName, [] { return std::make_unique<T>(); });
    }
    void removeCommand(const QString& notificationName);
    bool hasCommand(const QString& notificationName) const;

    // A name that nothing hears is dropped without effect.
    void sendNotification(const QString& name, std::any body = {}, const QString& type = {});
    void notifyObservers(const Notification& notification);

    // Forgets every proxy, mediator and command without calling onRemove (tests, shutdown).
    void reset();

private:
    Facade() = default;
    ~Facade() = default;

    // One hearer of one notification name: a command registration or a mediator.
    struct Observer {
        std::shared_ptr<Mediator> mediator;  // null for a command
        bool active = true;
    };
    struct CommandEntry {
        CommandFactory factory;
        std::shared_ptr<Observer> observer;
    };
    struct MediatorEntry {
        std::shared_ptr<Mediator> mediator;
        std::vector<std::pair<QString, std::shared_ptr<Observer>>> observers;
    };

    std::shared_ptr<Proxy> findProxy(const QString& name) const;
    std::shared_ptr<Mediator> findMediator(const QString& name) const;
    void detach(const QString& notificationName, const std::shared_ptr<Observer>& observer);
    void runCommand(const Notification& notification);

    // Names are looked up on every send and every registration. They share long prefixes
    // ("BGGameMediatorOf...") and differ towards the end, so the hash mixes the length and the
    // last units only; equal hashes are told apart by comparing the names.
    struct NameHash {
        size_t operator()(const QString& name) const noexcept {
            const qsizetype n = name.size();
            const QChar* data = name.constData();
            std::uint64_t h = 14695981039346656037ull ^ static_cast<std::uint64_t>(n);
            for (qsizetype i = n > 12 ? n - 12 : 0; i < n; ++i) h = (h ^ data[i].unicode()) * 1099511628211ull;
            return static_cast<size_t>(h);
        }
    };
    template <typename T>
    using ByName = std::unordered_map<QString, T, NameHash>;

    ByName<std::shared_ptr<Proxy>> m_proxies;
    ByName<MediatorEntry> m_mediators;
    ByName<CommandEntry> m_commands;
    ByName<std::vector<std::shared_ptr<Observer>>> m_observers;
    int m_depth = 0;
};

}  // namespace platform
