#include "SingleInstance.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QLocalSocket>
#include <QStandardPaths>

#include <cerrno>

#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include "InvokeMessage.h"
#include "platform/Trace.h"

namespace {

constexpr int connectTimeoutMs = 500;
constexpr int writeTimeoutMs = 2000;
// sun_path holds 108 bytes with its terminating NUL.
constexpr qsizetype maxSocketPathBytes = 107;

// The folder exists (made if missing), is a real folder owned by this user and open to no one
// else (tightened when it is ours but too open). A link or another user's folder is not used.
bool isPrivateFolder(const QString& folder) {
    const QByteArray path = QFile::encodeName(folder);
    struct stat info {};
    if (::lstat(path.constData(), &info) != 0) {
        if (errno != ENOENT || ::mkdir(path.constData(), 0700) != 0) return false;
        if (::lstat(path.constData(), &info) != 0) return false;
    }
    if (!S_ISDIR(info.st_mode) || info.st_uid != ::geteuid()) return false;
    if ((info.st_mode & 077) != 0 && ::chmod(path.constData(), 0700) != 0) return false;
    return true;
}

// An existing real folder of this user's open to no one else; nothing is made or changed.
bool isOwnPrivateFolder(const QString& folder) {
    struct stat info {};
    return ::lstat(QFile::encodeName(folder).constData(), &info) == 0 && S_ISDIR(info.st_mode) &&
           info.st_uid == ::geteuid() && (info.st_mode & 077) == 0;
}

QString keyOf(const QString& root) {
    return QString::fromLatin1(QCryptographicHash::hash(root.toUtf8(), QCryptographicHash::Sha1).toHex().left(16));
}

QString runtimeFolderOf(const QString& runtimeFolder) {
    const QString runtime = runtimeFolder.isEmpty()
                                ? QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation)
                                : runtimeFolder;
    return runtime.isEmpty() ? QString() : runtime + QStringLiteral("/game-launcher");
}

// The socket's path: in a private folder of the runtime folder, else of the storage folder.
QString socketPath(const QString& storageRoot, const QString& runtimeFolder) {
    const QString canonical = QFileInfo(storageRoot).canonicalFilePath();
    const QString key = keyOf(canonical.isEmpty() ? storageRoot : canonical);
    QStringList candidates;
    const QString runtime = runtimeFolderOf(runtimeFolder);
    if (!runtime.isEmpty()) candidates << runtime;
    if (QDir().mkpath(storageRoot)) candidates << storageRoot + QStringLiteral("/.single-instance");
    for (const QString& folder : candidates) {
        const QString path = folder + QStringLiteral("/") + key;
        if (QFile::encodeName(path).size() <= maxSocketPathBytes && isPrivateFolder(folder)) return path;
    }
    return {};
}

// Every path an app of this storage root may have listened on: either folder, keyed by the
// root as given or as resolved (an earlier start may have found the runtime folder missing, or
// the root not made yet). Only paths in our own private folders count.
QStringList socketPathsOfRoot(const QString& storageRoot, const QString& runtimeFolder) {
    QStringList keys{keyOf(storageRoot)};
    const QString canonical = QFileInfo(storageRoot).canonicalFilePath();
    if (!canonical.isEmpty() && canonical != storageRoot) keys << keyOf(canonical);
    QStringList folders;
    const QString runtime = runtimeFolderOf(runtimeFolder);
    if (!runtime.isEmpty()) folders << runtime;
    folders << storageRoot + QStringLiteral("/.single-instance");
    QStringList paths;
    for (const QString& folder : folders) {
        if (!isOwnPrivateFolder(folder)) continue;
        for (const QString& key : keys) paths << folder + QStringLiteral("/") + key;
    }
    return paths;
}

bool isSocketFile(const QString& path) {
    struct stat info {};
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 && S_ISSOCK(info.st_mode);
}

// Someone listens there: a running app, which must keep its socket.
bool answers(const QString& path) {
    QLocalSocket socket;
    socket.connectToServer(path);
    const bool connected = socket.waitForConnected(connectTimeoutMs);
    socket.abort();
    return connected;
}

std::optional<uid_t> userOf(qintptr descriptor) {
    if (descriptor < 0) return std::nullopt;
#if defined(SO_PEERCRED)
    struct ucred credentials {};
    socklen_t size = sizeof credentials;
    if (::getsockopt(static_cast<int>(descriptor), SOL_SOCKET, SO_PEERCRED, &credentials, &size) != 0)
        return std::nullopt;
    return credentials.uid;
#else
    uid_t user = 0;
    gid_t group = 0;
    if (::getpeereid(static_cast<int>(descriptor), &user, &group) != 0) return std::nullopt;
    return user;
#endif
}

}  // namespace

SingleInstance::SingleInstance(const QString& storageRoot, SingleInstanceSettings settings)
    : m_settings(std::move(settings)),
      m_storageRoot(storageRoot),
      m_name(socketPath(storageRoot, m_settings.runtimeFolder)) {
    if (!m_settings.peerUser) m_settings.peerUser = ::geteuid();
}

SingleInstance::~SingleInstance() {
    for (auto& [socket, connection] : m_connections) {
        platform::clock().cancel(connection.idleTimer);
        QObject::disconnect(socket, nullptr, nullptr, nullptr);
    }
    m_connections.clear();
    m_server.close();
}

bool SingleInstance::peerIsUser(const QLocalSocket& socket) const {
    return userOf(socket.socketDescriptor()) == m_settings.peerUser;
}

bool SingleInstance::forwardToRunning(const QStringList& invokeArguments) {
    if (m_name.isEmpty()) return false;
    QLocalSocket socket;
    socket.connectToServer(m_name);
    if (!socket.waitForConnected(connectTimeoutMs)) return false;
    if (!peerIsUser(socket)) {
        socket.abort();
        platform::trace("app", QStringLiteral("the socket for later starts is held by another user; "
                                              "this start runs on its own"));
        return false;
    }
    const std::optional<QByteArray> message = InvokeMessage::encode(invokeArguments);
    if (!message) {
        platform::trace("app", QStringLiteral("invoke arguments too long to hand to the running app"));
        return true;  // the running app stays as it is; a second app would fight it for the cache
    }
    socket.write(*message);
    socket.flush();
    const bool written = socket.waitForBytesWritten(writeTimeoutMs) || socket.bytesToWrite() == 0;
    socket.disconnectFromServer();
    if (!written) platform::trace("app", QStringLiteral("the running app did not take the invoke"));
    return true;
}

bool SingleInstance::listen(std::function<void(const QStringList&)> onInvoke) {
    if (m_name.isEmpty()) {
        platform::trace("app", QStringLiteral("later starts cannot reach this app: no private folder for "
                                              "its socket"));
        return false;
    }
    // Two starts at once both find no app; the later must not take the earlier's socket away.
    if (answers(m_name)) {
        platform::trace("app", QStringLiteral("later starts cannot reach this app: another app of this "
                                              "storage listens already"));
        return false;
    }
    removeStaleSockets();
    QLocalServer::removeServer(m_name);  // whatever else lies at the name; no one answers there
    m_onInvoke = std::move(onInvoke);
    m_server.setSocketOptions(QLocalServer::UserAccessOption);
    if (!m_server.listen(m_name)) {
        platform::trace("app",
                        QStringLiteral("later starts cannot reach this app: %1").arg(m_server.errorString()));
        return false;
    }
    QObject::connect(&m_server, &QLocalServer::newConnection, &m_server, [this] { accept(); });
    return true;
}

// Apps ended by a signal leave their socket files; those of this root that no app answers on
// go (the folders are ours alone).
void SingleInstance::removeStaleSockets() const {
    for (const QString& path : socketPathsOfRoot(m_storageRoot, m_settings.runtimeFolder)) {
        if (!isSocketFile(path) || answers(path)) continue;
        if (::unlink(QFile::encodeName(path).constData()) == 0)
            platform::trace("app", QStringLiteral("removed the socket a stopped app left: %1").arg(path));
    }
}

void SingleInstance::accept() {
    while (QLocalSocket* socket = m_server.nextPendingConnection()) {
        if (!peerIsUser(*socket)) {
            platform::trace("app", QStringLiteral("a connection from another user was closed"));
            socket->abort();
            socket->deleteLater();
            continue;
        }
        if (openConnections() >= m_settings.maxConnections) {
            if (!m_fullTraced)
                platform::trace("app", QStringLiteral("too many connections from later starts; more are "
                                                      "closed until some end"));
            m_fullTraced = true;
            socket->abort();
            socket->deleteLater();
            continue;
        }
        Connection& connection = m_connections[socket];
        connection.idleTimer = platform::clock().callLater(m_settings.idleTimeoutMs, [this, socket] {
            platform::trace("app", QStringLiteral("an idle connection from a later start was closed"));
            drop(socket);
        });
        QObject::connect(socket, &QLocalSocket::disconnected, socket, [this, socket] { drop(socket); });
        QObject::connect(socket, &QLocalSocket::readyRead, socket, [this, socket] { receive(socket); });
        if (socket->bytesAvailable() > 0) receive(socket);
    }
}

void SingleInstance::receive(QLocalSocket* socket) {
    const auto found = m_connections.find(socket);
    if (found == m_connections.end()) return;
    QByteArray& received = found->second.received;
    // Never more than one message's worth: what passes it is malformed anyway.
    received.append(socket->read(4 + InvokeMessage::maxBodyBytes + 1 - received.size()));
    const InvokeMessage::Decoded decoded = InvokeMessage::decode(received);
    if (decoded.status == InvokeMessage::Status::Incomplete) return;
    drop(socket);
    if (decoded.status == InvokeMessage::Status::Malformed) {
        platform::trace("app", QStringLiteral("malformed invoke from a later start dropped"));
        return;
    }
    if (m_onInvoke) m_onInvoke(decoded.arguments);
}

void SingleInstance::drop(QLocalSocket* socket) {
    const auto found = m_connections.find(socket);
    if (found == m_connections.end()) return;
    platform::clock().cancel(found->second.idleTimer);
    m_connections.erase(found);
    if (openConnections() < m_settings.maxConnections) m_fullTraced = false;
    QObject::disconnect(socket, nullptr, nullptr, nullptr);
    socket->abort();
    socket->deleteLater();
}
