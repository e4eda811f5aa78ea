#pragma once

#include <QString>

#include "link/codec/Json.h"

namespace bura {

// What the message box shows: a return code's text and whether it may be closed, whether an
// error shows at all in the current window type and during a screen switch, and one operation
// per message or form. Every operation does nothing while the box does not exist.
class MessageBoxManager {
public:
    // The key of a return code; "" for a code without one.
    static QString parseErrors(int code);
    static bool canClose(int code);

    static void showErrorMessage(int code = 0);
    static void hideMessage();
    static void showTextMessage(const QString& key);
    // 1 s later, when no rival name is known by then, the waiting form.
    static void showWaitingPlayer();
    static void showReCreateTableMessage(const link::Json& rematchTable);
    static void showUserLeft(const link::Json& event);
    // Hides the rival's reconnect countdown; any other content stays.
    static void hideUserLeft();
    // Whether the box shows the won-or-lost, rematch or new-rules form.
    static bool showsMatchEndForm();
    // Whether the box shows the waiting-for-rival or the join-pending form.
    static bool showsWaitingForm();
    static void showOfferList(const link::Json& applicant);
    static void removePlayerFromWaitList(const QString& userName);
    static void showJoinGameMessage(const link::Json& reply);
    static void showWinMessage();
    static void showReJoinGameMessage(const link::Json& rematchTable);
    // Marks the rival's leaving as won, shows it and returns to the lobby 3 s later.
    static void showYouWonMessage();

private:
    static void show(const QString& key, bool showOk);
};

}  // namespace bura
