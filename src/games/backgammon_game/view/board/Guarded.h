#pragma once

#include <QString>

#include <exception>

#include "games/backgammon_game/connection/DiagnosticsSink.h"

namespace bg {

// Runs one step of a board handler; an error stops the step and is reported with the step's
// place label. What the step changed before the error stays.
template <typename F>
void guarded(const char* label, F&& step) {
    try {
        step();
    } catch (const std::exception& error) {
        DiagnosticsSink::reportError(QString::fromUtf8(error.what()), QString::fromLatin1(label));
    }
}

}  // namespace bg
