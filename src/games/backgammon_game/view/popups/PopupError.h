#pragma once

#include <QString>

#include <exception>

#include "games/backgammon_game/connection/DiagnosticsSink.h"

namespace bg {

// A popup that fails while drawing or answering says where, and the table goes on without it.
inline void reportPopupError(const std::exception& error, const char* place) {
    DiagnosticsSink::reportError(QString::fromUtf8(error.what()), QString::fromLatin1(place));
}

}  // namespace bg
