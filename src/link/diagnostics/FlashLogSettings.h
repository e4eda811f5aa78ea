#pragma once

namespace link {

// How a module's log sender writes and sends its texts.
struct FlashLogSettings {
    enum class ErrorText {
        MessageStackExtra,  // message "\n" stack trace "\n" extra
        MessageStack,       // message "\n" stack trace
        NotSent,
    };
    enum class InfoText {
        Sent,       // through sendMessage
        TraceOnly,  // written to the trace log only
    };

    int operation = 21;
    // The parameter of error texts and of messages. With two different keys every operation
    // carries both, one of them the empty text; with one key, just that one.
    int errorKey = 64;
    int messageKey = 65;
    bool compress = false;  // payload format 3 when on, 2 when off (always encrypted)
    ErrorText errorText = ErrorText::MessageStackExtra;
    InfoText infoText = InfoText::Sent;
    // At most reportLimit reports go out in any reportWindowMs; the rest are dropped, traced
    // once per window, so that a fault that repeats cannot flood the server.
    int reportLimit = 10;
    int reportWindowMs = 10'000;

    static FlashLogSettings backgammonGame();
    static FlashLogSettings backgammonLobby();
    static FlashLogSettings dominoGame();
    static FlashLogSettings dominoLobby();
};

}  // namespace link
