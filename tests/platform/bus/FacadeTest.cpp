/*
 * Checks the notification bus behind Facade: registering proxies, mediators and commands, and the
 * order in which a sent notification reaches them. Handlers append a line to a shared log as they
 * run, and the tests compare that log with the expected sequence. Sending is synchronous, so a
 * send from inside a handler finishes before the handler goes on. Many tests change the list of
 * hearers, or reset the bus, while a round is running. All fixture tests use the one Facade
 * instance, which is reset around each of them.
 */
#include <gtest/gtest.h>

#include <any>
#include <stdexcept>
#include <string>

#include "platform/Trace.h"
#include "platform/bus/Facade.h"
#include "platform/bus/ProxyHandle.h"

using platform::Facade;
using platform::Mediator;
using platform::Notification;
using platform::Proxy;
using platform::SimpleCommand;

namespace {

// Registration and removal write here too, so tests clear it after their set-up when they care
// about delivery alone.
QStringList g_log;  // what the handlers did, in order

// A mediator whose interests and reaction are given by the test. The reaction can call back into
// the bus, which is how the tests change the list in mid-round.
class RecordingMediator : public Mediator {
public:
    RecordingMediator(QString name, QStringList interests, std::function<void(const Notification&)> act = {})
        : Mediator(std::move(name)), m_interests(std::move(interests)), m_act(std::move(act)) {}
    QStringList listNotificationInterests() const override { return m_interests; }
    void handleNotification(const Notification& n) override {
        // Logged before the reaction runs, so lines from nested sends come after the line of the
        // handler that caused them.
        g_log << name() + ":" + n.name();
        if (m_act) m_act(n);
    }
    void onRegister() override { g_log << name() + ".onRegister"; }
    void onRemove() override { g_log << name() + ".onRemove"; }

private:
    QStringList m_interests;
    std::function<void(const Notification&)> m_act;
};

// The bus is one instance for the whole process, so anything left registered would hear the next
// test's notifications.
class FacadeTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Reset comes before the clear, so that nothing logged by dropping old entries could
        // remain in the log.
        Facade::getInstance().reset();
        g_log.clear();
    }
    // Reactions often capture a test's local variables by reference; dropping them here keeps a
    // later send from reaching variables that no longer exist.
    void TearDown() override { Facade::getInstance().reset(); }
    Facade& bus = Facade::getInstance();
};

// Proxies

class RecordingProxy : public Proxy {
public:
    explicit RecordingProxy(QString name) : Proxy(std::move(name)) {}
    void onRegister() override { g_log << name() + ".onRegister"; }
    void onRemove() override { g_log << name() + ".onRemove"; }
    int value = 0;
};

TEST_F(FacadeTest, ProxyRegisterRetrieveRemove) {
    auto model = std::make_shared<RecordingProxy>("GameBoardModel");
    bus.registerProxy(model);
    EXPECT_EQ(g_log, QStringList{"GameBoardModel.onRegister"});
    EXPECT_TRUE(bus.hasProxy("GameBoardModel"));
    // The typed and the untyped lookup give the same shared object, and a name that is not
    // registered gives null.
    EXPECT_EQ(bus.retrieveProxy<RecordingProxy>("GameBoardModel"), model);
    EXPECT_EQ(bus.retrieveProxy("GameBoardModel"), model);
    EXPECT_EQ(bus.retrieveProxy<RecordingProxy>("GameModel"), nullptr);

    // A proxy class unrelated to RecordingProxy, so that the name is found but the requested type
    // does not fit.
    struct OtherProxy : Proxy {
        OtherProxy() : Proxy("other") {}
    };
    bus.registerProxy(std::make_shared<OtherProxy>());
    EXPECT_EQ(bus.retrieveProxy<RecordingProxy>("other"), nullptr) << "wrong type must not be handed out";

    EXPECT_EQ(bus.removeProxy("GameBoardModel"), model);
    EXPECT_EQ(g_log.last(), "GameBoardModel.onRemove");
    EXPECT_FALSE(bus.hasProxy("GameBoardModel"));
    EXPECT_EQ(bus.retrieveProxy("GameBoardModel"), nullptr);
    // Removing a name that is already gone gives null and is no error.
    EXPECT_EQ(bus.removeProxy("GameBoardModel"), nullptr);
}

// Proxies differ from mediators here: a second mediator under a taken name is refused, while a
// second proxy takes over.
TEST_F(FacadeTest, ProxyUnderATakenNameReplacesTheOld) {
    auto first = std::make_shared<RecordingProxy>("tableProxy");
    auto second = std::make_shared<RecordingProxy>("tableProxy");
    bus.registerProxy(first);
    bus.registerProxy(second);
    EXPECT_EQ(bus.retrieveProxy("tableProxy"), second);
}

// The handle gives what retrieveProxy gives, through registration, replacement, removal and
// reset; the borrowed pointer always names the same proxy as the shared one.
TEST_F(FacadeTest, ProxyHandleFollowsTheRegisteredProxy) {
    // Made before any proxy exists under the name, so the handle has to look the proxy up when
    // used and not when constructed.
    const platform::ProxyHandle<RecordingProxy> handle("GameBoardModel");
    // Reads through get() first and then peek(), and checks that both name the same object. Tests
    // of peek() on its own call it directly, because get() could already have refreshed the
    // handle.
    const auto same = [&handle] {
        const std::shared_ptr<RecordingProxy> shared = handle.get();
        EXPECT_EQ(handle.peek(), shared.get());
        return shared;
    };
    EXPECT_EQ(same(), nullptr);
    auto first = std::make_shared<RecordingProxy>("GameBoardModel");
    bus.registerProxy(first);
    EXPECT_EQ(same(), first);
    // Repeated with no change in between, so an answer the handle may have kept is checked as
    // well.
    EXPECT_EQ(same(), first);
    auto second = std::make_shared<RecordingProxy>("GameBoardModel");
    bus.registerProxy(second);
    EXPECT_EQ(handle.peek(), second.get()) << "peeked first after a change";
    EXPECT_EQ(same(), second);
    bus.removeProxy("GameBoardModel");
    EXPECT_EQ(handle.peek(), nullptr);
    EXPECT_EQ(same(), nullptr);

    bus.registerProxy(second);
    bus.registerProxy(std::make_shared<RecordingProxy>("otherModel"));
    EXPECT_EQ(same(), second) << "another name changed";
    // The name stays taken but the object is a plain Proxy, so the typed handle must give null and
    // must not fall back to the earlier one.
    bus.registerProxy(std::make_shared<Proxy>("GameBoardModel"));
    EXPECT_EQ(same(), nullptr) << "a proxy of another class";
    bus.registerProxy(std::make_shared<RecordingProxy>("otherModel"));
    EXPECT_EQ(same(), nullptr) << "a proxy of another class, after another name changed";
    bus.registerProxy(first);
    // A weak pointer does not own the proxy. Once the test's own pointer is dropped below, the bus
    // is what keeps the proxy alive, and after bus.reset() the watch expires unless the handle
    // holds a share.
    const std::weak_ptr<RecordingProxy> watch = first;
    first.reset();
    EXPECT_NE(same(), nullptr);
    bus.reset();
    EXPECT_EQ(same(), nullptr);
    EXPECT_TRUE(watch.expired()) << "the handle must not keep a forgotten proxy alive";
}

// Mediators and delivery

TEST_F(FacadeTest, MediatorsHearTheirInterestsInRegistrationOrder) {
    std::vector<QString> bodies;
    // UpdateInfo is listed twice among the interests, yet the log below has one line for it per
    // send: a repeated interest does not mean repeated delivery.
    auto board = std::make_shared<RecordingMediator>(
        "board", QStringList{"UpdateInfo", "HighlightMove", "UpdateInfo"},
        [&](const Notification& n) { bodies.push_back(n.bodyOr<QString>("none") + "/" + n.type()); });
    auto rightField = std::make_shared<RecordingMediator>("rightField", QStringList{"UpdateInfo"});
    ASSERT_TRUE(bus.registerMediator(board));
    ASSERT_TRUE(bus.registerMediator(rightField));
    // The name is taken, so the call returns false, and the refused mediator does not appear in
    // the deliveries below.
    EXPECT_FALSE(
        bus.registerMediator(std::make_shared<RecordingMediator>("board", QStringList{"UpdateInfo"})));
    g_log.clear();

    bus.sendNotification("UpdateInfo", "W-/B-", "table");
    bus.sendNotification("HighlightMove");
    // A notification without a hearer is simply dropped.
    bus.sendNotification("NobodyListens", 5);
    EXPECT_EQ(g_log, (QStringList{"board:UpdateInfo", "rightField:UpdateInfo", "board:HighlightMove"}));
    // Each entry is body, slash, type. The second send had neither, so the fallback "none" and an
    // empty type give "none/".
    EXPECT_EQ(bodies, (std::vector<QString>{"W-/B-/table", "none/"}));
    EXPECT_EQ(bus.retrieveMediator<RecordingMediator>("rightField"), rightField);
    EXPECT_TRUE(bus.hasMediator("board"));
}

// Covers removal of a hearer whose turn is still to come and removal of the one that is running.
TEST_F(FacadeTest, MediatorRemovedDuringARoundIsNotCalledAfterwards) {
    auto first = std::make_shared<RecordingMediator>(
        "first", QStringList{"Reset"}, [&](const Notification&) { bus.removeMediator("second"); });
    auto second = std::make_shared<RecordingMediator>("second", QStringList{"Reset", "Other"});
    auto third = std::make_shared<RecordingMediator>("third", QStringList{"Reset"}, [&](const Notification&) {
        bus.removeMediator("third");  // removes itself while it runs
    });
    bus.registerMediator(first);
    bus.registerMediator(second);
    bus.registerMediator(third);
    g_log.clear();

    bus.sendNotification("Reset");
    // The onRemove lines stand inside the round because removal takes effect at once. There is no
    // "second:Reset" line, since second was removed before its turn.
    EXPECT_EQ(g_log, (QStringList{"first:Reset", "second.onRemove", "third:Reset", "third.onRemove"}));
    g_log.clear();
    bus.sendNotification("Reset");
    // Removal has to cover all of a mediator's interests, so second must be silent for Other as
    // well.
    bus.sendNotification("Other");
    EXPECT_EQ(g_log, QStringList{"first:Reset"});
    EXPECT_FALSE(bus.hasMediator("second"));
    EXPECT_FALSE(bus.hasMediator("third"));
}

TEST_F(FacadeTest, SendFromInsideAHandlerRunsToItsEndAtOnce) {
    auto mover =
        std::make_shared<RecordingMediator>("mover", QStringList{"MakeAMove"}, [&](const Notification&) {
            bus.sendNotification("AutoConfirm");
            g_log << "mover:after nested send";
        });
    auto confirmer =
        std::make_shared<RecordingMediator>("confirmer", QStringList{"AutoConfirm"},
                                            [&](const Notification&) { bus.sendNotification("Accept"); });
    auto buttons = std::make_shared<RecordingMediator>("buttons", QStringList{"Accept", "MakeAMove"});
    bus.registerMediator(mover);
    bus.registerMediator(confirmer);
    bus.registerMediator(buttons);
    g_log.clear();

    bus.sendNotification("MakeAMove");
    // buttons hears Accept before MakeAMove, although MakeAMove was sent first: the two nested
    // sends run to their end before the outer round moves from mover to buttons.
    EXPECT_EQ(g_log, (QStringList{"mover:MakeAMove", "confirmer:AutoConfirm", "buttons:Accept",
                                  "mover:after nested send", "buttons:MakeAMove"}));
}

// Commands

class CountingCommand : public SimpleCommand {
public:
    // Counts constructions across all tests, so a test that reads it sets it to zero first.
    static inline int made = 0;
    CountingCommand() { ++made; }
    void execute(const Notification& n) override {
        ++m_runs;  // a fresh instance each time, so always 1
        g_log << QStringLiteral("count:%1:%2").arg(n.name()).arg(m_runs);
    }

private:
    int m_runs = 0;
};

TEST_F(FacadeTest, CommandsRunAsNewInstancesWhileRegistered) {
    CountingCommand::made = 0;
    bus.registerCommand<CountingCommand>("BGGameControllerOfGameCheckForAutoRoll");
    EXPECT_TRUE(bus.hasCommand("BGGameControllerOfGameCheckForAutoRoll"));
    bus.sendNotification("BGGameControllerOfGameCheckForAutoRoll");
    bus.sendNotification("BGGameControllerOfGameCheckForAutoRoll");
    // Two sends make two instances; registering alone makes none.
    EXPECT_EQ(CountingCommand::made, 2);
    EXPECT_EQ(g_log, (QStringList{"count:BGGameControllerOfGameCheckForAutoRoll:1",
                                  "count:BGGameControllerOfGameCheckForAutoRoll:1"}));

    bus.removeCommand("BGGameControllerOfGameCheckForAutoRoll");
    EXPECT_FALSE(bus.hasCommand("BGGameControllerOfGameCheckForAutoRoll"));
    bus.sendNotification("BGGameControllerOfGameCheckForAutoRoll");
    EXPECT_EQ(CountingCommand::made, 2);
}

// The mediator is registered between the two command registrations. The new factory must still run
// ahead of it, so replacing may not be done by removing and appending.
TEST_F(FacadeTest, CommandRegisteredAgainKeepsItsPlaceAndRunsTheNewFactory) {
    bus.registerCommand("Roll", [] {
        struct Old : SimpleCommand {
            void execute(const Notification&) override { g_log << "old"; }
        };
        return std::make_unique<Old>();
    });
    bus.registerMediator(std::make_shared<RecordingMediator>("buttons", QStringList{"Roll"}));
    bus.registerCommand("Roll", [] {
        struct New : SimpleCommand {
            void execute(const Notification&) override { g_log << "new"; }
        };
        return std::make_unique<New>();
    });
    g_log.clear();
    bus.sendNotification("Roll");
    EXPECT_EQ(g_log, (QStringList{"new", "buttons:Roll"}));
}

// The sender registers the command right before sending; the command removes itself.
TEST_F(FacadeTest, CommandMayRemoveItsOwnRegistration) {
    struct Roll : SimpleCommand {
        void execute(const Notification& n) override {
            g_log << "roll";
            // Drops the registration while the command is still executing, so the bus must not
            // depend on that entry until execute() has returned.
            facade().removeCommand(n.name());
        }
    };
    for (int i = 0; i < 2; ++i) {
        bus.registerCommand<Roll>("BGGameControllerOfGameRoll");
        bus.sendNotification("BGGameControllerOfGameRoll");
    }
    // The loop's second pass removed the command again, so this third send adds no line.
    bus.sendNotification("BGGameControllerOfGameRoll");
    EXPECT_EQ(g_log, (QStringList{"roll", "roll"}));
    EXPECT_FALSE(bus.hasCommand("BGGameControllerOfGameRoll"));
}

// The hover's sender registers the same class before every send: that keeps the registration
// as it is; another class takes the same place.
TEST_F(FacadeTest, RegisteringTheSameClassAgainKeepsItAndAnotherClassReplacesIt) {
    struct Other : SimpleCommand {
        void execute(const Notification&) override { g_log << "other"; }
    };
    CountingCommand::made = 0;
    bus.registerCommand<CountingCommand>("Hover");
    bus.registerMediator(std::make_shared<RecordingMediator>("board", QStringList{"Hover"}));
    // Comes after the mediator's registration. If it moved the command to the end, "board:Hover"
    // would stand first in the log.
    bus.registerCommand<CountingCommand>("Hover");
    g_log.clear();
    bus.sendNotification("Hover");
    bus.sendNotification("Hover");
    EXPECT_EQ(g_log, (QStringList{"count:Hover:1", "board:Hover", "count:Hover:1", "board:Hover"}));
    EXPECT_EQ(CountingCommand::made, 2) << "still a new instance for every notification";

    bus.registerCommand<Other>("Hover");
    g_log.clear();
    bus.sendNotification("Hover");
    EXPECT_EQ(g_log, (QStringList{"other", "board:Hover"}));
    // Changing back to the first class keeps the place in front of the board too.
    bus.registerCommand<CountingCommand>("Hover");
    g_log.clear();
    bus.sendNotification("Hover");
    EXPECT_EQ(g_log, (QStringList{"count:Hover:1", "board:Hover"}));
}

// A removed registration is gone; registered again, it hears from the end of the list.
TEST_F(FacadeTest, RemovedCommandIsGoneAndRegisteredAgainJoinsAtTheEnd) {
    bus.registerCommand<CountingCommand>("Hover");
    bus.registerMediator(std::make_shared<RecordingMediator>("board", QStringList{"Hover"}));
    bus.removeCommand("Hover");
    // A second removal of the same name must do nothing.
    bus.removeCommand("Hover");
    EXPECT_FALSE(bus.hasCommand("Hover"));
    g_log.clear();
    bus.sendNotification("Hover");
    EXPECT_EQ(g_log, QStringList{"board:Hover"});

    // Goes round twice to check that repeated removal and registration leave neither a stale entry
    // nor a second one: each pass logs the command once, now behind the board.
    for (int i = 0; i < 2; ++i) {
        bus.registerCommand<CountingCommand>("Hover");
        EXPECT_TRUE(bus.hasCommand("Hover"));
        g_log.clear();
        bus.sendNotification("Hover");
        EXPECT_EQ(g_log, (QStringList{"board:Hover", "count:Hover:1"}));
        bus.removeCommand("Hover");
    }
    // The same removal, for a command registered through a factory function and not by its class.
    bus.registerCommand("Hover", [] { return std::make_unique<CountingCommand>(); });
    bus.removeCommand("Hover");
    g_log.clear();
    bus.sendNotification("Hover");
    EXPECT_EQ(g_log, QStringList{"board:Hover"});
}

// A class that declares itself reusable runs one instance again, also after a removal and a
// registration; a run nested in a running one gets its own instance.
class ReusedHover : public SimpleCommand {
public:
    // Has to be a compile-time member of the class, since registration names the class without
    // having an instance.
    static constexpr bool REUSABLE = true;
    static inline int made = 0;
    ReusedHover() { ++made; }
    void execute(const Notification& n) override {
        // The counter lives in the instance, so a rising number shows reuse and a 1 shows a new
        // instance.
        g_log << QStringLiteral("hover:%1").arg(++m_runs);
        // The nested send carries no body, so bodyOr(false) stops the recursion after one level.
        // It has to come before the removal below, or there would be no command left to run.
        if (n.bodyOr(false)) sendNotification("Hover");
        facade().removeCommand("Hover");
    }

private:
    int m_runs = 0;
};

TEST_F(FacadeTest, ReusableCommandRunsOneInstanceAndANestedRunItsOwn) {
    using Hover = ReusedHover;
    Hover::made = 0;
    // Each run removes its own registration, so every pass registers again; the kept instance must
    // survive that.
    for (int i = 0; i < 3; ++i) {
        bus.registerCommand<Hover>("Hover");
        bus.sendNotification("Hover");
    }
    EXPECT_EQ(g_log, (QStringList{"hover:1", "hover:2", "hover:3"}));
    EXPECT_EQ(Hover::made, 1);

    g_log.clear();
    bus.registerCommand<Hover>("Hover");
    bus.sendNotification("Hover", true);
    // The fourth run of the kept instance is still active when the nested one starts, so the
    // nested run counts from 1 on a second instance.
    EXPECT_EQ(g_log, (QStringList{"hover:4", "hover:1"})) << "the nested run on a new instance";
    EXPECT_EQ(Hover::made, 2);
}

// Removed and registered again while a round runs: the command was removed in that round, so
// it is not called in it, and is called in the next one.
TEST_F(FacadeTest, CommandRemovedAndRegisteredAgainInARoundWaitsForTheNextRound) {
    // Limits the swap to the first round; the second round then shows the command in its new
    // state.
    bool once = true;
    bus.registerMediator(std::make_shared<RecordingMediator>("input", QStringList{"Hover"}, [&](const Notification&) {
        if (!once) return;
        once = false;
        bus.removeCommand("Hover");
        bus.registerCommand<CountingCommand>("Hover");
    }));
    // Registered after the input mediator, so the swap happens before the command's turn in the
    // first round.
    bus.registerCommand<CountingCommand>("Hover");
    g_log.clear();
    bus.sendNotification("Hover");
    EXPECT_EQ(g_log, QStringList{"input:Hover"});
    g_log.clear();
    bus.sendNotification("Hover");
    EXPECT_EQ(g_log, (QStringList{"input:Hover", "count:Hover:1"}));
}

// Nothing but the bus holds these mediators: each stays alive to the end of the round that
// dropped it (the sanitiser build catches a use after free).
TEST_F(FacadeTest, MediatorRemovingItselfOrResettingTheBusOutlivesItsRound) {
    bus.registerMediator(std::make_shared<RecordingMediator>("popup", QStringList{"Close"}, [&](const Notification&) {
        bus.removeMediator("popup");
        bus.sendNotification("Close");  // a nested round without it
    }));
    bus.registerMediator(std::make_shared<RecordingMediator>("later", QStringList{"Close"}));
    g_log.clear();
    bus.sendNotification("Close");
    // popup removes itself and sends again: the nested round reaches later once, and then the
    // outer round goes on and reaches it a second time.
    EXPECT_EQ(g_log, (QStringList{"popup:Close", "popup.onRemove", "later:Close", "later:Close"}));

    bus.registerMediator(std::make_shared<RecordingMediator>("module", QStringList{"Leave"}, [&](const Notification& n) {
        // Drops the mediator that owns this running lambda. The next line still uses the
        // notification, so both must live until the handler returns.
        bus.reset();
        g_log << "after reset:" + n.name();
    }));
    bus.registerCommand<CountingCommand>("Leave");
    g_log.clear();
    bus.sendNotification("Leave");
    // The command registered behind the module does not run, because the reset took it off the
    // list in mid-round. The reset also logs no onRemove line.
    EXPECT_EQ(g_log, (QStringList{"module:Leave", "after reset:Leave"}));
    EXPECT_FALSE(bus.hasMediator("module") || bus.hasCommand("Leave"));
    // Shows that the bus takes registrations and delivers normally after a reset from inside a
    // round.
    bus.registerCommand<CountingCommand>("Leave");
    g_log.clear();
    bus.sendNotification("Leave");
    EXPECT_EQ(g_log, QStringList{"count:Leave:1"});
}

// A round walks the live list: one handler removes a hearer, adds enough new ones to move the
// list's storage and sends the same name again. The nested round sees the added ones, the outer
// one neither them nor the removed one, and the next round has the list in order without gaps.
TEST_F(FacadeTest, HearersAddedAndRemovedDuringARoundKeepTheOrderOfTheList) {
    // Keeps the nested round from repeating the changes, which would otherwise recurse.
    bool first = true;
    bus.registerMediator(std::make_shared<RecordingMediator>("a", QStringList{"N"}, [&](const Notification&) {
        if (!first) return;
        first = false;
        bus.removeMediator("b");
        for (int i = 1; i <= 8; ++i)
            bus.registerMediator(std::make_shared<RecordingMediator>(QStringLiteral("d%1").arg(i), QStringList{"N"}));
        // Removes one of the hearers added in this same round, so the list has a gap both before
        // and behind c when the nested send walks it.
        bus.removeMediator("d1");
        bus.sendNotification("N");
        g_log << "a:after nested";
    }));
    bus.registerMediator(std::make_shared<RecordingMediator>("b", QStringList{"N"}));
    bus.registerMediator(std::make_shared<RecordingMediator>("c", QStringList{"N"}));
    const QStringList later{"a:N", "c:N", "d2:N", "d3:N", "d4:N", "d5:N", "d6:N", "d7:N", "d8:N"};
    g_log.clear();
    bus.sendNotification("N");
    g_log.removeIf([](const QString& line) { return line.contains('.'); });  // onRegister, onRemove
    // The outer round logs a; the nested one logs a, c and d2 to d8; then the outer one resumes
    // with c and stops there, since the d hearers joined after it began.
    EXPECT_EQ(g_log, (QStringList{"a:N"} + later + QStringList{"a:after nested", "c:N"}));

    g_log.clear();
    bus.sendNotification("N");
    EXPECT_EQ(g_log, later);
}

// A start-up command registers the mediator that is interested in the very notification the
// command runs for: the mediator misses the round that registered it, hears a nested send
// made after its registration, and every later round.
TEST_F(FacadeTest, MediatorRegisteredByACommandJoinsFromTheNextRound) {
    struct Startup : SimpleCommand {
        void execute(const Notification& n) override {
            g_log << "startup:" + n.bodyOr<QString>("");
            // Without this check the second Startup would try to register the mediator again and
            // would send Built once more.
            if (!facade().hasMediator("app")) {
                facade().registerMediator(
                    std::make_shared<RecordingMediator>("app", QStringList{"Startup", "Built"}));
                sendNotification("Built");
            }
        }
    };
    bus.registerCommand<Startup>("Startup");
    bus.sendNotification("Startup", "first");
    // app hears Built, which was sent after it joined, but not the Startup that was still being
    // delivered.
    EXPECT_EQ(g_log, (QStringList{"startup:first", "app.onRegister", "app:Built"}));

    g_log.clear();
    bus.sendNotification("Startup", "second");
    EXPECT_EQ(g_log, (QStringList{"startup:second", "app:Startup"}));
}

// Failures

TEST_F(FacadeTest, ThrowingHandlersAreTracedAndTheRoundGoesOn) {
    // Has to exist before the send so that the trace lines of the failing handlers are collected.
    platform::TraceCapture capture;
    bus.registerMediator(std::make_shared<RecordingMediator>(
        "thrower", QStringList{"bura.move"},
        [](const Notification&) { throw std::runtime_error("bad card"); }));
    bus.registerCommand("bura.move", [] {
        struct Throws : SimpleCommand {
            // Throws a plain int, which is not a std::exception and has no message; the bus must
            // catch that as well.
            void execute(const Notification&) override { throw 42; }
        };
        return std::make_unique<Throws>();
    });
    bus.registerMediator(std::make_shared<RecordingMediator>("after", QStringList{"bura.move"}));
    g_log.clear();

    bus.sendNotification("bura.move");
    EXPECT_EQ(g_log, (QStringList{"thrower:bura.move", "after:bura.move"}));
    ASSERT_EQ(capture.lines().size(), 2);
    // The first line carries the exception's text, while for the thrown int the notification's
    // name is all there is to check.
    EXPECT_TRUE(capture.lines()[0].contains("\"bura.move\"") && capture.lines()[0].contains("bad card"));
    EXPECT_TRUE(capture.lines()[1].contains("\"bura.move\""));
}

// The handler answers each Ping with another, so without a limit in the bus the nesting would run
// until the stack is used up.
TEST_F(FacadeTest, EndlessSendLoopIsCutWithATraceLine) {
    platform::TraceCapture capture;
    int calls = 0;
    bus.registerMediator(
        std::make_shared<RecordingMediator>("echo", QStringList{"Ping"}, [&](const Notification&) {
            ++calls;
            bus.sendNotification("Ping");
        }));
    bus.sendNotification("Ping");
    // Asks for more than one call and leaves the exact limit open, so changing it does not break
    // the test.
    EXPECT_GT(calls, 1);
    EXPECT_TRUE(capture.contains("nested"));
    g_log.clear();
    // The looping mediator must go first, or the next Ping would start the loop again. The single
    // delivery afterwards shows that the nesting count came back down after the cut.
    bus.removeMediator("echo");
    bus.registerMediator(std::make_shared<RecordingMediator>("later", QStringList{"Ping"}));
    g_log.clear();
    bus.sendNotification("Ping");
    EXPECT_EQ(g_log, QStringList{"later:Ping"}) << "the bus must work normally after the cut";
}

// Registers one of each sort, with the mediator and the command both on N, so a single send shows
// whether either survived.
TEST_F(FacadeTest, ResetForgetsEverything) {
    bus.registerProxy(std::make_shared<RecordingProxy>("p"));
    bus.registerMediator(std::make_shared<RecordingMediator>("m", QStringList{"N"}));
    bus.registerCommand<CountingCommand>("N");
    bus.reset();
    g_log.clear();
    bus.sendNotification("N");
    EXPECT_TRUE(g_log.isEmpty());
    EXPECT_FALSE(bus.hasProxy("p") || bus.hasMediator("m") || bus.hasCommand("N"));
}

// A body reaches the hearer alike whether it is given as a value or wrapped in a std::any.
TEST_F(FacadeTest, SentBodiesArriveAsGiven) {
    // Keeps copies of the bodies for inspection after the rounds are over.
    std::vector<std::any> heard;
    bus.registerMediator(std::make_shared<RecordingMediator>(
        "m", QStringList{"N"}, [&](const Notification& n) { heard.push_back(n.body()); }));
    const int place = 13;
    const std::any wrapped = std::string("kept");
    bus.sendNotification("N", "text");
    // The std::any holds a const char*, yet the hearer must find a QString, just as with the bare
    // literal above.
    bus.sendNotification("N", std::any("wrapped text"));
    // A pointer that is not text stays a pointer: the hearer gets the same address and not a copy
    // of 13.
    bus.sendNotification("N", &place);
    // An existing std::any must be passed on as it is and not wrapped in another; std::string
    // keeps its type and does not become a QString.
    bus.sendNotification("N", wrapped);
    // An empty std::any counts as no body at all.
    bus.sendNotification("N", std::any());
    ASSERT_EQ(heard.size(), 5u);
    EXPECT_EQ(std::any_cast<QString>(heard[0]), "text");
    EXPECT_EQ(std::any_cast<QString>(heard[1]), "wrapped text");
    EXPECT_EQ(std::any_cast<const int*>(heard[2]), &place);
    EXPECT_EQ(std::any_cast<std::string>(heard[3]), "kept");
    EXPECT_FALSE(heard[4].has_value());
}

TEST(Notification, TextBodiesAreQStringsAndOtherBodiesKeepTheirType) {
    const Notification text("n", "words.message");
    ASSERT_NE(text.bodyAs<QString>(), nullptr);
    EXPECT_EQ(*text.bodyAs<QString>(), "words.message");
    const Notification flag("n", true);
    EXPECT_TRUE(flag.bodyOr(false));
    // The type must match exactly: a bool body is not offered as an int, although the language
    // would convert it.
    EXPECT_EQ(flag.bodyAs<int>(), nullptr);
    const Notification none("n");
    EXPECT_FALSE(none.hasBody());
    // Without a body, the fallback is what comes back.
    EXPECT_FALSE(none.bodyOr(false));
}

}  // namespace
