/*
 * Checks the message box from the outside: a test asks it for a text or a form, moves the clock
 * past the 500 ms fade, taps at stage positions and then reads the window, the wait list and the
 * recorded notifications. One window serves all content, so most cases turn on what happens when
 * one message replaces, hides or outlives another. The wait list keeps its rows while something
 * else is shown, and several tests depend on that. The last test lays out the forms with the
 * bundled texts on two screen sizes.
 */
#include <gtest/gtest.h>

#include <QFile>

#include <functional>

#include "games/bura/message/MessageBoxFixture.h"
#include "games/bura/view/TimerObject.h"
#include "games/bura/view/forms/JoinPending.h"
#include "games/bura/view/forms/NewGameOffer.h"
#include "games/bura/view/forms/WaitForSecondPlayer.h"
#include "games/bura/view/forms/WaitList.h"
#include "games/bura/view/forms/WaitListItem.h"
#include "games/bura/view/forms/YouWonNewHand.h"
#include "kit/lobbyview/MessageBoxButton.h"
#include "platform/display/MovieClip.h"

// The card game's message box on screen: texts, forms, the reconnect countdown and the host's
// wait list, one at a time, with their fades, taps and layout.
namespace {

using bura_message_test::MessageBoxFixture;

// Builds the record of somebody asking to play. The box reads the name from "UserName", while its
// answer carries it as "userName".
link::Json asker(const char* name) {
    return link::Json{{"UserName", name}};
}

class MessageBoxTest : public MessageBoxFixture {
protected:
    // Reads the names in the list's own order, oldest asker first. The cast is unchecked and
    // relies on each grid item being a WaitListItem.
    std::vector<QString> rowNames() const {
        std::vector<QString> names;
        for (const auto& item : box->waitList().gridItems())
            names.push_back(static_cast<bura::WaitListItem*>(item.get())->userName());
        return names;
    }
    // The index counts the rows as they stand now: once a row has left, the ones after it move up,
    // so fetch the row anew after each answer.
    bura::WaitListItem& row(size_t i) const {
        return static_cast<bura::WaitListItem&>(*box->waitList().gridItems().at(i));
    }
};

TEST_F(MessageBoxTest, ATextBlocksTheScreensAndItsOkFadesItOut) {
    box->showText(QStringLiteral("errors.userLeft"), true);
    EXPECT_EQ(title(), QStringLiteral("The rival has left"));
    // The clock has not moved since the call, so the fade still stands at its first value.
    EXPECT_DOUBLE_EQ(window().viewBox()->alpha(), 0) << "fades in";
    clock.advance(500);
    EXPECT_DOUBLE_EQ(window().viewBox()->alpha(), 1);
    // The box is about 427 wide and centred at 640, so this point lies well outside it and only
    // the blocking layer or the screen can take the tap.
    tapAt({20, 20});
    EXPECT_EQ(screenTaps, 0) << "the blocking layer takes the tap";

    EXPECT_TRUE(box->showsText(QStringLiteral("errors.userLeft")));
    tap(*window().okButton());
    EXPECT_FALSE(box->showsText(QStringLiteral("errors.userLeft"))) << "a closed text may show again";
    // 499 ms and then 1 ms pin the end of the fade-out to exactly 500 ms. The text itself counts
    // as closed from the tap on, before the window is gone.
    clock.advance(499);
    EXPECT_TRUE(window().isShown());
    clock.advance(1);
    EXPECT_FALSE(window().isShown());
    tapAt({20, 20});
    EXPECT_EQ(screenTaps, 1);
}

TEST_F(MessageBoxTest, WithoutOkATextStaysUntilReplacedAndAMissingKeyShowsItself) {
    box->showText(QStringLiteral("mBox.noSuchText"), false);
    // Ten seconds is far beyond any fade, so a text that closed by itself would be gone by now.
    clock.advance(10'000);
    EXPECT_TRUE(window().isShown());
    EXPECT_FALSE(window().okButton()->visible());
    EXPECT_EQ(title(), QStringLiteral("mBox.noSuchText"));

    // The title follows the language.
    box->showText(QStringLiteral("errors.userLeft"), false);
    // No show call follows the switch: the title on screen has to look its key up again by itself.
    store.setLocale(QStringLiteral("ka_GE"));
    EXPECT_EQ(title(), QStringLiteral("მეტოქე წავიდა"));
}

TEST_F(MessageBoxTest, AShowDuringTheFadeOutStaysAndATextReplacesAFormThatKeepsItsState) {
    box->addPlayerToWaitList(asker("nika"), QStringLiteral("mBox.startGame"));
    box->hideMessage();
    // The show comes 300 ms into the 500 ms fade-out, with 200 ms still to run. The 1000 ms
    // afterwards cover that remainder and the whole new fade-in, so a clear left over from the
    // hide would have struck by then.
    clock.advance(300);
    box->showText(QStringLiteral("errors.userLeft"), false);
    clock.advance(1000);
    EXPECT_TRUE(window().isShown()) << "the pending clear of the hide was cancelled";
    EXPECT_DOUBLE_EQ(window().viewBox()->alpha(), 1);
    EXPECT_FALSE(showing(box->waitList()));
    // Only the view has left the window. The list still holds its row, although it was hidden and
    // then replaced by a text.
    EXPECT_EQ(rowNames(), std::vector<QString>{"nika"});

    // A new asker brings the list back with the earlier row still on top.
    box->addPlayerToWaitList(asker("dato"), QStringLiteral("mBox.startGame"));
    EXPECT_TRUE(showing(box->waitList()));
    EXPECT_EQ(title(), QStringLiteral("Wants to play"));
    EXPECT_EQ(rowNames(), (std::vector<QString>{"nika", "dato"}));
    // The vertical axis points down, so the smaller top belongs to the upper row.
    EXPECT_LT(row(0).getBounds(stage.get()).top(), row(1).getBounds(stage.get()).top());
    EXPECT_DOUBLE_EQ(window().viewBox()->alpha(), 0) << "each show fades in anew";
}

TEST_F(MessageBoxTest, TheBoxStandsOverTheTableAreaOrTheWholeWidthAndTurnsForPortraitScreens) {
    box->showText(QStringLiteral("errors.userLeft"), false);
    clock.advance(500);
    QRectF b = window().viewBox()->getBounds(stage.get());
    // With the table area as wide as the screen the box takes a third of it: 1280 / 3 is about
    // 427.
    EXPECT_NEAR(b.width(), 1280.0 / 3, 1);
    EXPECT_NEAR(b.center().x(), 640, 1);

    // The table area is now 900 of the 1280 wide screen. The box takes 900 / 2 = 450 and centres
    // on 450, the middle of the table area, not on 640.
    box->resize(1280, 900, 720);
    b = window().viewBox()->getBounds(stage.get());
    EXPECT_NEAR(b.width(), 450, 1) << "half the table area";
    EXPECT_NEAR(b.center().x(), 450, 1);
    EXPECT_NEAR(b.center().y(), 360, 1);

    box->resize(1280, 1280, 720);
    box->setVertical(true);
    // After the quarter turn the height of the bounds is the box's own width, here 480. The
    // blocking layer does not turn, so it goes on covering the screen as before.
    b = window().viewBox()->getBounds(stage.get());
    EXPECT_DOUBLE_EQ(window().viewBox()->rotation(), -90);
    EXPECT_NEAR(b.height(), 480, 1);
    EXPECT_EQ(window().blocker()->rotation(), 0);
}

TEST_F(MessageBoxTest, TheReconnectCountdownEmptiesOverItsSecondsAndTheTitleStays) {
    // The first argument is in seconds, while the clock is moved in milliseconds.
    box->showUserLeave(30, QStringLiteral("errors.userLeft"));
    EXPECT_TRUE(showing(box->leaveTimer()));
    EXPECT_EQ(title(), QStringLiteral("The rival has left"));
    EXPECT_FALSE(window().okButton()->visible());
    clock.advance(500);
    EXPECT_NEAR(box->leaveTimer().slider()->width(), bura::TimerObject::fullWidth, 0.5);
    // 15,250 ms have passed since the show, close to half of the 30 s, so about half of the bar is
    // left. The tolerance of 3 takes up the difference.
    clock.advance(14'750);
    EXPECT_NEAR(box->leaveTimer().slider()->width(), bura::TimerObject::fullWidth / 2, 3);
    // This brings the total to 31,250 ms, past the end of the countdown. Running out stops the bar
    // but does not close the window.
    clock.advance(16'000);
    EXPECT_FALSE(box->leaveTimer().running());
    EXPECT_TRUE(window().isShown());
    EXPECT_EQ(title(), QStringLiteral("The rival has left"));
}

TEST_F(MessageBoxTest, AcceptingOneAskerAnswersOnceAndTheOthersWaitForTheNextRequest) {
    for (const char* name : {"nika", "dato", "levan"})
        box->addPlayerToWaitList(asker(name), QStringLiteral("mBox.startGame"));
    clock.advance(500);
    // Row 1 is the second asker, which shows that the answer takes its name from the tapped row
    // and not from the top of the list.
    tap(*row(1).acceptButton());
    ASSERT_EQ(recorder->names(), QStringList{bura::notify::GAME_OFFER_ANSWER});
    const auto& answer = recorder->body<link::Json>(0);
    EXPECT_EQ(answer.value("userName", std::string()), "dato");
    // The fallback is the opposite of the expected value, so an answer without the key fails the
    // check too.
    EXPECT_EQ(answer.value("confirm", false), true);
    clock.advance(500);
    // Accepting closes the window although two askers are left. They stay in the list and come
    // back on screen with the next request.
    EXPECT_FALSE(window().isShown());
    EXPECT_EQ(rowNames(), (std::vector<QString>{"nika", "levan"}));

    box->addPlayerToWaitList(asker("gio"), QStringLiteral("mBox.startGame"));
    EXPECT_EQ(rowNames(), (std::vector<QString>{"nika", "levan", "gio"}));
}

TEST_F(MessageBoxTest, DecliningHidesOnlyWithTheLastRowAndWithdrawalsNeverHideAnotherMessage) {
    box->addPlayerToWaitList(asker("nika"), QStringLiteral("mBox.startGame"));
    box->addPlayerToWaitList(asker("dato"), QStringLiteral("mBox.startGame"));
    clock.advance(500);
    // Measured after the fade with both rows in place, to compare with the height once one row is
    // gone.
    const double twoRows = window().viewBox()->getBounds(stage.get()).height();
    tap(*row(0).declineButton());
    ASSERT_EQ(recorder->received.size(), 1u);
    EXPECT_EQ(recorder->body<link::Json>(0).value("confirm", true), false);
    clock.advance(500);
    EXPECT_TRUE(showing(box->waitList()));
    EXPECT_LT(window().viewBox()->getBounds(stage.get()).height(), twoRows)
        << "the window shrinks to the list";

    // A withdrawal while a text shows leaves the text; the list loses the row all the same.
    box->showText(QStringLiteral("errors.userLeft"), false);
    box->removePlayerByName(QStringLiteral("dato"));
    // A name that is not in the list changes nothing.
    box->removePlayerByName(QStringLiteral("nobody"));
    clock.advance(500);
    EXPECT_TRUE(window().isShown());
    EXPECT_EQ(title(), QStringLiteral("The rival has left"));
    EXPECT_TRUE(rowNames().empty());

    // The last asker withdrawing while the list shows takes the window away.
    box->addPlayerToWaitList(asker("levan"), QStringLiteral("mBox.startGame"));
    // The withdrawal comes at the same instant as the show, before any of the fade-in has run, and
    // still has to take the window away.
    box->removePlayerByName(QStringLiteral("levan"));
    clock.advance(500);
    EXPECT_FALSE(window().isShown());

    box->addPlayerToWaitList(asker("gio"), QStringLiteral("mBox.startGame"));
    clock.advance(500);
    tap(*row(0).declineButton());
    clock.advance(500);
    EXPECT_FALSE(window().isShown()) << "declining the only asker";
}

TEST_F(MessageBoxTest, AskersWithoutANameAreNotListedAndAClearedListTakesItsWindowAlong) {
    // A record without the name and one whose name is null are both dropped, and neither opens the
    // window.
    box->addPlayerToWaitList(link::Json::object(), QStringLiteral("mBox.startGame"));
    box->addPlayerToWaitList(link::Json{{"UserName", nullptr}}, QStringLiteral("mBox.startGame"));
    EXPECT_FALSE(window().isShown());
    EXPECT_TRUE(rowNames().empty());

    box->addPlayerToWaitList(asker("nika"), QStringLiteral("mBox.startGame"));
    // Clearing the list while it is on screen closes the window as well, so no empty list is left
    // standing.
    box->clearWaitList();
    clock.advance(500);
    EXPECT_FALSE(window().isShown());
    EXPECT_TRUE(rowNames().empty());
}

TEST_F(MessageBoxTest, FormsShowWithoutTitleOrOkAndReplaceEachOther) {
    box->showWaiting();
    EXPECT_TRUE(showing(box->waitForSecondPlayer()));
    // The title helper gives an empty string both for a missing label and for an empty one, so
    // either passes.
    EXPECT_EQ(title(), QString());
    EXPECT_FALSE(window().okButton()->visible());
    // The fixture's store has no text for this key, so the key itself appears and shows which text
    // the form asked for.
    EXPECT_EQ(box->waitForSecondPlayer().label()->text(), QStringLiteral("mBox.waitingForSecondPlayer"));

    box->showWon(1, 20);
    EXPECT_FALSE(showing(box->waitForSecondPlayer()));
    EXPECT_TRUE(showing(box->youWonNewHand()));
}

// The asker's join-pending form has its way back: its cancel button runs the box's leave action
// once a tap, and only while the form stands.
TEST_F(MessageBoxTest, TheJoinPendingFormsCancelButtonLeavesTheAsk) {
    int leaves = 0;
    box->setLeaveJoinPending([&] { ++leaves; });
    box->showJoinPending(link::Json{{"minBet", 1.5}, {"gameType", 1}});
    // 600 ms is past the 500 ms fade, so the button is tapped on a settled window.
    clock.advance(600);
    kit::MessageBoxButton* cancel = box->joinPending().leaveButton();
    ASSERT_NE(cancel, nullptr);
    EXPECT_EQ(cancel->label()->text(), QStringLiteral("words.cancel"));
    tap(*cancel);
    EXPECT_EQ(leaves, 1);
    EXPECT_EQ(screenTaps, 0);
    box->hideMessage();
    clock.advance(600);
    // The same button is tapped once the form has faded away, and the leave action must not run
    // again.
    tap(*cancel);
    EXPECT_EQ(leaves, 1);
}

// Each form's countdown stops with the box: a hidden form counts nothing down, and the box tells
// which content stands.
TEST_F(MessageBoxTest, CountdownsStopWithTheBoxAndTheBoxTellsWhatItShows) {
    using Shown = bura::IMessageBox::Shown;
    // Each entry pairs the call that shows a form with a way to reach its countdown. The getters
    // spell out their reference return type because a lambda would otherwise return a copy, and
    // the reference handed on by std::function would dangle.
    const std::pair<std::function<void()>, std::function<const bura::TimerObject&()>> forms[] = {
        {[&] { box->showWon(1, 20); },
         [&]() -> const bura::TimerObject& { return box->youWonNewHand().countdown(); }},
        {[&] { box->showUserLeave(20, QStringLiteral("errors.userLeft")); },
         [&]() -> const bura::TimerObject& { return box->leaveTimer(); }},
        {[&] {
             box->showNewGameOffer(link::Json{{"Stake", 1}, {"Time", 15}});
         },
         [&]() -> const bura::TimerObject& { return box->newGameOffer().countdown(); }},
    };
    // Matched to the forms by index, so a form added above needs its kind at the same place here.
    const Shown kinds[] = {Shown::Won, Shown::UserLeave, Shown::NewGameOffer};
    for (std::size_t i = 0; i < std::size(forms); ++i) {
        SCOPED_TRACE(i);
        forms[i].first();
        EXPECT_EQ(box->shown(), kinds[i]);
        clock.advance(600);
        EXPECT_TRUE(forms[i].second().running());
        box->hideMessage();
        // The box reports nothing shown from the hide on, without waiting for the fade-out.
        EXPECT_EQ(box->shown(), Shown::Nothing);
        EXPECT_FALSE(forms[i].second().running());
        // Shown a second time to test the other way of stopping: stopCountdowns halts the bar
        // while the form stays, and the text then replaces the form before the next round.
        forms[i].first();
        clock.advance(600);
        box->stopCountdowns();
        EXPECT_FALSE(forms[i].second().running());
        box->showText(QStringLiteral("errors.userLeft"), false);
        EXPECT_EQ(box->shown(), Shown::Text);
    }
    box->addPlayerToWaitList(asker("nika"), QStringLiteral("mBox.startGame"));
    EXPECT_EQ(box->shown(), Shown::WaitList);
    box->removePlayerByName(QStringLiteral("nika"));
    clock.advance(500);
    EXPECT_EQ(box->shown(), Shown::Nothing) << "the emptied list took the window along";
}

// An ask that reaches the owner before the waiting form is up must not be covered by it: the list
// stays answerable whichever comes first.
TEST_F(MessageBoxTest, TheWaitingFormNeverCoversAnAskerWhicheverComesFirst) {
    // The same two steps in both orders, and the checks below must hold for either.
    const std::pair<const char*, std::vector<std::function<void()>>> orders[] = {
        {"ask first",
         {[&] { box->addPlayerToWaitList(asker("nika"), QStringLiteral("mBox.startGame")); },
          [&] { box->showWaiting(); }}},
        {"waiting first",
         {[&] { box->showWaiting(); },
          [&] { box->addPlayerToWaitList(asker("nika"), QStringLiteral("mBox.startGame")); }}},
    };
    for (const auto& [name, steps] : orders) {
        SCOPED_TRACE(name);
        // Both rounds share one recorder, so the answer of the first must go before the answers of
        // the second are counted.
        recorder->received.clear();
        for (const auto& step : steps) {
            step();
            clock.advance(500);
        }
        EXPECT_TRUE(showing(box->waitList()));
        EXPECT_FALSE(showing(box->waitForSecondPlayer()));
        EXPECT_EQ(title(), QStringLiteral("Wants to play"));
        EXPECT_DOUBLE_EQ(window().viewBox()->alpha(), 1) << "a list already standing does not fade in anew";
        ASSERT_EQ(rowNames(), std::vector<QString>{"nika"});
        // The answer also resets the box for the next round: it empties the list and closes the
        // window.
        tap(*row(0).acceptButton());
        ASSERT_EQ(recorder->received.size(), 1u);
        EXPECT_EQ(recorder->body<link::Json>(0).value("userName", std::string()), "nika");
        EXPECT_EQ(recorder->body<link::Json>(0).value("confirm", false), true);
        clock.advance(500);
        EXPECT_FALSE(window().isShown());
    }

    // An asker kept while a text stood: the waiting form brings the list back instead.
    recorder->received.clear();
    // Three calls without moving the clock: the ask opens the list, the text covers it, and the
    // waiting form finds an asker still listed and gives way to the list.
    box->addPlayerToWaitList(asker("dato"), QStringLiteral("mBox.startGame"));
    box->showText(QStringLiteral("errors.userLeft"), false);
    box->showWaiting();
    clock.advance(500);
    EXPECT_TRUE(showing(box->waitList()));
    EXPECT_EQ(title(), QStringLiteral("Wants to play"));
    tap(*row(0).declineButton());
    ASSERT_EQ(recorder->received.size(), 1u);
    EXPECT_EQ(recorder->body<link::Json>(0).value("confirm", true), false);
    clock.advance(500);
    EXPECT_FALSE(window().isShown());

    // With nobody asking the form shows as ever.
    box->showWaiting();
    EXPECT_TRUE(showing(box->waitForSecondPlayer()));
}

// Every form stands inside the box and the box inside the stage, with the bundled texts of each
// language, over the table area of a wide and of a narrow phone screen. BURA_FORMS_PNG names a
// folder to save each frame in.
TEST_F(MessageBoxTest, EveryFormFitsItsBoxOnWideAndNarrowScreensInEveryLanguage) {
    QString doc = QStringLiteral("<locales>");
    for (const char* language : {"ka_GE", "en_US", "ru_RU"}) {
        // The path starts with the PROJECT_SOURCE_DIR environment variable. Unless it names the
        // source tree, the open fails and the test stops here.
        QFile file(
            qEnvironmentVariable("PROJECT_SOURCE_DIR") +
            QStringLiteral("/assets/locale/%1/resources.properties").arg(QString::fromLatin1(language)));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << language;
        // The texts go inside markup, so characters such as the ampersand are escaped first.
        // Passing both arguments in one call fills the places in a single pass, so a percent sign
        // within a text is not taken for a place of its own.
        doc += QStringLiteral("<%1>%2</%1>")
                   .arg(QString::fromLatin1(language), QString::fromUtf8(file.readAll()).toHtmlEscaped());
    }
    store.setLanguages({QStringLiteral("ka_GE"), QStringLiteral("en_US"), QStringLiteral("ru_RU")});
    store.loadResourcesLocally(doc + QStringLiteral("</locales>"));
    // The table area is narrower than the screen in both cases used below, so the box has to fit
    // the part and not the whole.
    struct Screen {
        int width, height;
        double tableWidth;
    };
    const link::Json rematch{{"Stake", 2}, {"Score", 3}, {"GameTypeId", 1}, {"Time", 15}};
    const std::pair<const char*, std::function<void()>> shows[] = {
        {"text", [&] { box->showText(QStringLiteral("errors.UniqueIpFilter"), true); }},
        {"waiting",
         [&] {
             // The waitList case leaves two askers behind for the next screen, and with anyone
             // listed showWaiting would bring up the list instead of this form.
             box->clearWaitList();
             box->showWaiting();
         }},
        {"won", [&] { box->showWon(1, 20); }},
        {"joinPending",
         [&] {
             box->showJoinPending(link::Json{{"minBet", 1.5}, {"gameType", 1}});
         }},
        {"newRules", [&] { box->showNewGameOffer(rematch); }},
        {"rematch", [&] { box->showReCreateGame(rematch); }},
        {"userLeft", [&] { box->showUserLeave(30, QStringLiteral("errors.userLeft")); }},
        {"waitList",
         [&] {
             // Starts from an empty list, so the case measures two rows on each screen.
             box->clearWaitList();
             box->addPlayerToWaitList(asker("nika"), QStringLiteral("mBox.startGame"));
             box->addPlayerToWaitList(asker("dato"), QStringLiteral("mBox.startGame"));
         }},
    };
    // Three languages, two screens and eight forms make 48 frames, all on the same box, so each
    // form is also laid out after another one has been shown.
    for (const char* language : {"ka_GE", "en_US", "ru_RU"}) {
        store.setLocale(QString::fromLatin1(language));
        for (const Screen& s : {Screen{1280, 720, 930}, Screen{844, 390, 600}}) {
            // The stage and the box are resized separately, and both need the new size before
            // anything is measured.
            stage->setSize(s.width, s.height);
            box->resize(s.width, s.tableWidth, s.height);
            for (const auto& [name, show] : shows) {
                SCOPED_TRACE(std::string(language) + " " + name);
                show();
                clock.advance(1000);
                // The box's drawn background, which the content must not overflow.
                const QRectF area =
                    window().viewBox()->getChildByName(QStringLiteral("bg"))->getBounds(stage.get());
                EXPECT_TRUE(
                    QRectF(0, 0, s.width, s.height).contains(window().viewBox()->getBounds(stage.get())))
                    << s.width;
                const QRectF content = window().contentHolder()->getBounds(stage.get());
                // A plain text puts nothing into the content holder, and QRectF does not count a
                // null rectangle as contained, so the check is left out for an empty holder.
                if (window().contentHolder()->numChildren() > 0) {
                    // The background is widened by one unit on each side to allow for rounding at
                    // the edges.
                    EXPECT_TRUE(area.adjusted(-1, -1, 1, 1).contains(content)) << s.width;
                }
                const QString dir = qEnvironmentVariable("BURA_FORMS_PNG");
                // With the variable set, a frame is saved under its language, form and screen
                // width, for example ka_GE-won-1280.png.
                if (!dir.isEmpty())
                    stage->renderToImage().save(
                        QStringLiteral("%1/%2-%3-%4.png")
                            .arg(dir, QString::fromLatin1(language), QString::fromLatin1(name))
                            .arg(s.width));
            }
        }
    }
}

}  // namespace
