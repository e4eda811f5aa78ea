#pragma once

#include <QString>

namespace bg {

// Where the module's diagnostics go. The module installs its log sender (the game server's log
// operation) here; until it does, lines only reach the trace log. Callers report through the
// static helpers, which always trace as well.
class DiagnosticsSink {
public:
    virtual ~DiagnosticsSink() = default;

    virtual void sendErrorMessage(const QString& message, const QString& stackTrace,
                                  const QString& extra) = 0;
    virtual void sendMessage(const QString& message) = 0;
    virtual void sendInfoMessage(const QString& className, const QString& methodName,
                                 const QString& variableName, const QString& variableValue,
                                 const QString& variableType, const QString& note) = 0;
    // The virtual board's checker layout; `reset` marks the reports around a board repair.
    virtual void logVirtualBoard(bool reset) = 0;

    // The installed sink, or nullptr.
    static DiagnosticsSink* installed();
    // The caller keeps ownership; nullptr uninstalls.
    static void install(DiagnosticsSink* sink);

    // A caught error: traced, then sent with the place label (class name and place number).
    static void reportError(const QString& message, const QString& label);
    static void reportMessage(const QString& message);
    static void reportInfo(const QString& className, const QString& methodName, const QString& variableName,
                           const QString& variableValue, const QString& note);
    static void reportVirtualBoard(bool reset);
};

}  // namespace bg
