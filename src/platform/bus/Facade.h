#pragma once

#include <QString>

#include <any>
#include <cstdint>
#include <cstring>
#include <functional>
#include <unordered_map>
#include <memory>
#include <type_traits>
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
// with the notification name; the round goes on with the next hearer.
//
// A round walks the name's own list by index up to the length it had at the start, so a send
// copies nothing: a hearer added meanwhile stands past that length, and one removed while any
// round runs leaves an empty slot that is swept out when the outermost round ends.
//
// The facade is never destroyed: call reset() before the application object goes when
// registered objects hold Qt objects, and between tests.
class Facade {
public:
    using CommandFactory = std::function<std::unique_ptr<SimpleCommand>()>;

    static Facade& getInstance() {
        // Never destroyed: registered objects may hold Qt objects that must not outlive the
        // application, and static destruction runs after it.
        static Facade* const instance = new Facade;
        return *instance;
    }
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
    // Registering the same class again under a registered name costs a compare; a removed
    // registration is kept as a free slot so that registering it again allocates nothing.
    void registerCommand(const QString& notificationName, CommandFactory factory);
    template <typename T>
    void registerCommand(const QString& notificationName) {
        constexpr bool reusable = requires { requires T::REUSABLE; };
        constexpr Maker make = &makeCommand<T>;
        // The same class registered again under a recent name: nothing to do (every hover does it).
        if (const CommandEntry* entry = m_recentCommands.find(notificationName);
            entry && entry->registered && entry->make == make)
            return;
        attachCommand(notificationName, make, reusable, {});
    }
    void removeCommand(const QString& notificationName);
    bool hasCommand(const QString& notificationName) const;

    // A name that nothing hears is dropped without effect. Without a body nothing is moved or
    // destroyed for one.
    void sendNotification(const QString& name);
    void sendNotification(const QString& name, std::any body, const QString& type = {});
    // A body of any other type is built straight into the notification, after the look-up and
    // only when something hears the name; a const char* text becomes a QString, as above.
    template <typename Body>
        requires(!std::is_same_v<std::decay_t<Body>, std::any>)
    void sendNotification(const QString& name, Body&& body, const QString& type = {}) {
        Hearers* const found = hearersOf(name);
        if (!found || found->empty()) return;
        using Kept = std::decay_t<Body>;
        if constexpr (std::is_same_v<Kept, const char*>) {
            deliverBuilt(*found, Notification(name, std::in_place_type<QString>, type, QString::fromUtf8(body)));
        } else {
            deliverBuilt(*found, Notification(name, std::in_place_type<Kept>, type, std::forward<Body>(body)));
        }
    }
    void notifyObservers(const Notification& notification);

    // Forgets every proxy, mediator and command without calling onRemove (tests, shutdown).
    void reset();

    // Changes whenever a proxy is registered or removed, so a cached look-up knows to redo itself.
    std::uint64_t proxyGeneration() const { return m_proxyGeneration; }
    // Where a name's proxy is kept: the slot stays from the name's first registration until
    // reset(), through removals and replacements, and takes a new version with each of them.
    struct ProxySlot {
        std::shared_ptr<Proxy> proxy;  // null while removed
        std::uint64_t version = 0;
    };
    // The name's slot, or null when the name was not registered since the last reset.
    const ProxySlot* proxySlot(const QString& name) const;
    // Changes with every reset(), which takes every slot away.
    std::uint64_t resets() const { return m_resets; }

private:
    Facade() = default;
    ~Facade() = default;

    using Maker = std::unique_ptr<SimpleCommand> (*)();
    // One function per class, so its address tells the class.
    template <typename T>
    static std::unique_ptr<SimpleCommand> makeCommand() {
        return std::make_unique<T>();
    }
    struct CommandEntry;
    struct Observer;
    using Hearers = std::vector<Observer*>;

    // One hearer of one notification name: a command registration or a mediator. A mediator's
    // observer dropped while a round runs is retired and freed only when the outermost round
    // ends, so the mediator outlives a call that removed it.
    struct Observer {
        std::shared_ptr<Mediator> mediator;  // null for a command
        CommandEntry* command = nullptr;
        bool active = true;
    };
    // A command's slot under its name. It stays when the command is removed (registered false)
    // and goes only with reset(), so observers may point at it.
    struct CommandEntry {
        Maker make = nullptr;    // a registration by class; the function identifies the class
        bool reusable = false;   // the class runs one instance again
        std::unique_ptr<SimpleCommand> idle;  // that instance between runs
        CommandFactory factory;  // a registration by factory, when make is null
        bool registered = false;
        std::unique_ptr<Observer> observer;  // one for the slot's life, listed while registered
        Hearers* hearers = nullptr;  // the name's list in m_observers
    };
    struct MediatorEntry {
        std::shared_ptr<Mediator> mediator;
        std::vector<std::pair<Hearers*, std::unique_ptr<Observer>>> observers;
    };

    void attachCommand(const QString& notificationName, Maker make, bool reusable, CommandFactory factory);
    std::shared_ptr<Proxy> findProxy(const QString& name) const;
    std::shared_ptr<Mediator> findMediator(const QString& name) const;
    void retire(std::unique_ptr<Observer> observer);
    // Inlined into the sends: a hover's round makes four of these calls.
    [[gnu::always_inline]] inline void runCommand(CommandEntry& entry, const Notification& notification);

    // Names are looked up on every send and every registration. They share long prefixes
    // ("BGGameMediatorOf...") and differ towards the end, so the hash mixes the length and the
    // last eight units only; equal hashes are told apart by comparing the names. Copies of one
    // name share their text, so most compares end at the pointer.
    struct NameHash {
        size_t operator()(const QString& name) const noexcept {
            const qsizetype n = name.size();
            const QChar* data = name.constData();
            std::uint64_t h = 0x9e3779b97f4a7c15ull * (static_cast<std::uint64_t>(n) + 1);
            if (n >= 8) {
                std::uint64_t tail[2];
                std::memcpy(tail, data + n - 8, sizeof tail);
                h ^= (tail[0] * 0xff51afd7ed558ccdull) ^ (tail[1] * 0xc4ceb9fe1a85ec53ull);
            } else {
                for (qsizetype i = 0; i < n; ++i) h = (h ^ data[i].unicode()) * 1099511628211ull;
            }
            return static_cast<size_t>(h ^ (h >> 31));
        }
    };
    struct NameEqual {
        bool operator()(const QString& a, const QString& b) const noexcept {
            return a.size() == b.size() && (a.constData() == b.constData() || QStringView(a) == QStringView(b));
        }
    };
    template <typename T>
    using ByName = std::unordered_map<QString, T, NameHash, NameEqual>;

    // The last few names found in a map, by where their text lies: a hit costs a compare where
    // the map costs a division. The slot holds a copy of the name, so its text stays where it
    // is; the targets are map values, which stay in place until reset().
    // Where a name's text lies, null for an empty one (constData() would test for that).
    static const char16_t* textOf(const QString& name) { return name.data_ptr().data(); }
    template <typename T>
    class RecentNames {
    public:
        // The same text at the same place is the same name: no compare of the units.
        T* find(const QString& name) const {
            const Slot& slot = m_slots[slotOf(name)];
            if (textOf(slot.name) != textOf(name) || slot.name.size() != name.size()) return nullptr;
            return slot.target;
        }
        void put(const QString& name, T* target) {
            Slot& slot = m_slots[slotOf(name)];
            slot.name = name;
            slot.target = target;
        }
        void clear() {
            for (Slot& slot : m_slots) slot = Slot{};
        }

    private:
        struct Slot {
            QString name;
            T* target = nullptr;
        };
        static size_t slotOf(const QString& name) {
            return (reinterpret_cast<std::uintptr_t>(textOf(name)) >> 4) % SLOTS;
        }
        static constexpr size_t SLOTS = 16;
        Slot m_slots[SLOTS];
    };
    // A recent name is found inline; the maps are searched out of line.
    Hearers* hearersOf(const QString& name) {
        Hearers* hearers = m_recentHearers.find(name);
        return hearers ? hearers : findHearers(name);
    }
    CommandEntry* commandOf(const QString& name) {
        CommandEntry* entry = m_recentCommands.find(name);
        return entry ? entry : findCommand(name);
    }
    Hearers* findHearers(const QString& name);
    CommandEntry* findCommand(const QString& name);
    [[gnu::always_inline]] inline void deliver(Hearers& hearers, const Notification& notification);
    void deliverBuilt(Hearers& hearers, const Notification& notification);
    // Takes an observer out of its list: at once when no round runs, else it leaves an empty
    // slot for the end of the outermost round to sweep.
    void unlist(Hearers& hearers, const Observer* observer);
    void endOfOutermostRound();
    void traceThrow(const Observer& observer, const QString& notificationName, const QString& what);

    ByName<ProxySlot> m_proxies;
    ByName<MediatorEntry> m_mediators;
    ByName<CommandEntry> m_commands;
    ByName<Hearers> m_observers;
    RecentNames<Hearers> m_recentHearers;
    RecentNames<CommandEntry> m_recentCommands;
    // Kept while a round runs: observers dropped in it, the lists and commands forgotten by a
    // reset in it, and the lists left with empty slots.
    std::vector<std::unique_ptr<Observer>> m_retired;
    std::vector<std::unique_ptr<ByName<CommandEntry>>> m_retiredCommands;
    std::vector<std::unique_ptr<ByName<Hearers>>> m_retiredHearers;
    std::vector<Hearers*> m_unswept;
    bool m_endOfRoundWork = false;  // any of the four above is not empty
    int m_depth = 0;
    std::uint64_t m_proxyGeneration = 1;
    std::uint64_t m_resets = 0;
};

}  // namespace platform
