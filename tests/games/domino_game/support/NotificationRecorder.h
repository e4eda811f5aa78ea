#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <string>

#include "games/domino_game/game/ApplicationFacade.h"
#include "platform/bus/Facade.h"
#include "platform/bus/Mediator.h"

namespace dom::test {

// A mediator that hears every table notification and keeps their names in order; onNotify,
// when set, runs inside each delivery, so a test can look at the model as a view would.
class NotificationRecorder : public platform::Mediator {
public:
    NotificationRecorder() : platform::Mediator(QStringLiteral("testRecorder")) {}

    QStringList listNotificationInterests() const override {
        using F = ApplicationFacade;
        return {F::NEW_HAND,
                F::GAMBLERS_CHANGED,
                F::TABLE_STYLE_CHNGE,
                F::STONE_STYLE_CHNGE,
                F::LAST_STONE_CHANGED,
                F::RESERVE_CHAGED,
                F::ACTIVE_GAMBLER_CHANGED,
                F::RESERVE_STATUS_CHANGED,
                F::GAMBLERS_POINT_CHANGE,
                F::GAMBLERS_SCORE_CHANGE,
                F::GAMBLER_TWO_STONES_CHANGED,
                F::DATA_CHANGED,
                F::HAND_FINISHED,
                F::GAME_OVER,
                F::TIME_BANK_CHANGE,
                F::STARTUP_CHANGE,
                F::OPPONENT_IS_IN_RESERVE,
                F::UPDATE_TIME_ON_REJOIN,
                F::REMOVE_CURRENT_GAMBLER_STONES,
                F::OPEN_TRY_AGAIN_POPUP};
    }
    void handleNotification(const platform::Notification& notification) override {
        names.append(notification.name());
        if (onNotify) onNotify(notification);
    }

    // The names without the module prefix, joined by blanks, which keeps expectations short.
    std::string order() const {
        QStringList out;
        for (const QString& name : names) out.append(name.mid(ApplicationFacade::PREFIX.size()));
        return out.join(QLatin1Char(' ')).toStdString();
    }
    int count(const QString& name) const { return static_cast<int>(names.count(name)); }

    QStringList names;
    std::function<void(const platform::Notification&)> onNotify;

    static std::shared_ptr<NotificationRecorder> install() {
        auto recorder = std::make_shared<NotificationRecorder>();
        platform::Facade::getInstance().registerMediator(recorder);
        return recorder;
    }
};

}  // namespace dom::test
