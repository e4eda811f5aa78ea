#pragma once

#include <QMap>
#include <QString>

#include "support/SandboxGameServer.h"

namespace sandbox_test {

// The launch values the sandbox content document gives a table module: the sandbox user, the
// game server on loopback, and the open table to join (Status 1).
inline QMap<QString, QString> moduleLaunchValues(quint16 port, const QString& tableId) {
    using testing_support::SandboxGameServer;
    return {{QStringLiteral("UserName"), SandboxGameServer::userName()},
            {QStringLiteral("SessionKey"), SandboxGameServer::sessionKey()},
            {QStringLiteral("GameServerIP"), QStringLiteral("127.0.0.1")},
            {QStringLiteral("GameServerPort"), QString::number(port)},
            {QStringLiteral("TableId"), tableId},
            {QStringLiteral("Status"), QStringLiteral("1")}};
}

}  // namespace sandbox_test
