/*
 * Checks which events a module's sender raises on the stage under the settings of each module, and
 * what those events carry. raiseAll calls the sender's operations in a fixed order while listening
 * on the stage, and the collected list is compared in that order, so a missing, extra or misplaced
 * event fails the test. The sender needs its stage before an event can arrive; one test leaves it
 * out on purpose. Each settings case gets a stage and a sender of its own, so nothing carries over
 * from one module to the next.
 */
#include <gtest/gtest.h>

#include <QStringList>

#include "launcher/windows/BannerPlacement.h"
#include "launcher/windows/EventRecord.h"
#include "launcher/windows/ExternalEvent.h"
#include "launcher/windows/ExternalEventSender.h"
#include "platform/EventDispatcher.h"
#include "platform/Trace.h"

namespace {

using launcher::ExternalEvent;
using launcher::ExternalEventSender;
using launcher::ExternalEventSettings;

// Raises every operation and returns the event types that reached the stage.
QStringList raiseAll(ExternalEventSender& sender, platform::EventDispatcher& stage) {
    QStringList seen;
    // Only types listed here are heard. An event of a new type would go unnoticed by the tests
    // until it is added.
    const QString types[] = {ExternalEvent::EXTERNAL_EVENT,  ExternalEvent::GO_TO_LOBBY,
                             ExternalEvent::APP_CALL,        ExternalEvent::BANNER_PLACEMENT,
                             ExternalEvent::CASHIER,         ExternalEvent::CLOSE_WINDOW,
                             ExternalEvent::MINIMIZE_WINDOW, ExternalEvent::RESTORE_WINDOW,
                             ExternalEvent::GAME_STARTED,    ExternalEvent::GAME_FINISHED};
    for (const QString& type : types) {
        // The address of seen serves as the key under which all these listeners are registered,
        // and the listeners write into that same list.
        stage.addEventListener(type, &seen, [&seen](platform::Event& event) {
            QString entry = event.type();
            if (auto* external = dynamic_cast<ExternalEvent*>(&event)) {
                // The pointer form of any_cast gives null for another payload type instead of
                // throwing. So only events carrying an EventRecord get the name appended, as in
                // "externalEvent openGame"; the others are recorded by type alone.
                if (const auto* record = std::any_cast<launcher::EventRecord>(&external->param)) {
                    entry += u' ' + record->EventName;
                }
            }
            seen.append(entry);
        });
    }
    sender.setStage(&stage);
    // The calls from here to gameFinished fix the order of the expected lists. An operation the
    // settings switch off adds no entry.
    sender.dispatchEvent("openGame", "g?TableId=1");
    sender.backToLobby();
    sender.gotoLobby();
    sender.callApp("Domino");
    sender.bannerPlacement({10, 20}, 0.5);
    sender.cashierPopUp();
    sender.closeWindow();
    sender.minimizeWindow();
    sender.restoreWindow();
    sender.gameStarted();
    sender.gameFinished();
    // Must happen before returning: the listeners refer to the local list, and the stage belongs
    // to the caller and lives on.
    stage.removeEventListeners(&seen);
    return seen;
}

const QStringList common = {"externalEvent openGame"};
const QStringList windows = {"externalEvent_BannerPlacement", "externalEvent_CloseWindow",
                             "externalEvent_MinimizeWindow", "externalEvent_RestoreWindow"};

// The expected entries have the form raiseAll builds and stand in the order of its calls.
struct ModuleCase {
    const char* name;
    ExternalEventSettings settings;
    QStringList expected;
};

TEST(ExternalEventSenderTest, EachModuleRaisesOnlyItsOwnEvents) {
    // The two game modules raise nothing for gotoLobby, callApp and cashierPopUp. The other three
    // raise nothing for backToLobby, gameStarted and gameFinished, and of these backgammonLobby
    // also stays silent for the cashier. backToLobby has no type of its own: it arrives as a
    // general "externalEvent" whose record carries the name.
    const ModuleCase cases[] = {
        {"backgammonLobby",
         ExternalEventSettings::backgammonLobby(),
         {"externalEvent openGame", "externalEvent_goToLobby", "externalEvent_AppCall",
          "externalEvent_BannerPlacement", "externalEvent_CloseWindow", "externalEvent_MinimizeWindow",
          "externalEvent_RestoreWindow"}},
        {"backgammonGame",
         ExternalEventSettings::backgammonGame(),
         {"externalEvent openGame", "externalEvent backToLobby", "externalEvent_BannerPlacement",
          "externalEvent_CloseWindow", "externalEvent_MinimizeWindow", "externalEvent_RestoreWindow",
          "externalEvent_GameStarted", "externalEvent_GameFinished"}},
        {"dominoLobby",
         ExternalEventSettings::dominoLobby(),
         {"externalEvent openGame", "externalEvent_goToLobby", "externalEvent_AppCall",
          "externalEvent_BannerPlacement", "externalEvent_Cashier", "externalEvent_CloseWindow",
          "externalEvent_MinimizeWindow", "externalEvent_RestoreWindow"}},
        {"dominoGame",
         ExternalEventSettings::dominoGame(),
         {"externalEvent openGame", "externalEvent backToLobby", "externalEvent_BannerPlacement",
          "externalEvent_CloseWindow", "externalEvent_MinimizeWindow", "externalEvent_RestoreWindow",
          "externalEvent_GameStarted", "externalEvent_GameFinished"}},
        {"bura",
         ExternalEventSettings::bura(),
         {"externalEvent openGame", "externalEvent_goToLobby", "externalEvent_AppCall",
          "externalEvent_BannerPlacement", "externalEvent_Cashier", "externalEvent_CloseWindow",
          "externalEvent_MinimizeWindow", "externalEvent_RestoreWindow"}},
    };
    for (const ModuleCase& c : cases) {
        // Declared before the sender, so the stage is still there when the sender is destroyed.
        platform::EventDispatcher stage;
        ExternalEventSender sender(c.settings);
        platform::TraceCapture capture;
        EXPECT_EQ(raiseAll(sender, stage), c.expected) << c.name;
    }
}

TEST(ExternalEventSenderTest, OnlyTheBackgammonTableTracesBackToLobby) {
    for (const auto& settings :
         {ExternalEventSettings::backgammonGame(), ExternalEventSettings::dominoGame()}) {
        platform::EventDispatcher stage;
        ExternalEventSender sender(settings);
        sender.setStage(&stage);
        platform::TraceCapture capture;
        sender.backToLobby();
        // The expected value comes from the settings themselves, which ties the trace line to the
        // flag rather than to a module's name.
        EXPECT_EQ(capture.contains("dispatching backToLobby event!!!"), settings.traceBackToLobby);
    }
}

TEST(ExternalEventSenderTest, EventsBeforeAStageAreDropped) {
    ExternalEventSender sender(ExternalEventSettings::bura());
    platform::TraceCapture capture;
    sender.dispatchEvent("openHistory", "x?windowType=3");
    sender.gotoLobby();
    // Without a stage both calls must return quietly. The missing trace line is what can be
    // observed here, as there is no stage to listen on.
    EXPECT_TRUE(capture.lines().isEmpty());
}

TEST(ExternalEventSenderTest, PayloadsAndBubbling) {
    platform::EventDispatcher stage;
    ExternalEventSender sender(ExternalEventSettings::dominoLobby());
    sender.setStage(&stage);
    launcher::BannerPlacement placement;
    QString entryName;
    bool bubbles = false;
    stage.addEventListener(ExternalEvent::BANNER_PLACEMENT, &stage, [&](platform::Event& event) {
        // The value form of any_cast throws if the payload has another type, so a wrong payload
        // fails the test instead of leaving the defaults in place. The plain static_cast is enough
        // because this type is raised as an ExternalEvent.
        placement = std::any_cast<launcher::BannerPlacement>(static_cast<ExternalEvent&>(event).param);
        bubbles = event.bubbles();
    });
    stage.addEventListener(ExternalEvent::APP_CALL, &stage, [&](platform::Event& event) {
        // The payload here is a bare QString with the entry's name, not a record.
        entryName = std::any_cast<QString>(static_cast<ExternalEvent&>(event).param);
    });
    sender.bannerPlacement({3, 4}, 1.5);
    sender.callApp("Bura");
    EXPECT_EQ(placement.pos, QPointF(3, 4));
    // 1.5 is exact in binary, so comparing for equality is sound.
    EXPECT_EQ(placement.scale, 1.5);
    EXPECT_TRUE(bubbles);
    EXPECT_EQ(entryName, QStringLiteral("Bura"));
}

}  // namespace
