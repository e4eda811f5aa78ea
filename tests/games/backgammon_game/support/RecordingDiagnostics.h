/*
 * Catches what the game reports to the diagnostics sink and keeps it as text lines in order of
 * arrival. The object installs itself as the sink when built and removes itself when destroyed, so
 * it must exist before the code under test reports anything.
 */
#pragma once

#include <QStringList>

#include "games/backgammon_game/connection/DiagnosticsSink.h"

namespace bgtest {

// Records every diagnostics line as text; installed for its lifetime.
class RecordingDiagnostics : public bg::DiagnosticsSink {
public:
    RecordingDiagnostics() { install(this); }
    // Leaves no sink installed; one that was active before is not put back.
    ~RecordingDiagnostics() override { install(nullptr); }
    RecordingDiagnostics(const RecordingDiagnostics&) = delete;
    RecordingDiagnostics& operator=(const RecordingDiagnostics&) = delete;

    // The second argument is dropped. The extra text goes to both lists, so a test can check the
    // places alone.
    void sendErrorMessage(const QString& message, const QString&, const QString& extra) override {
        errors << extra;
        lines << "error " + extra + ": " + message;
    }
    void sendMessage(const QString& message) override { lines << "message " + message; }
    void sendInfoMessage(const QString& className, const QString& methodName, const QString& variableName,
                         const QString& variableValue, const QString&, const QString& note) override {
        // The fifth argument is dropped. The space before the note is written even when the note
        // is empty.
        lines << "info " + className + "." + methodName + " " + variableName + "=" + variableValue + " " +
                     note;
    }
    void logVirtualBoard(bool reset) override { lines << (reset ? "board reset" : "board"); }

    QStringList errors;  // place labels of reported errors
    QStringList lines;   // everything, in order
};

}  // namespace bgtest
