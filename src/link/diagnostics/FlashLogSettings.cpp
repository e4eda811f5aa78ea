/*
 * Builds the settings of four modules by changing only what differs from the struct's defaults or
 * from another module.
 */
#include "link/diagnostics/FlashLogSettings.h"

namespace link {

FlashLogSettings FlashLogSettings::backgammonGame() {
    return {};
}

FlashLogSettings FlashLogSettings::backgammonLobby() {
    FlashLogSettings s;
    s.errorText = ErrorText::MessageStack;
    return s;
}

FlashLogSettings FlashLogSettings::dominoGame() {
    FlashLogSettings s;
    s.operation = 200;
    s.errorKey = 200;
    s.messageKey = 200;
    s.compress = true;
    return s;
}

FlashLogSettings FlashLogSettings::dominoLobby() {
    // Starts from the domino game, so changes to its operation, keys or compression apply here
    // too.
    FlashLogSettings s = dominoGame();
    s.errorText = ErrorText::NotSent;
    s.infoText = InfoText::TraceOnly;
    return s;
}

}  // namespace link
