#include "SingleInstance.h"

#include <QCryptographicHash>
#include <QLocalSocket>

#include <memory>
#include <optional>

#include "platform/Trace.h"

namespace {

constexpr int connectTimeoutMs = 500;
constexpr int writeTimeoutMs = 2000;
constexpr int maxArguments = 64;

// A message: a 32-bit big-endian byte count, then each argument as a 32-bit byte count and its
// UTF-8 bytes.
void appendLength(QByteArray& out, quint32 length) {
    for (int shift = 24; shift >= 0; shift -= 8) out.append(static_cast<char>((length >> shift) & 0xff));
}

quint32 lengthAt(const QByteArray& bytes, qsizetype at) {
    quint32 length = 0;
    for (int i = 0; i < 4; ++i) length = (length << 8) | static_cast<quint8>(bytes[at + i]);
    return length;
}

QByteArray encode(const QStringList& arguments) {
    QByteArray body;
    for (const QString& argument : arguments) {
        const QByteArray utf8 = argument.toUtf8();
        appendLength(body, static_cast<quint32>(utf8.size()));
        body.append(utf8);
    }
    QByteArray message;
    appendLength(message, static_cast<quint32>(body.size()));
    return message + body;
}

// nullopt when the body is not a well-formed argument list.
std::optional<QStringList> decode(const QByteArray& body) {
    QStringList arguments;
    qsizetype at = 0;
    while (at < body.size()) {
        if (body.size() - at < 4 || arguments.size() >= maxArguments) return std::nullopt;
        const quint32 length = lengthAt(body, at);
        at += 4;
        if (length > static_cast<quint32>(body.size() - at)) return std::nullopt;
        arguments << QString::fromUtf8(body.mid(at, length));
        at += length;
    }
    return arguments;
}

}  // namespace

SingleInstance::SingleInstance(const QString& storageRoot)
    : m_name(QStringLiteral("game-launcher-") +
             QString::fromLatin1(
                 QCryptographicHash::hash(storageRoot.toUtf8(), QCryptographicHash::Sha1).toHex().left(16))) {
}

SingleInstance::~SingleInstance() {
    m_server.close();
}

bool SingleInstance::forwardToRunning(const QStringList& invokeArguments) {
    QLocalSocket socket;
    socket.connectToServer(m_name);
    if (!socket.waitForConnected(connectTimeoutMs)) return false;
    const QByteArray message = encode(invokeArguments);
    if (message.size() - 4 > maxMessageBytes || invokeArguments.size() > maxArguments) {
        platform::trace("app", QStringLiteral("invoke arguments too long to hand to the running app"));
        return true;  // the running app stays as it is; a second app would fight it for the cache
    }
    socket.write(message);
    socket.flush();
    const bool written = socket.waitForBytesWritten(writeTimeoutMs) || socket.bytesToWrite() == 0;
    socket.disconnectFromServer();
    if (!written) platform::trace("app", QStringLiteral("the running app did not take the invoke"));
    return true;
}

bool SingleInstance::listen(std::function<void(const QStringList&)> onInvoke) {
    m_onInvoke = std::move(onInvoke);
    m_server.setSocketOptions(QLocalServer::UserAccessOption);
    // A name left behind by an app that crashed would block this one.
    QLocalServer::removeServer(m_name);
    if (!m_server.listen(m_name)) {
        platform::trace("app",
                        QStringLiteral("later starts cannot reach this app: %1").arg(m_server.errorString()));
        return false;
    }
    QObject::connect(&m_server, &QLocalServer::newConnection, &m_server, [this] { accept(); });
    return true;
}

void SingleInstance::accept() {
    while (QLocalSocket* socket = m_server.nextPendingConnection()) {
        QObject::connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        auto buffer = std::make_shared<QByteArray>();
        QObject::connect(socket, &QLocalSocket::readyRead, socket, [this, socket, buffer] {
            buffer->append(socket->readAll());
            if (buffer->size() < 4) return;
            const quint32 length = lengthAt(*buffer, 0);
            if (length > maxMessageBytes || buffer->size() > 4 + static_cast<qsizetype>(length)) {
                platform::trace("app", QStringLiteral("malformed invoke from a later start dropped"));
                socket->abort();
                return;
            }
            if (buffer->size() < 4 + static_cast<qsizetype>(length)) return;  // wait for the rest
            const std::optional<QStringList> arguments = decode(buffer->mid(4));
            socket->disconnectFromServer();
            if (!arguments) {
                platform::trace("app", QStringLiteral("malformed invoke from a later start dropped"));
                return;
            }
            if (m_onInvoke) m_onInvoke(*arguments);
        });
    }
}
