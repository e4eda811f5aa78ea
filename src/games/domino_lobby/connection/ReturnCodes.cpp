/*
 * Turns a server return code into what the player sees. The code is looked up in a fixed table,
 * the role may veto it, and then the notification and the message box both get the same resource
 * key.
 */
#include "games/domino_lobby/connection/ReturnCodes.h"

#include <QString>

#include "games/domino_lobby/enums/ErrorCodes.h"
#include "games/domino_lobby/enums/Notifications.h"
#include "games/domino_lobby/model/MessageBoxModel.h"
#include "platform/bus/Facade.h"

namespace domlobby {

bool ReturnCodes::show(const SessionRole& role, int returnCode) {
    struct Entry {
        int code;
        const QString& notification;
        const char* key;
        bool okButton;
        bool sessionCode;
    };
    using N = Notifications;
    using E = ErrorCodes;
    static const Entry table[] = {
        {E::UNKNOWN_SESSION, N::ACTION_OPEN_SIMPLE_POPUP, "words.unknownSession", false, true},
        {E::INSUFFICIENT_FUNDS, N::ACTION_OPEN_INFO_POPUP, "words.insufficientBalance", true, false},
        {E::UNKNOWN_ERROR, N::ACTION_OPEN_INFO_POPUP, "words.unknownError", false, false},
        {E::ALREADY_LOGED_IN, N::ACTION_OPEN_SIMPLE_POPUP, "words.userAlreadyLoggedIn", false, true},
        {E::INVALID_REQUEST, N::ACTION_OPEN_INFO_POPUP, "words.invalidRequest", true, false},
        {E::CONNECTION_OFFLINE, N::ACTION_OPEN_WAITING_POPUP, "words.connectionOffline", false, true},
        {E::CREATE_TABLE_BLOCKED, N::ACTION_OPEN_SIMPLE_POPUP, "words.createTableDisabled", true, true},
    };
    for (const Entry& e : table) {
        // The first entry with a matching code decides; a code that matches none falls out of the
        // loop and returns false.
        if (e.code != returnCode) continue;
        // Entries flagged as session codes depend on the role: where showsSessionCodes() is false,
        // ALREADY_LOGED_IN returns false with nothing sent, while INSUFFICIENT_FUNDS is still
        // shown.
        if (e.sessionCode && !role.showsSessionCodes()) return false;
        const QString key = QString::fromLatin1(e.key);
        platform::Facade::getInstance().sendNotification(e.notification, key);
        MessageBoxModel::instance().showMessage(key, e.okButton);
        return true;
    }
    return false;
}

}  // namespace domlobby
