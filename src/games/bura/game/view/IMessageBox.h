#pragma once

#include <QString>

#include "link/codec/Json.h"

namespace bura {

// The module's one message box as the message choice drives it: a text, a form or the host's
// wait list at a time; a newer message replaces what it shows.
class IMessageBox {
public:
    // What the box stands showing.
    enum class Shown {
        Nothing,
        Text,
        Waiting,
        Won,
        ReCreateGame,
        NewGameOffer,
        UserLeave,
        JoinPending,
        WaitList
    };

    virtual ~IMessageBox() = default;

    virtual void resize(double absoluteWidth, double width, double height) = 0;
    virtual void setVertical(bool portrait) = 0;
    virtual void showText(const QString& key, bool showOk) = 0;
    virtual void hideMessage() = 0;
    // Whether the box stands showing that text now: not after a hide or an OK, nor once other
    // content replaced it.
    virtual bool showsText(const QString& key) const = 0;
    virtual Shown shown() const = 0;
    // Stops every countdown of the forms; a hide stops them too.
    virtual void stopCountdowns() = 0;

    // Forms
    virtual void showWaiting() = 0;
    virtual void showWon(int hasWon, int seconds) = 0;
    virtual void showReCreateGame(const link::Json& rematchTable) = 0;
    virtual void showNewGameOffer(const link::Json& rematchTable) = 0;
    virtual void showUserLeave(int seconds, const QString& titleKey) = 0;
    virtual void showJoinPending(const link::Json& reply) = 0;

    // The host's wait list
    virtual void addPlayerToWaitList(const link::Json& applicant, const QString& titleKey) = 0;
    // Hides the box only when the wait list is what it shows and the list runs empty.
    virtual void removePlayerByName(const QString& userName) = 0;
    virtual void clearWaitList() = 0;
};

}  // namespace bura
