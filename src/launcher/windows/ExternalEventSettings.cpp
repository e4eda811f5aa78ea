/*
 * Builds the settings of five modules, each factory starting from the struct's defaults and
 * turning on what its module offers. A flag not set here stays false, and ExternalEventSender then
 * refuses that operation. The lobbies and bura offer gotoLobby and callApp, while the two games
 * offer backToLobby and the game start and finish events.
 */
#include "launcher/windows/ExternalEventSettings.h"

#include "launcher/ModuleNames.h"

namespace launcher {

ExternalEventSettings ExternalEventSettings::backgammonLobby() {
    ExternalEventSettings settings;
    settings.moduleName = QString::fromUtf16(ModuleNames::backgammonLobby);
    settings.traceCategory = "bglobby";
    settings.gotoLobby = true;
    settings.callApp = true;
    return settings;
}

ExternalEventSettings ExternalEventSettings::backgammonGame() {
    ExternalEventSettings settings;
    settings.moduleName = QString::fromUtf16(ModuleNames::backgammonGame);
    settings.traceCategory = "bg";
    settings.backToLobby = true;
    settings.gameStartedAndFinished = true;
    // Has an effect because backToLobby is offered as well; the sender tests both flags before it
    // writes the line.
    settings.traceBackToLobby = true;
    return settings;
}

ExternalEventSettings ExternalEventSettings::dominoLobby() {
    ExternalEventSettings settings;
    settings.moduleName = QString::fromUtf16(ModuleNames::dominoLobby);
    settings.traceCategory = "domlobby";
    settings.bubbles = true;
    settings.gotoLobby = true;
    settings.callApp = true;
    settings.cashierPopUp = true;
    return settings;
}

ExternalEventSettings ExternalEventSettings::dominoGame() {
    ExternalEventSettings settings;
    settings.moduleName = QString::fromUtf16(ModuleNames::dominoGame);
    settings.traceCategory = "dom";
    settings.backToLobby = true;
    settings.gameStartedAndFinished = true;
    return settings;
}

// Sets the same flags as dominoLobby; just the module name and trace category differ.
ExternalEventSettings ExternalEventSettings::bura() {
    ExternalEventSettings settings;
    settings.moduleName = QString::fromUtf16(ModuleNames::bura);
    settings.traceCategory = "bura";
    settings.bubbles = true;
    settings.gotoLobby = true;
    settings.callApp = true;
    settings.cashierPopUp = true;
    return settings;
}

}  // namespace launcher
