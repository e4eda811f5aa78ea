/*
 * Drives the move clock and the time banks from the two timers of the registered game model.
 * Public calls fetch the model through game(), which hooks the tick methods to its timers. Each
 * tick then takes one second off the stored values and sends an UPDATE_TIME notice for the player
 * boxes. Errors end inside guarded and are reported, so callers see no std::exception. The
 * restored flag decides whether startInitTime may reset a clock that was resumed from stored
 * seconds.
 */
#include "games/backgammon_game/controller/ControllerOfUserTime.h"

#include <stdexcept>

#include "games/backgammon_game/connection/DiagnosticsSink.h"
#include "games/backgammon_game/controller/UserBoxBodies.h"
#include "games/backgammon_game/enums/NotificationNames.h"
#include "games/backgammon_game/model/ModelOfGame.h"
#include "link/utils/SChannel.h"
#include "link/utils/Sounds.h"
#include "platform/bus/Facade.h"

namespace bg {

namespace {

// Compared with the seconds before the tick takes one off, so the warning sounds at 5, 4, 3, 2, 1
// and 0.
constexpr int WARNING_SECONDS = 5;

void notify(const QString& name, std::any body = {}) {
    platform::Facade::getInstance().sendNotification(name, std::move(body));
}

// A clock without a full scale draws an empty bar rather than dividing by zero.
double ratioOf(int value, int scale) {
    return scale > 0 ? static_cast<double>(value) / scale : 0.0;
}

// Throws rather than returning null, so a tick without clock values ends in guarded before it
// changes or draws anything.
ModelOfTimeBox& timesOf(const ModelOfGame& game) {
    ModelOfTimeBox* times = game.timeProperties();
    if (!times) throw std::runtime_error("the clock values are not set");
    return *times;
}

// Catches std::exception and its subclasses only. Each nested call has its own guard, so a failure
// inside resetInitTime does not stop startInitTime from going on.
template <typename F>
void guarded(const char* label, F&& body) {
    try {
        body();
    } catch (const std::exception& error) {
        DiagnosticsSink::reportError(QString::fromUtf8(error.what()), QString::fromLatin1(label));
    }
}

}  // namespace

ControllerOfUserTime& ControllerOfUserTime::instance() {
    static ControllerOfUserTime controller{Token{}};
    return controller;
}

// Throws without a registered model, which ends the calling guarded body at that point.
std::shared_ptr<ModelOfGame> ControllerOfUserTime::game() {
    auto game = platform::Facade::getInstance().retrieveProxy<ModelOfGame>(ModelOfGame::NAME);
    if (!game) throw std::runtime_error("the game model is not registered");
    // A new game model (the module started again) gets the tick listeners once.
    if (m_attached.lock() != game) {
        guarded("ControllerOfUserTime 30", [&] {
            // The old model may still be alive elsewhere. Without the removal its timers would go
            // on ticking this controller.
            if (auto old = m_attached.lock()) {
                old->timePlay().removeEventListeners(this);
                old->timeBank().removeEventListeners(this);
            }
            game->timePlay().addEventListener(link::Timer::TIMER, this,
                                              [this](platform::Event&) { moveClockTick(); });
            game->timeBank().addEventListener(link::Timer::TIMER, this,
                                              [this](platform::Event&) { timeBankTick(); });
            // Set last: if adding a listener throws, the model does not count as attached and the
            // next call tries again.
            m_attached = game;
        });
    }
    return game;
}

void ControllerOfUserTime::startInitTime() {
    guarded("ControllerOfUserTime 55", [&] {
        // Must come before resetInitTime, which clears the flag and would discard the restored
        // state.
        if (m_restored) return;
        const auto model = game();
        resetInitTime();
        // Draws and takes the first second now rather than one timer interval later.
        moveClockTick();
        model->timePlay().start();
    });
}

void ControllerOfUserTime::startRestoredTime() {
    guarded("ControllerOfUserTime 70", [&] {
        const auto model = game();
        // Set after game() has succeeded, so a missing model leaves the flag as it was.
        m_restored = true;
        moveClockTick();
        model->timePlay().start();
    });
}

void ControllerOfUserTime::stopInitTime() {
    guarded("ControllerOfUserTime 84", [&] {
        m_restored = false;
        game()->timePlay().stop();
    });
}

void ControllerOfUserTime::resetInitTime() {
    guarded("ControllerOfUserTime 104", [&] {
        m_restored = false;
        const auto model = game();
        model->timePlay().reset();
        // The stored seconds are only read here, for the ratio; the time shown is the full scale.
        const ModelOfTimeBox& times = timesOf(*model);
        const bool current = model->thisUsersTime();
        notify(notes::UPDATE_TIME,
               TimeBody{current, true, ratioOf(times.initialTime(), times.initialTimeConstant()),
                        times.initialTimeConstant(), true});
        if (!model->isPopupOpened()) {
            notify(notes::UPDATE_TIME, TimeBody{!current, true, 1, times.initialTimeConstant(), true});
        }
        // Cleared after the test above, so an open offer spares the other box one redraw only.
        model->setIsPopupOpened(false);
    });
}

void ControllerOfUserTime::startTimeBank() {
    guarded("ControllerOfUserTime 120", [&] {
        const auto model = game();
        // Both timers are reset before the first bank tick, so the move clock cannot count along
        // with the bank.
        model->timePlay().reset();
        model->timeBank().reset();
        timeBankTick();
        model->timeBank().start();
    });
}

void ControllerOfUserTime::stopTimeBank() {
    guarded("ControllerOfUserTime 133", [&] { game()->timeBank().stop(); });
}

void ControllerOfUserTime::playTimerEnd() {
    if (m_timerEndSound) {
        m_timerEndSound();
        return;
    }
    link::SChannel::instance(link::ModuleId::BackgammonGame)
        .playSound(link::Sounds::instance(link::ModuleId::BackgammonGame).timerEndsSound());
}

void ControllerOfUserTime::moveClockTick() {
    guarded("ControllerOfUserTime 164", [&] {
        const auto model = game();
        ModelOfTimeBox& times = timesOf(*model);
        // The body carries the seconds before the decrement and the ratio after it. With 30 of 30
        // stored it sends time 30 and ratio 29/30, and leaves 29.
        TimeBody body{model->thisUsersTime(), true, 0, times.initialTime(), false};
        if (body.time <= WARNING_SECONDS && model->thisUsersTime()) {
            playTimerEnd();
        }
        if (times.initialTime() > 0) {
            times.setInitialTime(times.initialTime() - 1);
            body.ratio = ratioOf(times.initialTime(), times.initialTimeConstant());
        }
        notify(notes::UPDATE_TIME, body);
    });
}

void ControllerOfUserTime::timeBankTick() {
    guarded("ControllerOfUserTime 207", [&] {
        const auto model = game();
        ModelOfTimeBox& times = timesOf(*model);
        const bool current = model->thisUsersTime();
        // The turn is read anew on each tick, so a change of turn while the timer runs moves the
        // count to the other bank.
        const int bank = current ? times.currentTimeBank() : times.opponentTimeBank();
        TimeBody body{current, false, 0, bank, false};
        if (bank <= WARNING_SECONDS && current) {
            playTimerEnd();
        }
        // At zero nothing is stored and the ratio stays 0, but the notice still goes out on each
        // tick until the timer is stopped.
        if (bank > 0) {
            const int left = bank - 1;
            if (current) {
                times.setCurrentTimeBank(left);
            } else {
                times.setOpponentTimeBank(left);
            }
            body.ratio = ratioOf(left, times.timeBankConstant());
        }
        notify(notes::UPDATE_TIME, body);
    });
}

}  // namespace bg
