#pragma once

#include <functional>
#include <vector>

#include "games/backgammon_game/connection/DiagnosticsSink.h"
#include "link/diagnostics/DiagnosticsText.h"

namespace link {
class FlashLogSender;
}

namespace bg {

// The module's diagnostics sink over its log sender: the texts go to the game server through the
// session's current connector, under the session key, only while that connector is connected.
class FlashLogDiagnostics : public DiagnosticsSink {
public:
    // The virtual board's places for the board log, or nullptr while there is no board. Without
    // a source the board model on the bus is read.
    using BoardSource = std::function<const std::vector<link::DiagnosticsText::BoardPlace>*()>;

    // Binds the module's log sender to the session and installs this sink; uninstalls on destruction.
    FlashLogDiagnostics();
    ~FlashLogDiagnostics() override;
    FlashLogDiagnostics(const FlashLogDiagnostics&) = delete;
    FlashLogDiagnostics& operator=(const FlashLogDiagnostics&) = delete;

    void setBoardSource(BoardSource source) { m_board = std::move(source); }

    void sendErrorMessage(const QString& message, const QString& stackTrace, const QString& extra) override;
    void sendMessage(const QString& message) override;
    void sendInfoMessage(const QString& className, const QString& methodName, const QString& variableName,
                         const QString& variableValue, const QString& variableType,
                         const QString& note) override;
    void logVirtualBoard(bool reset) override;

private:
    link::FlashLogSender& m_sender;
    BoardSource m_board;
    std::vector<link::DiagnosticsText::BoardPlace> m_places;
};

}  // namespace bg
