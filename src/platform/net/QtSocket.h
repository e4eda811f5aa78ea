#pragma once

#include <memory>

#include "platform/net/Socket.h"

class QTcpSocket;

namespace platform {

// The socket on QTcpSocket. One object serves any number of connection attempts, one after
// the other: connectToHost drops whatever the previous attempt left.
// Notifications: onConnected when the link opens; onIoError when an attempt fails (refused,
// unknown host, time-out of the system); onClosed once per connection when the peer closes it
// or it breaks. close() by the owner raises nothing.
class QtSocket : public Socket {
public:
    QtSocket();
    ~QtSocket() override;
    QtSocket(const QtSocket&) = delete;
    QtSocket& operator=(const QtSocket&) = delete;

    void connectToHost(const QString& host, quint16 port, quint16 policyPort = 0) override;
    void write(const QByteArray& bytes) override;
    void flush() override;
    qint64 bytesAvailable() const override;
    QByteArray readAll() override;
    void close() override;
    bool isConnected() const override;

    // Connection attempts and links of this class not yet closed, failed or dropped, in the
    // whole process: read by checks that a module leaves no link behind.
    static int openCount();

private:
    void setOpen(bool open);
    void connectSignals();
    void handleError();
    void handleDisconnected();
    void reportClosedOnce();

    QTcpSocket* m_socket = nullptr;  // deleted later when a callback of ours is still on the stack
    bool m_wasConnected = false;     // this attempt reached the connected state
    bool m_closedReported = false;
    bool m_open = false;
    int m_callbackDepth = 0;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

}  // namespace platform
