#pragma once

#include <QList>
#include <QString>

#include "platform/bus/Proxy.h"

namespace bura {

// The lobby's chosen game and the tournaments the player is registered in. One for the
// module's life.
class LobbyProxy : public platform::Proxy {
public:
    inline static const QString NAME = QStringLiteral("Bura.lobbyProxy");

    LobbyProxy() : platform::Proxy(NAME) {}

    int gameType = -1;  // 1 the three-card tab, 2 the five-card tab; -1 before a tab is chosen
    QList<int> regTournaments;
};

}  // namespace bura
