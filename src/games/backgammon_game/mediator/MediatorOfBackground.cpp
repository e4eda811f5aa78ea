/*
 * Translates each colour notification into its position in a list and hands that number to the
 * background view.
 */
#include "games/backgammon_game/mediator/MediatorOfBackground.h"

#include <QStringList>

#include "games/backgammon_game/view/ViewOfBackground.h"

namespace bg {

namespace {
// The order is part of the contract with changeBackgroundTo: grey is 0, red 1, green 2 and blue 3.
// Reordering the list changes which number a colour sends.
const QStringList kColours{QStringLiteral("BGGameMediatorOfBackgroundGreyClicked"),
                           QStringLiteral("BGGameMediatorOfBackgroundRedClicked"),
                           QStringLiteral("BGGameMediatorOfBackgroundGreenClicked"),
                           QStringLiteral("BGGameMediatorOfBackgroundBlueClicked")};
}

MediatorOfBackground::MediatorOfBackground(ViewOfBackground* view) : platform::Mediator(NAME, view) {}

QStringList MediatorOfBackground::listNotificationInterests() const {
    return kColours;
}

void MediatorOfBackground::handleNotification(const platform::Notification& notification) {
    if (ViewOfBackground* view = viewAs<ViewOfBackground>()) {
        // The same list supplies the interests, so a name delivered through them is found here;
        // any other name would give -1.
        view->changeBackgroundTo(static_cast<int>(kColours.indexOf(notification.name())));
    }
}

}  // namespace bg
