#pragma once

#include <QByteArray>
#include <QString>

#include <functional>
#include <memory>

namespace platform {

// A TCP client socket. Notifications arrive on the event loop through the callbacks; after
// close() no callback of this socket runs again.
class Socket {
public:
    virtual ~Socket() = default;

    // The policy port is carried for the platforms that ask a socket policy first; here that
    // step is empty.
    virtual void connectToHost(const QString& host, quint16 port, quint16 policyPort = 0) = 0;
    virtual void write(const QByteArray& bytes) = 0;
    virtual void flush() = 0;
    virtual qint64 bytesAvailable() const = 0;
    virtual QByteArray readAll() = 0;
    virtual void close() = 0;
    virtual bool isConnected() const = 0;

    std::function<void()> onConnected;
    std::function<void()> onClosed;  // the peer closed or the link broke
    std::function<void()> onDataArrived;
    std::function<void(const QString& error)> onIoError;
    std::function<void(const QString& error)> onSecurityError;
};

class SocketFactory {
public:
    virtual ~SocketFactory() = default;
    virtual std::unique_ptr<Socket> createSocket() = 0;
};

// The process's socket factory: Qt's unless a test installed another (caller keeps ownership;
// nullptr restores Qt's).
SocketFactory& socketFactory();
void setSocketFactory(SocketFactory* factory);

}  // namespace platform
