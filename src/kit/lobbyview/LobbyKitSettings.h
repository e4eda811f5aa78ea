#pragma once

#include <QString>

#include "kit/lobbyview/LobbyTexts.h"

namespace kit {

// What differs between the lobbies that use the view kit: the text store and the art symbols.
struct LobbyKitSettings {
    LobbyTexts texts;

    QString messageBoxArt = QStringLiteral("messageBox");
    QString messageBoxButtonArt = QStringLiteral("messageBoxButton");
    QString headerArt = QStringLiteral("header");
    QString tabsArt = QStringLiteral("lobbyTabs");
    QString textFieldArt = QStringLiteral("lobbyTextfield");
    QString createButtonArt = QStringLiteral("createGameButton");
    QString tablesGridHeaderArt = QStringLiteral("assets.lobby.tableGrid.header");

    // How close to their end (in list units, beyond the visible area) a drag must leave a list's
    // rows to ask for the next page.
    double loadMargin = 100;
};

}  // namespace kit
