#pragma once

#include <QLocalServer>
#include <QString>
#include <QStringList>

#include <sys/types.h>

#include <functional>
#include <map>
#include <optional>

#include "platform/Clock.h"

class QLocalSocket;

struct SingleInstanceSettings {
    // The folder that holds the user's sockets; empty means the platform's runtime folder.
    QString runtimeFolder;
    // A connection that has not delivered its message by then is closed.
    int idleTimeoutMs = 2000;
    // Connections held open at once; more are closed as they come.
    int maxConnections = 8;
    // The user a peer must run as; unset means this process's own (tests name another).
    std::optional<uid_t> peerUser;
};

// One running app per app-storage directory. A second start hands its invoke arguments to the
// running app, which takes them as a later invoke, and ends. The channel is a local socket in a
// folder that only this user can reach (a folder of its own in the runtime folder, else in the
// storage folder), named after the storage root so that apps on other roots run side by side.
// Both ends check that the peer runs as the same user; a start that finds no such app starts
// itself, and removes the sockets of its root that apps ended by a signal left.
class SingleInstance {
public:
    explicit SingleInstance(const QString& storageRoot, SingleInstanceSettings settings = {});
    ~SingleInstance();
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

    // True when a running app of this user took the arguments (or was reached but the
    // arguments were too long to hand over, traced).
    bool forwardToRunning(const QStringList& invokeArguments);
    // Listens for later starts; false (traced) when no safe folder or name can be had.
    bool listen(std::function<void(const QStringList&)> onInvoke);

    // The socket's path; empty when no folder is safe to use.
    const QString& serverName() const { return m_name; }
    int openConnections() const { return static_cast<int>(m_connections.size()); }

private:
    struct Connection {
        QByteArray received;
        platform::TimerId idleTimer = 0;
    };
    void accept();
    void receive(QLocalSocket* socket);
    void drop(QLocalSocket* socket);
    bool peerIsUser(const QLocalSocket& socket) const;
    void removeStaleSockets() const;

    SingleInstanceSettings m_settings;
    QString m_storageRoot;
    QString m_name;
    std::function<void(const QStringList&)> m_onInvoke;
    std::map<QLocalSocket*, Connection> m_connections;
    bool m_fullTraced = false;
    QLocalServer m_server;
};
