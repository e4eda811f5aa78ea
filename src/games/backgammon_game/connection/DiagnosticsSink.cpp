/*
 * Writes errors, messages and variable reports to the trace log, then passes them to the one
 * installed sink, if there is one. The board report leaves no trace line and goes to the sink
 * alone.
 */
#include "games/backgammon_game/connection/DiagnosticsSink.h"

#include "platform/Trace.h"

namespace bg {

namespace {
// Null until install() runs and again after install(nullptr), so each helper tests it before use.
DiagnosticsSink* g_sink = nullptr;
}

DiagnosticsSink* DiagnosticsSink::installed() {
    return g_sink;
}

void DiagnosticsSink::install(DiagnosticsSink* sink) {
    g_sink = sink;
}

void DiagnosticsSink::reportError(const QString& message, const QString& label) {
    platform::trace("bg", label + ": " + message);
    if (g_sink) g_sink->sendErrorMessage(message, QString(), label);
}

void DiagnosticsSink::reportMessage(const QString& message) {
    platform::trace("bg", message);
    if (g_sink) g_sink->sendMessage(message);
}

void DiagnosticsSink::reportInfo(const QString& className, const QString& methodName,
                                 const QString& variableName, const QString& variableValue,
                                 const QString& note) {
    platform::trace("bg",
                    className + "." + methodName + ": " + variableName + " = " + variableValue + ", " + note);
    // The empty argument is the variable type, which reportInfo() does not take from its callers.
    if (g_sink) g_sink->sendInfoMessage(className, methodName, variableName, variableValue, QString(), note);
}

void DiagnosticsSink::reportVirtualBoard(bool reset) {
    if (g_sink) g_sink->logVirtualBoard(reset);
}

}  // namespace bg
