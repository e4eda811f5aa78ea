#pragma once

#include <QString>

namespace bglobby {

// A caught error of the lobby: a trace line, and the same text (no stack: this runtime has none)
// to the lobby's remote diagnostics, which send only while the table session is connected.
class LobbyDiagnostics {
public:
    LobbyDiagnostics() = delete;
    static void reportError(const QString& message);
};

}  // namespace bglobby
