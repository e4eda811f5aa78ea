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

    // Above 0, the message window's title wraps into lines of this width (in the box's units),
    // centred where the art centres it; 0 keeps it on one line.
    double messageWrapWidth = 0;
    // The text size the header's title is bound at (the bar scales the title to its height).
    int headerTitleSize = 40;

    // How close to their end (in list units, beyond the visible area) a drag must leave a list's
    // rows to ask for the next page.
    double loadMargin = 100;
};

}  // namespace kit
