#pragma once

#include <QLocalServer>
#include <QString>
#include <QStringList>

#include <functional>

// One running app per app-storage directory. A second start hands its invoke arguments to the
// running app, which takes them as a later invoke, and ends. The channel is a local socket that
// only the same user can open; a message is the argument list, bounded in size and count.
class SingleInstance {
public:
    // The socket name is derived from the storage root, so apps on other roots (tests,
    // benchmarks) run side by side.
    explicit SingleInstance(const QString& storageRoot);
    ~SingleInstance();
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

    // True when a running app took the arguments.
    bool forwardToRunning(const QStringList& invokeArguments);
    // Listens for later starts; false (traced) when the name cannot be taken.
    bool listen(std::function<void(const QStringList&)> onInvoke);

    const QString& serverName() const { return m_name; }

    static constexpr qint64 maxMessageBytes = 64 * 1024;

private:
    void accept();

    QString m_name;
    QLocalServer m_server;
    std::function<void(const QStringList&)> m_onInvoke;
};
