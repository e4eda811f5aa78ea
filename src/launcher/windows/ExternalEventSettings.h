#pragma once

#include <QString>

namespace launcher {

// What one module's module-event sender offers: the events of its own copy, whether they
// bubble, and its trace category. One per module, from the factory functions below.
struct ExternalEventSettings {
    QString moduleName;
    const char* traceCategory = "launcher";
    bool bubbles = false;
    bool backToLobby = false;
    bool gotoLobby = false;
    bool callApp = false;
    bool cashierPopUp = false;
    bool gameStartedAndFinished = false;
    // Writes "dispatching backToLobby event!!!" to the trace before raising "backToLobby".
    bool traceBackToLobby = false;

    static ExternalEventSettings backgammonLobby();
    static ExternalEventSettings backgammonGame();
    static ExternalEventSettings dominoLobby();
    static ExternalEventSettings dominoGame();
    static ExternalEventSettings bura();
};

}  // namespace launcher
