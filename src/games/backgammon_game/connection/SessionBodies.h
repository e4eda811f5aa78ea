#pragma once

#include <QString>

namespace bg {

// Bodies of the popup and score notifications the session sends.

// POPUP_WAITING_WITH_TIME: a countdown popup; currentDisconnected marks the user's own lost link.
struct WaitingWithTimeBody {
    int timeAmount = 0;
    int maxTimeAmount = 0;
    QString message;
    bool currentDisconnected = false;
};

// POPUP_TABLE_CANCELED: a message whose close button closes objectToClose ("WINDOW": the
// module goes back to the lobby; "POPUP": only the message).
struct TableCanceledBody {
    QString text;
    QString objectToClose;
};

// UPDATE_SCORE.
struct ScoreBody {
    int player1Score = 0;
    int player2Score = 0;
};

}  // namespace bg
